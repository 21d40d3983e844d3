/*
 * Builds the surface to be drawn as one record array per vertex count, each record holding its
 * vertices, then material, kind and cell. constructViewSurface sets the old arrays aside, counts
 * what passes the filters, checks the sizes, and writes the kept faces of volume cells followed by
 * the passing polygons. It then compares new records with old ones, so that view arrays made from
 * an unchanged surface stay valid. Running out of memory leaves an empty surface.
 */
#include "geometry/mesh_class.h"

#include "geometry/array_buffer.h"
#include "geometry/mesh_class_faces.h"
#include "geometry/parallel_parts.h"

#include <algorithm>
#include <memory>
#include <new>
#include <unordered_set>
#include <vector>

using namespace mesh_faces;

// The view arrays are made from these records, so their inputs are reported as changed too; the
// failure paths of constructViewSurface rely on that, as they return before the comparison.
void MeshClass::releaseSurface()
{
    viewInputsChanged();
    for (int n = 0; n < kSurfaceGroups; ++n) {
        releaseArray(surface[n]);
        surfaceCount[n] = 0;
    }
}

namespace {
// The order matters: constructViewSurface merges the groups with std::max, so a stronger change
// must have a larger value.
enum class RecordChange { None, Materials, Shape };

// How count records of n vertices (then material, kind, cell) differ: in their vertices,
// kinds or cells, or in their material numbers alone.
RecordChange compareRecords(const int* a, const int* b, int n, long long count)
{
    if (count == 0) return RecordChange::None;
    if (!a || !b) return RecordChange::Shape;
    bool materials = false;
    for (long long r = 0; r < count; ++r, a += n + 3, b += n + 3) {
        // For n = 3 a record is 6 ints: material at 3, kind at 4, cell at 5. A material difference
        // is only noted, because a later record may still differ in shape.
        if (!std::equal(a, a + n, b) || a[n + 1] != b[n + 1] || a[n + 2] != b[n + 2]) return RecordChange::Shape;
        materials = materials || a[n] != b[n];
    }
    return materials ? RecordChange::Materials : RecordChange::None;
}
}  // namespace

int MeshClass::constructViewSurface(QList<int> shownMaterials)
{
    // Counts every attempt, failed ones included.
    ++surfaceBuilds;
    // The surface before, to tell whether the view arrays made from it still hold.
    std::unique_ptr<int[]> previous[kSurfaceGroups];
    int previousCount[kSurfaceGroups];
    for (int n = 0; n < kSurfaceGroups; ++n) {
        // Ownership moves to previous, and surface[n] is nulled below so that releaseSurface in a
        // catch block cannot free the same array twice.
        previous[n].reset(surface[n]);
        previousCount[n] = surfaceCount[n];
        surface[n] = nullptr;
        surfaceCount[n] = 0;
    }
    const bool keepShared = viewSettings.viewInnerEdges != 0;
    // An empty list means no material filter, and without a materials array the list is ignored.
    const bool byMaterial = materials && !shownMaterials.isEmpty();
    // The shown materials as a table over their range where that range is small (a plain
    // lookup per cell), else as a set.
    std::unordered_set<int> shown;
    std::vector<char> table;
    long long lowest = 0;
    if (byMaterial) {
        const auto [lo, hi] = std::minmax_element(shownMaterials.cbegin(), shownMaterials.cend());
        // Materials 5, 7 and 9 give lowest = 5 and the table 1 0 1 0 1; material 8 reads entry 3
        // and is hidden, while 4 gives index -1 and fails the range test. The difference is taken
        // in long long because two ints can lie further apart than an int holds.
        if (static_cast<long long>(*hi) - *lo < (1 << 20)) {
            lowest = *lo;
            table.assign(static_cast<size_t>(static_cast<long long>(*hi) - lowest + 1), 0);
            for (int m : shownMaterials) table[static_cast<size_t>(m - lowest)] = 1;
        } else {
            shown.insert(shownMaterials.cbegin(), shownMaterials.cend());
        }
    }
    const auto isShown = [&](int m) {
        // The list is not empty here, so an empty set means that the table is in use.
        if (shown.empty()) {
            const long long i = m - lowest;
            return i >= 0 && i < static_cast<long long>(table.size()) && table[static_cast<size_t>(i)] != 0;
        }
        return shown.count(m) != 0;
    };
    const auto materialOf = [this](int t, int c) { return materials ? materials[t][c] : 0; };
    const auto passes = [&](int t, int c) { return passesFilter(t, c) && (!byMaterial || isShown(materials[t][c])); };

    try {
        // Passing polygons per size, and the face totals of the passing volume cells.
        long long polygons[kSurfaceGroups] = {};
        for (int n = KIND_TRIANGLE; n < kSurfaceGroups; ++n) {
            if (!kindVisible[n]) continue;
            for (int c = 0; c < cellCount[n]; ++c)
                if (passes(n, c)) ++polygons[n];
        }
        // Hides the set of the same name within this block; isShown was bound to the set earlier
        // and still reads it.
        const auto shown = [&](int t, int c) { return kindVisible[t] && passes(t, c); };
        long long nTriangles = 0;
        long long nQuads = 0;
        countVolumeFaces(*this, shown, nTriangles, nQuads);
        // Every group must fit before anything is allocated.
        long long capacity[kSurfaceGroups] = {};
        for (int n = KIND_TRIANGLE; n < kSurfaceGroups; ++n) capacity[n] = polygons[n];
        // An upper bound, since shared faces are still counted: two tetrahedra add 8 triangles
        // even if they touch.
        capacity[3] += nTriangles;
        capacity[4] += nQuads;
        for (int n = KIND_TRIANGLE; n < kSurfaceGroups; ++n) checkedSize(capacity[n] * (n + 3));

        // Face keys in sorted order, grouped by their smallest corner.
        VertexBuckets<FaceKey<3>> triangles;
        VertexBuckets<FaceKey<4>> quads;
        if (nTriangles > 0) sortVolumeFaces<3>(*this, shown, materialOf, triangles);
        if (nQuads > 0) sortVolumeFaces<4>(*this, shown, materialOf, quads);
        // The kept keys fill the front of the array, which is the part writeFaces reads.
        const size_t keptTriangles = removeSharedFaces(triangles.keys, keepShared);
        const size_t keptQuads = removeSharedFaces(quads.keys, keepShared);

        // Each group holds the kept faces (groups 3 and 4) and then the passing polygons.
        long long sizes[kSurfaceGroups] = {};
        sizes[3] = static_cast<long long>(keptTriangles);
        sizes[4] = static_cast<long long>(keptQuads);
        for (int n = KIND_TRIANGLE; n < kSurfaceGroups; ++n) {
            sizes[n] += polygons[n];
            if (sizes[n] > 0) surface[n] = arrayToFill<int>(sizes[n] * (n + 3));
        }

        const auto writeFaces = [&](const auto& keys, size_t kept, int n) {
            int* record = surface[n];
            for (size_t i = 0; i < kept; ++i, record += n + 3) {
                const auto& key = keys[i];
                const int t = faceCorners(*this, key, record);
                record[n] = key.material;
                record[n + 1] = t;
                record[n + 2] = key.cell;
            }
        };
        writeFaces(triangles.keys, keptTriangles, 3);
        writeFaces(quads.keys, keptQuads, 4);

        for (int n = KIND_TRIANGLE; n < kSurfaceGroups; ++n) {
            if (!polygons[n]) continue;
            // Runs of cells, each written from the place of its first passing cell.
            constexpr long long kCellsPerRun = 1 << 15;
            const long long runs = (cellCount[n] + kCellsPerRun - 1) / kCellsPerRun;
            // Passing counts of 10, 0 and 5 become starts 0, 10, 10, 15, so the third run writes
            // from record 10. Each run adds only to its own entry and needs no lock.
            std::vector<long long> at(static_cast<size_t>(runs) + 1, 0);
            if (polygons[n] == cellCount[n]) {
                for (long long r = 0; r < runs; ++r) at[r] = r * kCellsPerRun;
            } else {
                runParts(runs, [&](long long r) {
                    const int c1 = static_cast<int>(std::min<long long>(cellCount[n], (r + 1) * kCellsPerRun));
                    for (int c = static_cast<int>(r * kCellsPerRun); c < c1; ++c) at[r + 1] += passes(n, c) ? 1 : 0;
                });
                for (long long r = 0; r < runs; ++r) at[r + 1] += at[r];
            }
            // With 50 triangle records of which 30 are polygons, this skips 20 faces, or 120 ints.
            int* first = surface[n] + (sizes[n] - polygons[n]) * (n + 3);
            runParts(runs, [&](long long r) {
                int* record = first + at[r] * (n + 3);
                const int c1 = static_cast<int>(std::min<long long>(cellCount[n], (r + 1) * kCellsPerRun));
                for (int c = static_cast<int>(r * kCellsPerRun); c < c1; ++c) {
                    if (!passes(n, c)) continue;
                    const int* corners = cells[n] + static_cast<long long>(c) * n;
                    std::copy(corners, corners + n, record);
                    record[n] = materialOf(n, c);
                    record[n + 1] = n;
                    record[n + 2] = c;
                    record += n + 3;
                }
            });
        }
        // Set only once all records are written; until then the counts stay 0.
        for (int n = 0; n < kSurfaceGroups; ++n) surfaceCount[n] = static_cast<int>(sizes[n]);
    } catch (errors) {
        releaseSurface();
        return ERR_NO_MEMORY;
    } catch (const std::bad_alloc&) {
        releaseSurface();
        return ERR_NO_MEMORY;
    }
    RecordChange change = RecordChange::None;
    for (int n = 0; n < kSurfaceGroups && change != RecordChange::Shape; ++n) {
        // Counts are compared first, so compareRecords can walk both arrays with a single count.
        const RecordChange group = surfaceCount[n] != previousCount[n]
                                       ? RecordChange::Shape
                                       : compareRecords(surface[n], previous[n].get(), n, surfaceCount[n]);
        change = std::max(change, group);
    }
    // New material numbers on the same faces change nothing but the face colours.
    if (change == RecordChange::Shape)
        viewInputsChanged();
    else if (change == RecordChange::Materials)
        ++materialInputs;
    constructSelectedSurface();
    return 0;
}
