// Models derived from a source model: clones, surfaces, repaired hexahedra, extracted
// cells and cell functions turned into vertex functions. The source must not change.
#include "geometry/transform_matrix.h"
#include "model/clip_plane_class.h"
#include "model/model_class.h"
#include "model/model_list_class.h"
#include "model/model_test_zones.h"
#include "support/gl_context.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <memory>
#include <vector>

namespace {
// Two mesh zones (a sheet of triangles, a block of hexahedra) and a grid, each with the
// vertex functions x and y and one cell function, and settings that differ from the
// constructor's.
ModelClass* threeZoneSource()
{
    // The caller owns the returned model, and the model owns the zones put into its lists. The
    // zone numbers 1, 2 and 3 are the ones listed in visibleZones.
    auto* model = new ModelClass;
    MeshClass* sheet = triangleSheet(2, 0.5, 0.0, 0.0, 0.0);
    sheet->zoneNumber = 1;
    auto* block = new MeshClass;
    makeCubeBlock(*block, 2, 1, 1, BlockCells::Hexahedra);
    std::vector<double> xs, ys;
    for (int v = 0; v < block->nVertices; ++v) {
        // The vertex functions are the coordinates themselves, matching the names x and y.
        xs.push_back(block->xyz[3 * v]);
        ys.push_back(block->xyz[3 * v + 1]);
    }
    addVertexFunc(*block, xs);
    addVertexFunc(*block, ys);
    setCellFuncs(*block, KIND_HEXAHEDRON, 1, {1.5, 2.5});
    block->zoneNumber = 2;
    const double origin[3] = {3, 0, 0};
    GridClass* grid = spacedGrid(2, 3, 2, origin, 0.5);
    grid->zoneNumber = 3;
    model->meshes = {sheet, block};
    model->grids = {grid};
    model->nodeFunctionNames = {"x", "y"};
    model->cellFunctionNames = {"c"};
    model->name = "source";
    model->fileName = "/data/source.off";
    model->viewSettings.viewEdges = 2;
    model->viewSettings.viewFaces = 4;
    model->viewSettings.opacity = 0.5;
    model->fovy = 33;
    model->rightEye.offset = 2;
    model->materials = {0, 1, 2};
    model->visibleZones = {1, 2, 3};
    model->visibleMaterials = {1};
    // Both picks are filled in so that a test can see a derived model dropping them: picked
    // elements of the source need not exist in the new one.
    model->currentPick = {1, 0, 2, 1};
    model->previousPick = {1, 1, 3, 1};
    model->functionKind = 1;
    // An unusual value that makes it visible whether the plane was copied, and later whether the
    // copy is separate.
    model->clipPlane->normal[1] = 7;
    model->addXMove(0.25f);
    return model;
}

// Gives the three ways of deriving a model one signature, so that the same checks run over all of
// them. The function takes the first display list number and returns a new model that the caller
// must delete, or null.
struct Derivation {
    const char* name;
    std::function<ModelClass*(const ModelClass&, unsigned int)> run;
};

const Derivation kDerivations[] = {
    {"clone", [](const ModelClass& m, unsigned int b) { return m.cloneModel(b); }},
    {"surface", [](const ModelClass& m, unsigned int b) { return m.createSurface(b); }},
    {"repair", [](const ModelClass& m, unsigned int b) { return m.makeTopologyMergeVertices(b); }},
};
}  // namespace

// List bases are real here, so the refresh of surface and repair compiles lists.
class DerivedModels : public GLContextTest {};

// A zone the surface and the repair cannot build from: a negative count of pentagons,
// which its data check refuses and both builders give up on before reading any cell.
MeshClass* failingZone(int zoneNumber)
{
    auto* zone = new MeshClass;
    makeCubeBlock(*zone, 1, 1, 1, BlockCells::Hexahedra);
    // The table itself exists, so the negative count is all that is wrong with this kind.
    zone->cells[5] = allocArray<int>(5);
    zone->cellCount[5] = -1;
    zone->zoneNumber = zoneNumber;
    return zone;
}

// A zone that cannot be built is dropped and the others are kept in order. The clone is left out
// because the claim concerns the two builders only.
TEST_F(DerivedModels, SurfaceAndRepairLeaveOutOnlyTheFailingZone)
{
    for (const Derivation& d : kDerivations) {
        if (std::string(d.name) == "clone") continue;
        SCOPED_TRACE(d.name);
        std::unique_ptr<ModelClass> source(threeZoneSource());
        // Inserted between the sheet and the block, so the zones are numbered 1, 7, 2 and a
        // builder that stops at the first failure would lose the block.
        source->meshes.insert(1, failingZone(7));
        std::unique_ptr<ModelClass> derived(d.run(*source, 100));
        ASSERT_TRUE(derived);
        ASSERT_EQ(derived->meshes.size(), 2);
        ASSERT_EQ(derived->grids.size(), 1);
        EXPECT_EQ(derived->meshes[0]->zoneNumber, 1);
        EXPECT_EQ(derived->meshes[1]->zoneNumber, 2);
        // The zones added count for the list bases, the one left out does not.
        EXPECT_EQ(derived->meshes[1]->listBase, 105u);
        EXPECT_EQ(derived->grids[0]->listBase, 110u);
        // The block of hexahedra must really have been built after the failure: its surface
        // consists of quadrilaterals, while the repair keeps its sound hexahedra.
        EXPECT_GT(derived->meshes[1]->cellCount[d.name == std::string("surface") ? KIND_QUAD : KIND_HEXAHEDRON], 0);

        // With no zone left there is no model.
        ModelClass alone;
        alone.meshes.append(failingZone(1));
        // Null here, with nothing left after a failure, differs from a model that had no zones to
        // begin with, which gives an empty model.
        EXPECT_EQ(d.run(alone, 100), nullptr);
    }
}

// Checks what the three derivations have in common: settings are taken over, picks are cleared,
// the data is separate, and the new model becomes a sibling of its source, not a child. Raw
// pointers are used because the order of deletion is part of the test.
TEST_F(DerivedModels, SharedShapeOfCloneSurfaceAndRepair)
{
    for (const Derivation& d : kDerivations) {
        SCOPED_TRACE(d.name);
        auto* parent = new ModelClass;
        ModelClass* source = threeZoneSource();
        // Hangs the source under a parent first; the derived model is expected under that same
        // parent.
        source->setParentModel(parent);
        ASSERT_EQ(source->prepareData(), 0);
        // A copy of the coordinates, taken before the derived model is changed, to prove later
        // that the source did not change with it.
        const std::vector<double> sourceXyz(source->meshes[0]->xyz, source->meshes[0]->xyz + 3 * source->meshes[0]->nVertices);

        ModelClass* derived = d.run(*source, 100);
        ASSERT_TRUE(derived);
        ASSERT_EQ(derived->meshes.size(), 2);
        ASSERT_EQ(derived->grids.size(), 1);
        // Each zone takes five list numbers, meshes first and grids after them: 100, 105, 110.
        // Passing a different spacing would let zones overwrite each other's lists.
        EXPECT_EQ(derived->listBase, 100u);
        EXPECT_EQ(derived->meshes[0]->listBase, 100u);
        EXPECT_EQ(derived->meshes[1]->listBase, 105u);
        EXPECT_EQ(derived->grids[0]->listBase, 110u);

        EXPECT_EQ(derived->name, "source");
        EXPECT_EQ(derived->fileName, "/data/source.off");
        EXPECT_EQ(derived->nodeFunctionNames, source->nodeFunctionNames);
        EXPECT_EQ(derived->cellFunctionNames, source->cellFunctionNames);
        EXPECT_TRUE(derived->viewSettings == source->viewSettings);
        EXPECT_EQ(derived->fovy, 33);
        EXPECT_EQ(derived->rightEye.offset, 2);
        EXPECT_EQ(derived->size, source->maxSize());
        for (const PickRecord& p : {derived->currentPick, derived->previousPick}) {
            EXPECT_EQ(p.kind, -1);
            EXPECT_EQ(p.element, -1);
        }
        EXPECT_EQ(derived->materials, source->materials);
        EXPECT_EQ(derived->visibleZones, source->visibleZones);
        EXPECT_EQ(derived->visibleMaterials, source->visibleMaterials);
        EXPECT_EQ(derived->parentModel, parent);
        EXPECT_EQ(parent->children, QList<ModelClass*>({source, derived}));
        // Unlike a section or an isosurface set, a derived model has a transform of its own, which
        // starts with the source's movement.
        EXPECT_EQ(derived->sharedTransform, 0);
        EXPECT_EQ(derived->clipPlane->normal[1], 7);
        // Entry 12 is the shift along x and entry 13 the one along y, so the later addYMove must
        // leave the source's entry 13 at 0.
        EXPECT_EQ(derived->transform->matrix[12], 0.25f);

        // Deep copies: the derived model's zones, plane and transform are its own.
        derived->meshes[0]->xyz[0] = -50;
        derived->grids[0]->xyz[0] = -50;
        derived->clipPlane->normal[1] = -1;
        derived->addYMove(3);
        EXPECT_EQ(std::vector<double>(source->meshes[0]->xyz, source->meshes[0]->xyz + sourceXyz.size()), sourceXyz);
        // The grid's origin was set to x = 3, so 3 is the untouched value.
        EXPECT_EQ(source->grids[0]->xyz[0], 3);
        EXPECT_EQ(source->clipPlane->normal[1], 7);
        EXPECT_EQ(source->transform->matrix[13], 0);

        // Deleting the source must not take the derived model along, since the two are siblings.
        // What follows works on a model whose source is gone.
        delete source;
        EXPECT_EQ(parent->children, QList<ModelClass*>({derived}));
        EXPECT_EQ(derived->prepareData(), 0);
        derived->needUpdate = 1;
        derived->updateView();

        ModelListClass list;
        // Appending moves the model from its old parent to the list's scene. Were it still in
        // parent->children, deleting the parent would delete it and the scene would delete it
        // again.
        list.append(derived);
        EXPECT_EQ(derived->parentModel, list.scene());
        EXPECT_TRUE(parent->children.isEmpty());
        EXPECT_EQ(list.scene()->children, QList<ModelClass*>({derived}));
        delete parent;
        delete list.scene();  // and with it the derived model
    }
}

// The source here has mesh zones only, and its function names are dropped, whereas in
// SharedShapeOfCloneSurfaceAndRepair, where a grid zone is present, the same builders keep them.
TEST_F(DerivedModels, SurfaceAndRepairArePreparedAndDropMeshFunctionNames)
{
    // The table's first entry, the clone, is skipped.
    for (const Derivation& d : {kDerivations[1], kDerivations[2]}) {
        SCOPED_TRACE(d.name);
        ModelClass source;
        source.meshes.append(triangleSheet(2, 0.5, 1.0, 1.0, 1.0));
        auto* block = new MeshClass;
        makeCubeBlock(*block, 1, 1, 2, BlockCells::Tetrahedra);
        source.meshes.append(block);
        source.nodeFunctionNames = {"x", "y"};
        source.cellFunctionNames = {"c"};
        // The source shows a cell function. The derived model has no functions left, so its kind
        // must fall back to 0 and no range arrays may remain.
        source.functionKind = 2;
        source.currentFunction = 0;
        source.visibleZones = {0};
        ASSERT_EQ(source.prepareData(), 0);
        std::unique_ptr<ModelClass> derived(d.run(source, 0));
        ASSERT_TRUE(derived);
        EXPECT_TRUE(derived->nodeFunctionNames.isEmpty());
        EXPECT_TRUE(derived->cellFunctionNames.isEmpty());
        EXPECT_FALSE(derived->nodeFuncMin);
        EXPECT_FALSE(derived->cellFuncMax);
        EXPECT_EQ(derived->functionKind, 0);
        // Prepared: the box spans both zones and the view surfaces are built.
        EXPECT_GT(derived->size, 0);
        // The sheet lies at z = 1 and the block reaches from 0 to 2, so the box shows that both
        // zones were counted.
        EXPECT_EQ(derived->bboxMin[2], 0);
        EXPECT_EQ(derived->bboxMax[2], 2);
        for (const MeshClass* z : derived->meshes) EXPECT_GT(z->surfaceCount[3], 0);
    }
}

// Gives the repair a hexahedron with repeated corners and expects the simpler cell it really is,
// in a new model.
TEST(DerivedModel, RepairTurnsACollapsedHexahedronIntoATetrahedron)
{
    ModelClass source;
    auto* zone = new MeshClass;
    setVertices(*zone, {0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1});
    // Corners 0, 1, 2, 2 make the bottom a triangle, and 3, 3, 3, 3 shrink the top to a point.
    // Four different vertices remain: a tetrahedron with base 0, 1, 2 and apex 3.
    setCells(*zone, KIND_HEXAHEDRON, {0, 1, 2, 2, 3, 3, 3, 3});
    source.meshes.append(zone);
    LogCapture log;
    std::unique_ptr<ModelClass> repaired(source.makeTopologyMergeVertices(0));
    ASSERT_TRUE(repaired);
    EXPECT_EQ(log.lines().first(), "ModelClass::makeTopologyMergeVertices");
    const MeshClass* out = repaired->meshes[0];
    EXPECT_EQ(out->cellCount[KIND_HEXAHEDRON], 0);
    ASSERT_EQ(out->cellCount[KIND_TETRAHEDRON], 1);
    EXPECT_EQ(std::vector<int>(out->cells[KIND_TETRAHEDRON], out->cells[KIND_TETRAHEDRON] + 4), (std::vector<int>{0, 1, 2, 3}));
    // The repair works on its own copy, so the source still has its collapsed hexahedron.
    EXPECT_EQ(source.meshes[0]->cellCount[KIND_HEXAHEDRON], 1);
}

// Without zones nothing can fail, so each derivation returns an empty model and not null.
TEST(DerivedModel, ModelWithoutZonesGivesModelsWithoutZones)
{
    ModelClass empty;
    empty.nodeFunctionNames = {"x"};
    for (const Derivation& d : kDerivations) {
        SCOPED_TRACE(d.name);
        std::unique_ptr<ModelClass> derived(d.run(empty, 0));
        ASSERT_TRUE(derived);
        EXPECT_TRUE(derived->meshes.isEmpty());
        EXPECT_TRUE(derived->grids.isEmpty());
    }
}

// The names exist but prepareData has not run, so there are no range arrays. Copying them by the
// number of names alone would read from null.
TEST(DerivedModel, SettingsOfAnUnpreparedModelCopyWithoutRanges)
{
    ModelClass source;
    source.nodeFunctionNames = {"a", "b"};
    source.cellFunctionNames = {"c"};
    ModelClass target;
    source.copySettingsTo(&target);
    EXPECT_EQ(target.nodeFunctionNames, source.nodeFunctionNames);
    EXPECT_FALSE(target.nodeFuncMin);
    EXPECT_FALSE(target.cellFuncMin);
}

namespace {
// Ten vertices on a line and three triangles, the second (5, 9, 2); two vertex functions
// (10 v and 20 v) and one cell function (0.5 + cell).
MeshClass* lineOfTriangles()
{
    auto* zone = new MeshClass;
    std::vector<double> xyz, tenfold, twentyfold;
    for (int v = 0; v < 10; ++v) {
        // The y coordinate alternates between 0 and 1, so none of the three triangles collapses to
        // a line.
        xyz.insert(xyz.end(), {double(v), v % 2 * 1.0, 0.0});
        tenfold.push_back(10.0 * v);
        twentyfold.push_back(20.0 * v);
    }
    setVertices(*zone, xyz);
    setCells(*zone, KIND_TRIANGLE, {0, 1, 3, 5, 9, 2, 6, 7, 8});
    setCellFuncs(*zone, KIND_TRIANGLE, 1, {0.5, 1.5, 2.5});
    addVertexFunc(*zone, tenfold);
    addVertexFunc(*zone, twentyfold);
    return zone;
}

unsigned char** flagsOf(const MeshClass* zone, const std::vector<int>& flaggedTriangles)
{
    // Only triangles get a flag array. The extraction reads the triangles that are not listed as
    // unflagged, so allocArray has to hand out zeros.
    auto** flags = allocArray<unsigned char*>(KIND_COUNT);
    flags[KIND_TRIANGLE] = allocArray<unsigned char>(zone->cellCount[KIND_TRIANGLE]);
    for (int t : flaggedTriangles) flags[KIND_TRIANGLE][t] = 1;
    return flags;
}
}  // namespace

// Extracts one selected triangle and checks how vertices are renumbered and how the old numbers
// are kept as additional functions.
TEST(ExtractModel, SelectedCellsWithTheirOldNumbers)
{
    ModelClass source;
    source.meshes.append(lineOfTriangles());
    source.meshes.append(lineOfTriangles());
    source.nodeFunctionNames = {"ten", "twenty"};
    source.cellFunctionNames = {"c"};
    source.functionKind = 2;
    ASSERT_EQ(source.prepareData(), 0);
    // Only the first zone has selection flags; the second has none and so adds no zone to the
    // result.
    source.meshes[0]->selectFlags = flagsOf(source.meshes[0], {1});

    // The new model becomes a child of the source, which deletes it, so there is no delete here.
    ModelClass* extracted = source.extractModel(0, false);
    EXPECT_EQ(extracted->parentModel, &source);
    EXPECT_EQ(source.children, QList<ModelClass*>({extracted}));
    EXPECT_EQ(extracted->sharedTransform, 0);
    EXPECT_EQ(extracted->functionKind, 2);
    EXPECT_TRUE(extracted->grids.isEmpty());
    ASSERT_EQ(extracted->meshes.size(), 1);
    EXPECT_EQ(extracted->nodeFunctionNames, QStringList({"ten", "twenty", "OldVrtIndx"}));
    EXPECT_EQ(extracted->cellFunctionNames, QStringList({"c", "OldCllIndx"}));
    const MeshClass* zone = extracted->meshes[0];
    ASSERT_EQ(zone->nVertices, 3);
    // The vertices in use keep their order: 2, 5 and 9 become 0, 1 and 2. The triangle (5, 9, 2)
    // therefore reads (1, 2, 0), with its orientation unchanged.
    EXPECT_EQ(std::vector<int>(zone->cells[KIND_TRIANGLE], zone->cells[KIND_TRIANGLE] + 3), (std::vector<int>{1, 2, 0}));
    ASSERT_EQ(zone->nVertexFuncs, 3);
    EXPECT_EQ(std::vector<double>(zone->vertexFuncs[2], zone->vertexFuncs[2] + 3), (std::vector<double>{2, 5, 9}));
    // Values move with their vertices: ten times the old numbers 2, 5 and 9.
    EXPECT_EQ(std::vector<double>(zone->vertexFuncs[0], zone->vertexFuncs[0] + 3), (std::vector<double>{20, 50, 90}));
    ASSERT_EQ(zone->nCellFuncs, 2);
    // One triangle with two values side by side: the source's 1.5 and then its old cell number 1.
    EXPECT_EQ(zone->cellFuncs[KIND_TRIANGLE][0], 1.5);
    EXPECT_EQ(zone->cellFuncs[KIND_TRIANGLE][1], 1);
    EXPECT_EQ(extracted->prepareData(), 0);
    // The added function gets a range like any other, here from the old vertex numbers 2 to 9.
    EXPECT_EQ(extracted->nodeFuncMin[2], 2);
    EXPECT_EQ(extracted->nodeFuncMax[2], 9);
    EXPECT_EQ(source.meshes[0]->nVertices, 10);
}

// Extracts by the filter flags instead of the selection. A zone where nothing passes, or that has
// no flags of the wanted sort, is left out, and if none remains the result is an empty model, not
// null.
TEST(ExtractModel, FilteredCellsAndZonesWithoutFlags)
{
    ModelClass source;
    source.meshes.append(lineOfTriangles());
    source.meshes.append(lineOfTriangles());
    source.meshes[0]->filterFlags = flagsOf(source.meshes[0], {});     // nothing passes
    source.meshes[1]->filterFlags = flagsOf(source.meshes[1], {0, 2});
    source.meshes[1]->zoneNumber = 5;

    ModelClass* visible = source.extractModel(20, true);
    ASSERT_EQ(visible->meshes.size(), 1);
    EXPECT_EQ(visible->meshes[0]->zoneNumber, 5);
    EXPECT_EQ(visible->meshes[0]->cellCount[KIND_TRIANGLE], 2);
    // The first zone was left out and used up no list numbers, so the second starts at the base
    // passed in.
    EXPECT_EQ(visible->meshes[0]->listBase, 20u);

    ModelClass* selected = source.extractModel(0, false);  // no zone has a selection
    EXPECT_TRUE(selected->meshes.isEmpty());
    EXPECT_EQ(selected->prepareData(), 0);

    // Clears the flags but keeps the array, which must give the same as having no flags.
    std::fill(source.meshes[1]->filterFlags[KIND_TRIANGLE], source.meshes[1]->filterFlags[KIND_TRIANGLE] + 3, 0);
    ModelClass* none = source.extractModel(0, true);  // every flag 0
    EXPECT_TRUE(none->meshes.isEmpty());
    EXPECT_EQ(none->prepareData(), 0);
    // The empty models are children too, and the source deletes all three.
    EXPECT_EQ(source.children.size(), 3);
}

// A surface made from a mesh model carries no functions, so the old numbers are the only ones the
// extracted model can name.
TEST(ExtractModel, FromASurfaceNamesOnlyTheOldNumbers)
{
    ModelClass source;
    auto* block = new MeshClass;
    makeCubeBlock(*block, 2, 2, 1, BlockCells::Tetrahedra);
    std::vector<double> xs(block->nVertices, 1.0);
    addVertexFunc(*block, xs);
    addVertexFunc(*block, xs);
    source.meshes.append(block);
    source.nodeFunctionNames = {"a", "b"};
    source.functionKind = 1;
    // The block shows vertex function 1, but the extracted model has just one. An index carried
    // over unchanged would point past it when the view is coloured below.
    source.currentFunction = 1;
    ASSERT_EQ(source.prepareData(), 0);
    std::unique_ptr<ModelClass> surface(source.createSurface(0));
    ASSERT_TRUE(surface);
    MeshClass* shell = surface->meshes[0];
    // Selects all triangles of the surface by listing each of their numbers.
    std::vector<int> every(shell->cellCount[KIND_TRIANGLE]);
    for (size_t t = 0; t < every.size(); ++t) every[t] = static_cast<int>(t);
    shell->selectFlags = flagsOf(shell, every);

    ModelClass* extracted = surface->extractModel(0, false);
    EXPECT_EQ(extracted->nodeFunctionNames, QStringList({"OldVrtIndx"}));
    EXPECT_EQ(extracted->cellFunctionNames, QStringList({"OldCllIndx"}));
    ASSERT_EQ(extracted->prepareData(), 0);
    // Forces a rebuild of the view coloured by function, so the new function's values and range
    // are really used.
    extracted->needUpdate = 1;
    extracted->viewSettings.viewFaces = 5;
    extracted->functionKind = 1;
    extracted->updateView();
    // With the whole surface selected, the highest old number is that of the block's last vertex.
    EXPECT_EQ(extracted->nodeFuncMax[0], block->nVertices - 1);
}

namespace {
// T triangles with corners of their own or shared, nFuncs cell functions 100 t + f, one
// vertex function 10 v and four colour components per vertex.
MeshClass* triangleFan(int nFuncs)
{
    // Five vertices, of which vertex 0 is common to all three triangles. The conversion has to
    // split such shared vertices, as each triangle brings its own value for them.
    auto* zone = new MeshClass;
    setVertices(*zone, {0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0, -1, 0, 0});
    const std::vector<int> corners = {0, 1, 2, 0, 2, 3, 0, 3, 4};
    setCells(*zone, KIND_TRIANGLE, corners);
    std::vector<double> values;
    for (int t = 0; t < 3; ++t)
        for (int f = 0; f < nFuncs; ++f) values.push_back(100.0 * t + f);
    setCellFuncs(*zone, KIND_TRIANGLE, nFuncs, values);
    addVertexFunc(*zone, {0, 10, 20, 30, 40});
    zone->colorComponents = 4;
    // Five vertices with four components each.
    zone->vertexColors = allocArray<float>(20);
    for (int i = 0; i < 20; ++i) zone->vertexColors[i] = i * 0.05f;
    zone->vertexFuncFlags = allocArray<unsigned char>(1);
    zone->vertexFuncFlags[0] = 1;
    return zone;
}
}  // namespace

// The conversion gives every triangle corner a vertex of its own and turns the first six cell
// functions into two vertex functions: values 0 and 1 go to corner 0, 2 and 3 to corner 1, 4 and 5
// to corner 2. It runs with exactly six functions and with two left over.
TEST(CellFunctionsToVertexFunctions, CornersGetVerticesAndTheSixValues)
{
    for (int nFuncs : {6, 8}) {
        SCOPED_TRACE(nFuncs);
        ModelClass model;
        model.meshes.append(triangleFan(nFuncs));
        model.nodeFunctionNames = {"p"};
        model.cellFunctionNames = {"a", "b", "c", "d", "e", "f"};
        if (nFuncs == 8) model.cellFunctionNames << "g" << "h";
        model.functionKind = 2;
        model.currentFunction = 3;
        ASSERT_EQ(model.prepareData(), 0);
        // Copies are needed because the conversion changes this very zone and its old arrays are
        // no longer there to compare with.
        const std::vector<double> oldXyz(model.meshes[0]->xyz, model.meshes[0]->xyz + 15);
        const std::vector<float> oldColors(model.meshes[0]->vertexColors, model.meshes[0]->vertexColors + 20);
        const std::vector<int> oldCorners = {0, 1, 2, 0, 2, 3, 0, 3, 4};

        ASSERT_TRUE(model.convert6CellFuncsTo2VertFuncs());
        const MeshClass* zone = model.meshes[0];
        ASSERT_EQ(zone->nVertices, 9);
        ASSERT_EQ(zone->nVertexFuncs, 3);
        for (int c = 0; c < 9; ++c) {
            // New vertex c belongs to triangle c / 3 and takes over an old vertex. For c = 4 that
            // is triangle 1, corner 1, old vertex 2, with the new values 100 + 2 = 102 and 103 and
            // the old function's 20.
            const int t = c / 3, corner = c % 3, old = oldCorners[c];
            EXPECT_EQ(zone->cells[KIND_TRIANGLE][c], c);
            for (int a = 0; a < 3; ++a) EXPECT_EQ(zone->xyz[3 * c + a], oldXyz[3 * old + a]);
            for (int k = 0; k < 4; ++k) EXPECT_EQ(zone->vertexColors[4 * c + k], oldColors[4 * old + k]);
            EXPECT_EQ(zone->vertexFuncs[0][c], 10.0 * old);
            EXPECT_EQ(zone->vertexFuncs[1][c], 100.0 * t + 2 * corner);
            EXPECT_EQ(zone->vertexFuncs[2][c], 100.0 * t + 2 * corner + 1);
        }
        // The old function keeps its flag, and the two new ones start with 0.
        EXPECT_EQ(std::vector<unsigned char>(zone->vertexFuncFlags, zone->vertexFuncFlags + 3), (std::vector<unsigned char>{1, 0, 0}));
        EXPECT_EQ(zone->nCellFuncs, nFuncs - 6);
        if (nFuncs == 8) {
            for (int t = 0; t < 3; ++t) {
                // With eight functions the last two stay as cell functions and move to the front,
                // still stored triangle by triangle.
                EXPECT_EQ(zone->cellFuncs[KIND_TRIANGLE][2 * t], 100.0 * t + 6);
                EXPECT_EQ(zone->cellFuncs[KIND_TRIANGLE][2 * t + 1], 100.0 * t + 7);
            }
            EXPECT_EQ(model.cellFunctionNames, QStringList({"g", "h"}));
        } else {
            EXPECT_TRUE(model.cellFunctionNames.isEmpty());
        }
        EXPECT_EQ(model.nodeFunctionNames, QStringList({"p", "CellFunc0", "CellFunc1"}));
        // The shown cell function 3 has been used up, so the model switches to showing a vertex
        // function.
        EXPECT_EQ(model.functionKind, 1);
        EXPECT_EQ(model.currentFunction, 0);
        ASSERT_EQ(model.prepareData(), 0);
        // The largest value of the second new function is at triangle 2, corner 2: 200 + 4 + 1 =
        // 205.
        EXPECT_EQ(model.nodeFuncMax[2], 205);
    }
}

// Converts a zone without any triangle next to a normal one. Having no corners, it ends with no
// vertices, yet it gets the two new functions, so that the functions still match the model's
// names.
TEST(CellFunctionsToVertexFunctions, ZoneWithoutCellsBecomesEmpty)
{
    // Vertices and a cell-function table but no connectivity table: no triangle, so no corner.
    auto* bare = new MeshClass;
    setVertices(*bare, {0, 0, 0, 1, 0, 0});
    bare->nCellFuncs = 6;
    bare->cellFuncs = allocArray<double*>(KIND_COUNT);
    ModelClass model;
    model.meshes.append(triangleFan(6));
    model.meshes.append(bare);
    model.cellFunctionNames = {"a", "b", "c", "d", "e", "f"};
    ASSERT_EQ(model.prepareData(), 0);

    ASSERT_TRUE(model.convert6CellFuncsTo2VertFuncs());
    EXPECT_EQ(model.meshes[0]->nVertices, 9);
    // The conversion replaces the contents of the zone object and not the object itself, so this
    // pointer still refers to the model's zone.
    EXPECT_EQ(bare->nVertices, 0);
    EXPECT_EQ(bare->nVertexFuncs, 2);
    EXPECT_EQ(bare->nCellFuncs, 0);
    EXPECT_EQ(model.prepareData(), 0);
}

// Each case breaks one condition: triangles only, six cell functions in every zone, no grid, six
// cell-function names. In the second case the first zone is suitable and still must not change, so
// all zones have to be checked before any is converted.
TEST(CellFunctionsToVertexFunctions, UnsuitableModelsStayAsTheyAre)
{
    struct Case {
        const char* name;
        std::function<void(ModelClass&)> spoil;
    };
    // Captured by reference in the case with the grid, so it has to outlive the table.
    const double origin[3] = {0, 0, 0};
    const Case cases[] = {
        {"a quadrilateral", [](ModelClass& m) { setCells(*m.meshes[0], KIND_QUAD, {0, 1, 2, 3}); }},
        {"five cell functions", [](ModelClass& m) { m.meshes.append(triangleFan(5)); }},
        {"a grid zone", [&](ModelClass& m) { m.grids.append(spacedGrid(2, 2, 2, origin, 1)); }},
        {"five cell-function names", [](ModelClass& m) { m.cellFunctionNames.removeLast(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ModelClass model;
        model.meshes.append(triangleFan(6));
        model.cellFunctionNames = {"a", "b", "c", "d", "e", "f"};
        c.spoil(model);
        // Comparing the address and not just the values shows that the array was not even replaced
        // by an equal one.
        const double* xyz = model.meshes[0]->xyz;
        EXPECT_FALSE(model.convert6CellFuncsTo2VertFuncs());
        EXPECT_EQ(model.meshes[0]->xyz, xyz);
        EXPECT_EQ(model.meshes[0]->nVertices, 5);
        EXPECT_EQ(model.meshes[0]->nCellFuncs, 6);
        // The fourth case removed a name itself, so five is its unchanged state.
        EXPECT_EQ(model.cellFunctionNames.size(), c.name == std::string("five cell-function names") ? 5 : 6);
        EXPECT_TRUE(model.nodeFunctionNames.isEmpty());
    }
}
