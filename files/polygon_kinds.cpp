/*
 * Sorts faces by vertex count into growing arrays and hands these to a zone at the end. addFace
 * only counts the face; its caller must then push exactly n numbers, or the kind's count and array
 * no longer agree.
 */
#include "files/polygon_kinds.h"

#include "files/count_bounds.h"
#include "geometry/array_buffer.h"
#include "geometry/mesh_class.h"

PolygonKinds::PolygonKinds() : kinds_(new Kind[KIND_MAX_POLYGON + 1]) {}

PolygonKinds::~PolygonKinds() = default;

GrowingArray<int>& PolygonKinds::addFace(int n)
{
    Kind& kind = kinds_[n];
    // Both checks run before the count changes. The second one matters for n = 0, where the array
    // stays empty while the count grows.
    requireIndexRange(kind.cells.size() + n);
    requireIndexRange(kind.count + 1LL);
    ++kind.count;
    return kind.cells;
}

void PolygonKinds::addMaterial(int n, int material) { kinds_[n].materials.push(material); }

void PolygonKinds::moveInto(MeshClass& zone, bool withMaterials)
{
    // Tables the zone already has are kept; their polygon entries are overwritten below.
    if (!zone.cells) zone.cells = allocArray<int*>(KIND_COUNT);
    if (withMaterials && !zone.materials) zone.materials = allocArray<int*>(KIND_COUNT);
    for (int n = 0; n <= KIND_MAX_POLYGON; ++n) {
        zone.cellCount[n] = kinds_[n].count;
        zone.cells[n] = kinds_[n].cells.takeExact();
        if (withMaterials) zone.materials[n] = kinds_[n].materials.takeExact();
        // Faces of no vertex hold no numbers, but a kind with cells has an array.
        if (kinds_[n].count > 0 && !zone.cells[n]) zone.cells[n] = allocArray<int>(0);
    }
}
