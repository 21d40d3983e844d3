/*
 * Per-cell pass flags are computed here, either from a function's value range or from the side of
 * a plane. Each setter first replaces the whole flag table, so a new filter never combines with
 * the previous one. Without a table, every cell passes.
 */
#include "geometry/mesh_class.h"

#include "geometry/array_buffer.h"

#include <QDebug>
#include <cmath>

void MeshClass::releaseFilter()
{
    if (!filterFlags) return;
    // The rows go first, since they are reachable only through the table.
    for (int t = 0; t < KIND_COUNT; ++t) releaseArray(filterFlags[t]);
    releaseArray(filterFlags);
}

bool MeshClass::allocateFilter()
{
    releaseFilter();
    try {
        filterFlags = allocArray<unsigned char*>(KIND_COUNT);
        // A throw partway leaves some rows allocated, which the handler frees along with the
        // table.
        for (int t = 0; t < KIND_COUNT; ++t) filterFlags[t] = allocArray<unsigned char>(cellCount[t]);
    } catch (errors) {
        releaseFilter();  // no table: every cell passes
        return false;
    }
    return true;
}

void MeshClass::set_func_intersect(float max, float min, int func, int kind)
{
    // Without the function there is nothing to filter by: the previous filter stays.
    if (!functionExists(func, kind)) return;
    qDebug() << "set_func_intersect";
    if (!allocateFilter()) return;
    for (int t = 0; t < KIND_COUNT; ++t) {
        unsigned char* flags = filterFlags[t];
        // Kind 2 means a cell function, tested once per cell; otherwise func is a vertex function
        // and every corner must lie within the range, ends included.
        if (kind == 2) {
            const double* values = cellFuncs[t];
            for (int c = 0; c < cellCount[t]; ++c) {
                const double v = values[static_cast<long long>(c) * nCellFuncs + func];
                flags[c] = min <= v && v <= max;
            }
            continue;
        }
        const double* values = vertexFuncs[func];
        const int nodes = nodesOfKind(t);
        for (int c = 0; c < cellCount[t]; ++c) {
            const int* corners = cells[t] + static_cast<long long>(c) * nodes;
            flags[c] = 1;
            for (int i = 0; i < nodes; ++i) {
                const double v = values[corners[i]];
                // Written as a negation so that a NaN value fails too.
                if (!(min <= v && v <= max)) {
                    flags[c] = 0;
                    break;
                }
            }
        }
    }
    qDebug() << "set_func_intersect end";
}

void MeshClass::setPlaneIntersect(double point[3], double normal[3], bool any, bool negativeSide)
{
    if (!allocateFilter()) return;
    const double length = std::sqrt(normal[0] * normal[0] + normal[1] * normal[1] + normal[2] * normal[2]);
    float n[3];
    for (int a = 0; a < 3; ++a) n[a] = static_cast<float>(normal[a] / length);
    // Makes the plane pass through point: normal (0, 0, 2) and point (1, 1, 3) give n = (0, 0, 1)
    // and d = -3, so a vertex at z = 5 has distance 2.
    const float d = static_cast<float>(-(n[0] * point[0] + n[1] * point[1] + n[2] * point[2]));
    const float norm = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    // A zero normal gives NaN distances, which are on neither side.
    const auto onSide = [&](int vertex) {
        const double* x = xyz + 3LL * vertex;
        const double distance = (n[0] * x[0] + n[1] * x[1] + n[2] * x[2] + d) / norm;
        // A vertex exactly on the plane counts for both sides.
        return negativeSide ? distance <= 0 : distance >= 0;
    };
    for (int t = 0; t < KIND_COUNT; ++t) {
        unsigned char* flags = filterFlags[t];
        const int nodes = nodesOfKind(t);
        for (int c = 0; c < cellCount[t]; ++c) {
            const int* corners = cells[t] + static_cast<long long>(c) * nodes;
            // any: one vertex on the side suffices; otherwise every vertex must be.
            bool pass = !any;
            for (int i = 0; i < nodes; ++i) {
                // One test serves both modes: with any, the first vertex on the side accepts the
                // cell; without it, the first vertex off the side rejects it.
                if (onSide(corners[i]) == any) {
                    pass = any;
                    break;
                }
            }
            flags[c] = pass;
        }
    }
}
