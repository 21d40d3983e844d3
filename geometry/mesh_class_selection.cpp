#include "geometry/mesh_class.h"

#include "geometry/array_buffer.h"
#include "geometry/edge_buckets.h"
#include "geometry/geometry_helpers.h"

#include <new>
#include <vector>

namespace {
// Line segments and kinds 0 and 1 are never selected.
constexpr int kFirstSelectableKind = KIND_TRIANGLE;

bool isSelectableKind(int kind) { return kind >= kFirstSelectableKind && kind < KIND_COUNT; }

// Grows a selection by layers of cells that share a vertex. The selectable cells are
// numbered across kinds, and the cells of each vertex are listed once, grouped
// by a counting sort, so that each layer visits only the cells around the vertices
// marked in it.
//
// A pass marks the vertices of the selected cells; the touched cells are those holding
// a marked vertex. The vertices marked by earlier passes have had all their cells
// selected already, so the touched cells are the selection plus the unselected cells
// of the vertices marked in this pass. The growth allocates the zone's vertex marks;
// the caller releases them.
class LayerGrowth {
public:
    explicit LayerGrowth(MeshClass& zone) : zone_(zone)
    {
        long long numbered = 0;
        long long references = 0;
        for (int t = 0; t < KIND_COUNT; ++t) {
            kindStart_[t] = static_cast<int>(numbered);
            if (!isSelectableKind(t)) continue;
            numbered += zone.cellCount[t];
            references += static_cast<long long>(zone.cellCount[t]) * nodesOfKind(t);
            // Cell numbers and the index's starts are 32-bit.
            if (numbered > 0x7fffffff || references > 0xffffffffLL) throw ERR_NO_MEMORY;
        }
        kindOfCell_.resize(static_cast<size_t>(numbered));
        cellsOfVertex_.build(zone.nVertices, [&](auto add) { forEachCellVertex([&](int g, int v) { add(v, g); }); });
        releaseArray(zone.vertexMarks);
        zone.vertexMarks = allocArray<unsigned char>(zone.nVertices);
    }

    // Takes the flags already set as the starting selection.
    void takeSelection()
    {
        for (size_t g = 0; g < kindOfCell_.size(); ++g) {
            if (flag(static_cast<int>(g)) == 0) continue;
            fresh_.push_back(static_cast<int>(g));
            ++selected_;
        }
    }

    void markVertex(int v)
    {
        if (zone_.vertexMarks[v]) return;
        zone_.vertexMarks[v] = 1;
        newVertices_.push_back(v);
    }

    // Marks the vertices of the selected cells, then, with replace, makes the touched
    // cells that were not selected the selection and returns their number; otherwise
    // selects every touched cell and returns the number of touched cells.
    long long pass(bool replace)
    {
        for (int g : fresh_) {
            const int t = kindOfCell_[g];
            const int nodes = nodesOfKind(t);
            const int* corners = zone_.cells[t] + static_cast<long long>(g - kindStart_[t]) * nodes;
            for (int i = 0; i < nodes; ++i) markVertex(corners[i]);
        }
        return touch(replace);
    }

    // The touching step alone, for marks set by markVertex.
    long long touch(bool replace)
    {
        fresh_.clear();
        const unsigned char mark = replace ? 2 : 1;
        for (int v : newVertices_) {
            for (unsigned int i = cellsOfVertex_.start[v]; i < cellsOfVertex_.start[v + 1]; ++i) {
                const int g = cellsOfVertex_.keys[i];
                if (flag(g) != 0) continue;
                flag(g) = mark;
                fresh_.push_back(g);
            }
        }
        newVertices_.clear();
        if (!replace) {
            selected_ += static_cast<long long>(fresh_.size());
            return selected_;
        }
        // Only the new ring stays selected.
        for (size_t g = 0; g < kindOfCell_.size(); ++g) {
            unsigned char& f = flag(static_cast<int>(g));
            f = f == 2 ? 1 : 0;
        }
        selected_ = static_cast<long long>(fresh_.size());
        return selected_;
    }

private:
    template <typename Visit>
    void forEachCellVertex(Visit visit)
    {
        for (int t = kFirstSelectableKind; t < KIND_COUNT; ++t) {
            const int nodes = nodesOfKind(t);
            for (int c = 0; c < zone_.cellCount[t]; ++c) {
                const int g = kindStart_[t] + c;
                kindOfCell_[g] = static_cast<unsigned char>(t);
                const int* corners = zone_.cells[t] + static_cast<long long>(c) * nodes;
                for (int i = 0; i < nodes; ++i) visit(g, corners[i]);
            }
        }
    }

    unsigned char& flag(int g)
    {
        const int t = kindOfCell_[g];
        return zone_.selectFlags[t][g - kindStart_[t]];
    }

    MeshClass& zone_;
    int kindStart_[KIND_COUNT];
    std::vector<unsigned char> kindOfCell_;
    VertexBuckets<int> cellsOfVertex_;
    std::vector<int> fresh_;        // selected since their vertices were marked
    std::vector<int> newVertices_;  // marked since the last touching step
    long long selected_ = 0;
};

// Runs passes first .. last; the count is replaced in the last-layer case, else increased.
long long growLayers(LayerGrowth& growth, int first, int last, bool lastLayerOnly, long long count)
{
    for (int r = first; r <= last; ++r) {
        const bool replace = lastLayerOnly && r == last;
        const long long touched = growth.pass(replace);
        count = replace ? touched : count + touched;
    }
    return count;
}

int clampedCount(long long count) { return count > 0x7fffffff ? 0x7fffffff : static_cast<int>(count); }
}  // namespace

void MeshClass::releaseSelection()
{
    if (!selectFlags) return;
    for (int t = 0; t < KIND_COUNT; ++t) releaseArray(selectFlags[t]);
    releaseArray(selectFlags);
}

void MeshClass::ensureSelection()
{
    if (!selectFlags) selectFlags = allocArray<unsigned char*>(KIND_COUNT);
    for (int t = kFirstSelectableKind; t < KIND_COUNT; ++t)
        if (cellCount[t] > 0 && !selectFlags[t]) selectFlags[t] = allocArray<unsigned char>(cellCount[t]);
}

int MeshClass::markVerticesInBox(const double* box)
{
    releaseArray(vertexMarks);
    try {
        vertexMarks = allocArray<unsigned char>(nVertices);
    } catch (errors) {
        return 0;
    }
    // Corner triples of the three pairs of opposite planes.
    static const int kPlaneCorners[3][2][3] = {
        {{6, 7, 4}, {0, 1, 2}}, {{6, 1, 0}, {4, 3, 2}}, {{7, 3, 1}, {0, 6, 2}}};
    double planes[3][2][4];
    for (int p = 0; p < 3; ++p) {
        for (int s = 0; s < 2; ++s) {
            double corner[3][3];
            for (int k = 0; k < 3; ++k)
                for (int a = 0; a < 3; ++a) corner[k][a] = box[boxCornerIndex(kPlaneCorners[p][s][k], a)];
            double* plane = planes[p][s];
            planeFromPoints(corner[0], corner[1], corner[2], plane);
            // A plane without a normal bounds nothing: every vertex would give 0 and pass.
            if (plane[0] == 0.0 && plane[1] == 0.0 && plane[2] == 0.0) return 0;
        }
    }
    int marked = 0;
    for (int v = 0; v < nVertices; ++v) {
        const double* point = xyz + 3LL * v;
        bool inside = true;
        for (int p = 0; p < 3 && inside; ++p) inside = planeValue(point, planes[p][0]) * planeValue(point, planes[p][1]) <= 0;
        vertexMarks[v] = inside;
        marked += inside;
    }
    return marked;
}

int MeshClass::selectCellsByVertices(bool allVertices, bool onlyFiltered, bool remove)
{
    const bool editing = massSelect != 0;
    int count = 0;
    try {
        if (!editing) releaseSelection();
        ensureSelection();
        for (int t = kFirstSelectableKind; t < KIND_COUNT; ++t) {
            unsigned char* flags = selectFlags[t];
            if (!flags || !vertexMarks) continue;  // without marks no vertex is marked
            const int nodes = nodesOfKind(t);
            for (int c = 0; c < cellCount[t]; ++c) {
                const int* corners = cells[t] + static_cast<long long>(c) * nodes;
                int marked = 0;
                for (int i = 0; i < nodes; ++i) marked += vertexMarks[corners[i]] != 0;
                if (allVertices ? marked < nodes : marked == 0) continue;
                ++count;
                if (onlyFiltered && !passesFilter(t, c)) continue;
                flags[c] = editing && remove ? 0 : 1;
            }
        }
    } catch (errors) {
    }
    releaseArray(vertexMarks);
    return count;
}

int MeshClass::selectNeighbours(int layers, bool lastLayerOnly)
{
    long long count = 0;
    try {
        if (selectFlags && layers >= 1) {
            ensureSelection();
            LayerGrowth growth(*this);
            growth.takeSelection();
            count = growLayers(growth, 1, layers, lastLayerOnly, 0);
        }
    } catch (errors) {
    } catch (const std::bad_alloc&) {
    }
    releaseArray(vertexMarks);
    return clampedCount(count);
}

int MeshClass::selectVertexNeighbours(int vertex, int layers, bool lastLayerOnly)
{
    long long count = 0;
    try {
        if (vertex >= 0 && vertex < nVertices) {
            releaseSelection();
            ensureSelection();
            LayerGrowth growth(*this);
            growth.markVertex(vertex);
            count = growLayers(growth, 1, layers - 1, lastLayerOnly, growth.touch(false));
        }
    } catch (errors) {
    } catch (const std::bad_alloc&) {
    }
    releaseArray(vertexMarks);
    return clampedCount(count);
}

int MeshClass::selectCellNeighbours(int kind, int cell, int layers, bool lastLayerOnly)
{
    long long count = 0;
    try {
        if (isSelectableKind(kind) && cell >= 0 && cell < cellCount[kind]) {
            releaseSelection();
            ensureSelection();
            selectFlags[kind][cell] = 1;
            count = 1;
            if (layers >= 2) {
                LayerGrowth growth(*this);
                growth.takeSelection();
                count = growLayers(growth, 1, layers - 1, lastLayerOnly, count);
            }
        }
    } catch (errors) {
    } catch (const std::bad_alloc&) {
    }
    releaseArray(vertexMarks);
    return clampedCount(count);
}
