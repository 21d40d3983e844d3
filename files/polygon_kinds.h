#pragma once
// The faces a text reader meets, sorted into the polygon kinds by their size (0 to 99) in
// file order, and handed to the zone at the end as exact-size arrays: no kind is sized
// ahead and no scratch copy of all the faces is kept.
#include "files/growing_array.h"
#include "geometry/zone_vocabulary.h"

#include <memory>

class MeshClass;

class PolygonKinds {
public:
    PolygonKinds();
    ~PolygonKinds();

    // Counts one more face of n vertices (0 to KIND_MAX_POLYGON) and gives the array its
    // vertex numbers go to; a kind beyond the zone's 32-bit index range fails with 4.
    GrowingArray<int>& addFace(int n);
    // The material of the face just added.
    void addMaterial(int n, int material);
    // The zone's counts, `cells` table and, when asked, `materials` table of the polygon kinds.
    void moveInto(MeshClass& zone, bool withMaterials);

private:
    struct Kind {
        GrowingArray<int> cells;
        GrowingArray<int> materials;
        int count = 0;
    };
    std::unique_ptr<Kind[]> kinds_;
};
