#include "geometry/mesh_class.h"

#include "geometry/array_buffer.h"

void MeshClass::releaseSelectedSurface()
{
    for (int n = 0; n < kSurfaceGroups; ++n) {
        releaseArray(selSurface[n]);
        selSurfaceCount[n] = 0;
    }
}

int MeshClass::constructSelectedSurface()
{
    releaseSelectedSurface();
    return 0;
}
