// Random models of mesh and grid zones put through random sequences of the model
// operations without a GL context (list base 0); the sanitizer build catches stray reads
// and writes, and the checks catch picks and tables that no longer fit their zones.
#include "model/model_class.h"

#include "geometry/config_data.h"
#include "geometry/grid_class.h"
#include "geometry/mesh_class.h"
#include "geometry/palette.h"
#include "model_test_zones.h"
#include "support/gl_context.h"

#include <GL/gl.h>

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <vector>

namespace {
// Draws everything from one seeded generator, so a reported seed repeats its run. Each draw
// depends on those before it: adding or removing one changes all that follows for every seed.
class RandomModels {
public:
    explicit RandomModels(unsigned seed) : rng_(seed) {}

    // Both bounds are included here, so uniform(0, 19) can return 19; in real the upper bound is
    // excluded.
    int uniform(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
    double real(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng_); }
    bool coin() { return uniform(0, 1) == 1; }

    MeshClass* mesh(int nVertexFuncs, int nCellFuncs)
    {
        auto* z = new MeshClass;
        const int nVertices = uniform(3, 25);
        std::vector<double> xyz;
        // Coordinates come from the four values 0, 0.5, 1 and 1.5, which makes coinciding vertices
        // likely and gives the merging operations something to merge.
        for (int v = 0; v < nVertices; ++v)
            for (int a = 0; a < 3; ++a) xyz.push_back(uniform(0, 3) * 0.5);
        setVertices(*z, xyz);
        static const int kKinds[] = {KIND_TRIANGLE, KIND_QUAD, 6, KIND_TETRAHEDRON, KIND_PRISM, KIND_HEXAHEDRON};
        for (int kind : kKinds) {
            // Each kind is left out half of the time, so a mesh may have several kinds, one, or no
            // cells at all.
            if (!coin()) continue;
            const int count = uniform(1, 10);
            std::vector<int> connectivity, materials;
            // Vertex numbers stay in range but may repeat within a cell, so degenerate cells are
            // part of the input.
            for (int c = 0; c < count * nodesOfKind(kind); ++c) connectivity.push_back(uniform(0, nVertices - 1));
            for (int c = 0; c < count; ++c) materials.push_back(uniform(0, 3));
            setCells(*z, kind, connectivity, materials);
            std::vector<double> values;
            for (int c = 0; c < count * nCellFuncs; ++c) values.push_back(real(-1, 1));
            if (nCellFuncs > 0) setCellFuncs(*z, kind, nCellFuncs, values);
        }
        for (int f = 0; f < nVertexFuncs; ++f) {
            std::vector<double> values;
            for (int v = 0; v < nVertices; ++v) values.push_back(real(-1, 1));
            addVertexFunc(*z, values);
        }
        return z;
    }

    GridClass* grid(int nVertexFuncs, int nCellFuncs)
    {
        const double origin[3] = {real(-1, 1), real(-1, 1), real(-1, 1)};
        GridClass* z = spacedGrid(uniform(1, 4), uniform(1, 4), uniform(1, 4), origin, 0.5);
        // spacedGrid gives two vertex and one cell function; fit them to the names.
        while (z->nVertexFuncs > nVertexFuncs) releaseArray(z->vertexFuncs[--z->nVertexFuncs]);
        for (int f = z->nCellFuncs; f > 0; --f) releaseArray(z->cellFunctions[f - 1]);
        releaseArray(z->cellFunctions);
        // The old functions are gone at this point, so the count must be 0 before new ones are
        // added, and it stays 0 when the model names none.
        z->nCellFuncs = 0;
        if (nCellFuncs > 0) addCellFunctions(*z, nCellFuncs, [this](int, int) { return real(-1, 1); });
        return z;
    }

    // Every zone carries as many functions as the model has names. Both zone counts may be 0, so
    // empty models are drawn as well.
    std::unique_ptr<ModelClass> model()
    {
        auto m = std::make_unique<ModelClass>();
        const int nVertexFuncs = uniform(0, 2);
        const int nCellFuncs = uniform(0, 1) * 6;  // six, so the corner conversion can run
        for (int f = 0; f < nVertexFuncs; ++f) m->nodeFunctionNames << QString("v%1").arg(f);
        for (int f = 0; f < nCellFuncs; ++f) m->cellFunctionNames << QString("c%1").arg(f);
        for (int n = uniform(0, 2); n > 0; --n) m->meshes.append(mesh(nVertexFuncs, nCellFuncs));
        for (int n = uniform(0, 2); n > 0; --n) m->grids.append(grid(nVertexFuncs, nCellFuncs));
        // Numbering runs on from the meshes into the grids, so no number occurs twice within the
        // model.
        int k = 0;
        for (BasicClass* z : m->meshes) z->zoneNumber = k++;
        for (BasicClass* z : m->grids) z->zoneNumber = k++;
        for (int n = 0; n < k; ++n) m->visibleZones.append(n);  // as the zones panel fills it
        // Vertex functions take precedence when the model has both kinds; 0 means that it has
        // none.
        m->functionKind = nVertexFuncs > 0 ? 1 : (nCellFuncs > 0 ? 2 : 0);
        return m;
    }

private:
    std::mt19937 rng_;
};

// The kind is tested before it is used as an index, so a stray kind gives false and not a read
// outside the table.
bool validCell(const MeshClass& z, int kind, int cell)
{
    return kind >= 0 && kind < KIND_COUNT && cell >= 0 && cell < z.cellCount[kind];
}

// Checks that each stored vertex number and cell reference still fits its mesh. The assertions
// leave just this function, so callers must ask for a fatal failure before going on.
void expectConsistent(const ModelClass& m)
{
    for (const MeshClass* z : m.meshes) {
        for (int n = 0; n < kSurfaceGroups; ++n) {
            const int* record = z->surface[n];
            // A record in group n holds n vertex numbers, then three more entries, the last two
            // being the cell's kind and number. For n = 3 the step is 6, with the kind at entry 4
            // and the cell at entry 5.
            for (int r = 0; r < z->surfaceCount[n]; ++r, record += n + 3) {
                // The conversion to unsigned turns a negative number into a very large one, so a
                // single comparison covers both ends of the range.
                for (int k = 0; k < n; ++k) ASSERT_LT(static_cast<unsigned>(record[k]), static_cast<unsigned>(z->nVertices));
                ASSERT_TRUE(validCell(*z, record[n + 1], record[n + 2]));
            }
        }
        if (z->nViewVertices > 0 && z->triangleCells) {
            // Three view vertices make one triangle, and each triangle has a pair of kind and
            // cell.
            for (int t = 0; t < z->nViewVertices / 3; ++t)
                ASSERT_TRUE(validCell(*z, z->triangleCells[2 * t], z->triangleCells[2 * t + 1]));
        }
        for (int p = 0; p < z->nPoints; ++p)
            ASSERT_LT(static_cast<unsigned>(z->pointsIndex[p]), static_cast<unsigned>(z->nVertices));
    }
}

// A pick of a random element of a random zone, as a selection buffer would name it.
void randomPick(RandomModels& r, ModelClass& m)
{
    // Type 1 picks points and type 2 picks faces; the elements are counted to match, three view
    // vertices to a face.
    const int type = r.uniform(1, 2);
    long long elements = 0;
    for (const MeshClass* z : m.meshes) elements += type == 1 ? z->nPoints : z->nViewVertices / 3;
    for (const GridClass* z : m.grids) elements += type == 1 ? z->nPoints : z->nViewVertices / 3;
    // This is one record as GL selection writes it: the number of names, the nearest and farthest
    // depth, then the name. Names start at 1 and may go up to two past the last element, so picks
    // that match nothing are tried too, also on an empty model.
    const unsigned int buffer[4] = {1, 5, 6, static_cast<unsigned int>(r.uniform(1, static_cast<int>(elements) + 2))};
    m.takePick(buffer, 1, 4, type, r.coin(), r.coin());
    // These two calls look up what was picked, so a pick that does not fit its zone shows up here.
    m.selectionInfo();
    m.selectedMaterial();
}

// Declared ahead because randomStep and derivedSteps call each other; the depth ends the
// recursion.
void derivedSteps(RandomModels& r, ModelClass* derived, int depth);

// Runs one operation drawn at random. Results are mostly ignored: what counts is that nothing is
// read or written out of bounds and that the caller's consistency check still passes.
void randomStep(RandomModels& r, ModelClass& m, int depth)
{
    switch (r.uniform(0, 19)) {
    case 0: m.prepareData(); break;
    case 1:
        // The fields are written directly, without a setter, so the update flag is set by hand as
        // well.
        m.needUpdate = 1;
        m.viewSettings.viewFaces = r.uniform(1, 5);
        // The range goes past both ends on purpose: a model has at most two vertex and six cell
        // functions, so -1 and 6 name none.
        m.currentFunction = r.uniform(-1, 6);
        m.updateView();
        break;
    case 2: randomPick(r, m); break;
    case 3: m.setCellMaterials(r.uniform(1, 3), r.uniform(0, 3), r.uniform(0, 3)); break;
    case 4: {
        double point[3] = {r.real(-1, 2), r.real(-1, 2), r.real(-1, 2)};
        double normal[3] = {r.real(-1, 1), r.real(-1, 1), r.real(-1, 1)};
        m.setPlaneIntersection(point, normal, r.coin(), r.coin());
        break;
    }
    // The view prepares and refreshes the model after these two: vertex numbers change.
    case 5:
    case 6:
        if (r.coin())
            m.splice(r.coin() ? 0.1 : 1.0);
        else
            m.convert6CellFuncsTo2VertFuncs();
        m.prepareData();
        m.needUpdate = 1;
        m.updateView();
        break;
    case 7: m.findBorderEdges(); break;
    case 8: m.findBorderMaterialEdges(r.uniform(0, 3)); break;
    case 9: m.createZeroMaterials(); break;
    case 10: m.clearSelection(); break;
    // Operations that build a new model pass it to derivedSteps, which takes ownership of it.
    case 11: derivedSteps(r, m.cloneModel(0), depth); break;
    case 12: derivedSteps(r, m.convertGridToMesh(0), depth); break;
    case 13: derivedSteps(r, m.createSurface(0), depth); break;
    case 14: derivedSteps(r, m.makeTopologyMergeVertices(0), depth); break;
    case 15: derivedSteps(r, m.extractModel(0, r.coin()), depth); break;
    case 16: {
        Palette palette;
        palette.functionSize = r.uniform(1, 20);
        palette.paletteSize = r.uniform(0, 10);
        m.generateLines(&palette);
        m.generateIsoLines(r.real(0, 1));
        break;
    }
    case 17: {
        const double point[3] = {r.real(-1, 2), r.real(-1, 2), r.real(-1, 2)};
        const double normal[3] = {r.real(-1, 1), r.real(-1, 1), r.real(-1, 1)};
        // It stays null for a method that builds nothing, and the check after the calls relies on
        // that.
        ModelClass* out = nullptr;
        const int kind = r.uniform(0, 3);
        if (kind == 0) m.setCubesIntersection(false, point, normal, &out, &m, 0, r.coin(), r.coin());
        if (kind == 1) m.setSmoothIntersection(point, normal, &out, &m, 0, r.coin());
        if (kind == 2) {
            float levels[2] = {static_cast<float>(r.real(-1, 1)), static_cast<float>(r.real(-1, 1))};
            m.setIsosurfaces(levels, 2, &out, &m, 0);
        }
        if (kind == 3)
            m.setFuncIntersection(static_cast<float>(r.real(0, 1)), static_cast<float>(r.real(-1, 0)), r.uniform(-1, 2),
                                  &out, &m, 0, nullptr);
        // The result may be m itself, which already has an owner; passing it on would delete it
        // twice.
        if (out && out != &m) derivedSteps(r, out, depth);
        break;
    }
    case 18: {
        // The slices panel: slices in place of the shell, then their grid lines.
        m.sliceI = r.uniform(-1, 4);
        m.sliceJ = r.uniform(-1, 4);
        m.sliceK = r.uniform(-1, 4);
        for (GridClass* z : m.grids) {
            z->intersectIJK(m.sliceI, m.sliceJ, m.sliceK);
            if (r.coin()) z->constructIntersectEdges(m.sliceI, m.sliceJ, m.sliceK, 3 * z->nLinePoints);
        }
        m.viewSettings.viewFaces = r.uniform(4, 5);
        m.updateView();
        break;
    }
    case 19:
        m.setViewEdges(r.uniform(0, 3));
        // The pick comes before the neighbour search, which starts from the selected cell.
        randomPick(r, m);
        m.selectedCellNeighbours(r.uniform(-1, 3));
        break;
    }
}

// The tables are checked after each step, so a failure belongs to the operation just run, and the
// rest of the sequence is skipped.
void exercise(RandomModels& r, ModelClass& m, int steps, int depth)
{
    for (int s = 0; s < steps; ++s) {
        randomStep(r, m, depth);
        expectConsistent(m);
        if (::testing::Test::HasFatalFailure()) return;
    }
}

void derivedSteps(RandomModels& r, ModelClass* derived, int depth)
{
    // Some operations return no model, for example when there is nothing to build from.
    if (!derived) return;
    // Ownership is taken before the depth is looked at, so a model that gets no steps of its own
    // is released too.
    std::unique_ptr<ModelClass> owned(derived);
    // With depth 1 a derived model gets four steps at depth 0; models derived in those are
    // released at once, which keeps the run finite.
    if (depth > 0) {
        derived->prepareData();
        exercise(r, *derived, 4, depth - 1);
    }
}
}  // namespace

TEST(ModelRandom, OperationSequencesKeepPicksAndTablesConsistent)
{
    for (unsigned seed = 1; seed <= 200; ++seed) {
        SCOPED_TRACE(seed);
        RandomModels r(seed);
        std::unique_ptr<ModelClass> m = r.model();
        // Preparation comes first, so the random steps start from a model in the state that
        // loading leaves it in.
        m->prepareData();
        exercise(r, *m, 20, 1);
        if (HasFatalFailure()) return;
    }
}

// A splice renumbers the vertices; when an earlier zone then fails its data check (here a
// negative material), the preparation stops before the later zones, and the refresh that
// follows must find nothing in them that names a vertex of the old numbering.
TEST(ModelRandom, ASpliceFollowedByAFailingZoneLeavesNoStaleVertexNumbers)
{
    // The same seeds as above give the same starting models, now taken through a fixed order of
    // refresh, damage, splice and preparation.
    for (unsigned seed = 1; seed <= 200; ++seed) {
        SCOPED_TRACE(seed);
        RandomModels r(seed);
        std::unique_ptr<ModelClass> m = r.model();
        m->prepareData();
        for (int round = 0; round < 4; ++round) {
            // The refresh fills the view tables with the current vertex numbers, so that the
            // splice has something to make stale.
            m->needUpdate = 1;
            m->viewSettings.viewFaces = r.uniform(1, 5);
            m->updateView();
            if (!m->meshes.isEmpty()) {
                MeshClass* failing = m->meshes[r.uniform(0, static_cast<int>(m->meshes.size()) - 1)];
                // Just the first kind that has cells and a material table is changed; a mesh
                // without cells has nothing to damage and is left as it is.
                for (int t = 0; t < KIND_COUNT && failing->materials; ++t)
                    if (failing->cellCount[t] > 0 && failing->materials[t]) {
                        // Writing 0 half of the time lets some rounds pass the check, and it can
                        // mend a zone damaged in an earlier round.
                        failing->materials[t][0] = r.coin() ? -1 : 0;
                        break;
                    }
            }
            m->splice(r.coin() ? 0.1 : 1.0);
            // The check comes before the preparation, because the tables must already fit after
            // the splice itself.
            expectConsistent(*m);
            // The result is not tested, since failing is one of the outcomes wanted here.
            m->prepareData();
            m->needUpdate = 1;
            m->updateView();
            expectConsistent(*m);
            if (HasFatalFailure()) return;
            // At depth 0 a derived model is built and released without steps of its own.
            randomStep(r, *m, 0);
            expectConsistent(*m);
            if (HasFatalFailure()) return;
        }
    }
}

class ModelRandomDrawing : public GLContextTest {};

// Lists compiled from random zones, drawn, picked from and the picked cell drawn.
TEST_F(ModelRandomDrawing, DrawingAndPickingStayInsideTheZones)
{
    ConfigData config = ConfigData::defaults();
    Palette palette;
    palette.build(0.8f, false);
    // Creating the texture needs the GL context, which the fixture has made current by now.
    palette.createTexture();
    // The same 64 by 64 area is given to GL and to the picks, whose positions from 0 to 63
    // therefore lie within it.
    const int viewport[4] = {0, 0, 64, 64};
    glViewport(0, 0, 64, 64);
    for (unsigned seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE(seed);
        RandomModels r(seed);
        std::unique_ptr<ModelClass> m = r.model();
        // A list base other than 0 turns on the compiling of display lists, which the tests above
        // leave out. It is set before the preparation and the first refresh.
        m->listBase = 1;
        m->viewSettings.viewPoints = 1;
        m->viewSettings.viewEdges = 2;
        m->viewSettings.viewColorLines = 1;
        m->prepareData();
        for (int step = 0; step < 6; ++step) {
            m->viewSettings.viewFaces = r.uniform(1, 5);
            m->currentFunction = r.uniform(0, 2);
            m->needUpdate = 1;
            m->updateView();
            // The lines are made after the refresh and before drawing, so the lists drawn belong
            // to the function chosen in this step.
            m->generateLines(&palette);
            m->draw(&palette, r.coin(), &config);
            // After each pick the model is drawn again, so the highlighted point or cell is drawn
            // from what was just selected.
            for (int type = 1; type <= 2; ++type) {
                m->pick(r.uniform(0, 63), r.uniform(0, 63), type, viewport, r.coin(), false);
                m->draw(&palette, false, &config);
            }
            // Neighbours are taken from the last pick, which was of type 2, a face.
            m->selectedCellNeighbours(2);
            m->updateView();
            m->draw(&palette, false, &config);
        }
        // GL keeps an error until it is read, so one check after the six steps covers all of them.
        ASSERT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }
}
