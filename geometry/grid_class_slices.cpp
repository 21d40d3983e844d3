// The slices I = i, J = j, K = k that a structured zone shows in place of its shell.
#include "geometry/grid_class.h"

#include "geometry/array_buffer.h"
#include "geometry/guarded_call.h"

#include <algorithm>

int GridClass::sliceLayers(int i, int j, int k, Layer out[3]) const
{
    int n = 0;
    if (takesPart(2, k)) out[n++] = {2, k};
    if (takesPart(1, j)) out[n++] = {1, j};
    if (takesPart(0, i)) out[n++] = {0, i};
    return n;
}

int GridClass::intersectIJK(int i, int j, int k)
{
    return guardedCall("intersectIJK", [&] {
        Layer layers[3];
        replaceViewTriangles(layers, sliceLayers(i, j, k, layers));
        const int result = constructNormals();
        return result != 0 ? result : constructViewPointsIJK(i, j, k);
    });
}

int GridClass::constructViewPointsIJK(int i, int j, int k)
{
    return guardedCall("constructViewPointsIJK", [&] {
        const bool sliceI = takesPart(0, i), sliceJ = takesPart(1, j), sliceK = takesPart(2, k);
        // Summed in 64 bits before anything is allocated. With I = 4, J = 3, K = 2 and all three
        // slices it is 6 + 8 + 12 = 26; a vertex lying on two slices counts, and is written,
        // twice.
        long long expected = 0;
        if (sliceI) expected += static_cast<long long>(J) * K;
        if (sliceJ) expected += static_cast<long long>(I) * K;
        if (sliceK) expected += static_cast<long long>(I) * J;
        if (expected == 0) throw ERR_NO_POINTS;
        const int n = fitCount(expected);
        allocateViewPoints(n);
        int written = 0;
        // append does not check bounds, so each loop nest below must visit just the vertices that
        // its sum above counted.
        auto append = [&](int v) {
            std::copy(vertexXYZ(v), vertexXYZ(v) + 3, pointsXYZ + 3LL * written);
            pointsIndex[written++] = v;
        };
        if (sliceI)
            for (int jj = 0; jj < J; ++jj)
                for (int kk = 0; kk < K; ++kk) append(vertexNumber(i, jj, kk));
        if (sliceJ)
            for (int ii = 0; ii < I; ++ii)
                for (int kk = 0; kk < K; ++kk) append(vertexNumber(ii, j, kk));
        if (sliceK)
            for (int ii = 0; ii < I; ++ii)
                for (int jj = 0; jj < J; ++jj) append(vertexNumber(ii, jj, k));
        finishViewPoints(written, n);
        return 0;
    });
}

int GridClass::setFuncTexCoordsIJK(int func, float min, float max, int i, int j, int k, int kind)
{
    // Gives the same codes as guardedCall but logs nothing.
    try {
        Layer layers[3];
        writeTexCoords(layers, sliceLayers(i, j, k, layers), func, min, max, kind);
        return 0;
    } catch (errors e) {
        return e;
    } catch (...) {
        return ERR_UNKNOWN;
    }
}

int GridClass::sliceFamilies(int i, int j, int k, SegmentFamily out[6]) const
{
    const IndexRange allI{0, I - 1, 1}, allJ{0, J - 1, 1}, allK{0, K - 1, 1};
    const IndexRange startsI{0, I - 2, 1}, startsJ{0, J - 2, 1}, startsK{0, K - 2, 1};
    int n = 0;
    if (takesPart(0, i)) {
        out[n++] = {{{i, i, 1}, startsJ, allK}, 1};
        out[n++] = {{{i, i, 1}, allJ, startsK}, 2};
    }
    if (takesPart(1, j)) {
        out[n++] = {{startsI, {j, j, 1}, allK}, 0};
        out[n++] = {{allI, {j, j, 1}, startsK}, 2};
    }
    if (takesPart(2, k)) {
        out[n++] = {{startsI, allJ, {k, k, 1}}, 0};
        out[n++] = {{allI, startsJ, {k, k, 1}}, 1};
    }
    return n;
}

// start counts floats, not points: with 8 line points present it must be 24.
int GridClass::constructIntersectEdges(int i, int j, int k, int start)
{
    // The slice lines go after the lines already there; any other start would overrun
    // the buffer or leave a gap in it.
    if (start != 3LL * nLinePoints) return ERR_UNKNOWN;
    return guardedCall("constructIntersectEdges", [&] {
        SegmentFamily families[6];
        const int n = sliceFamilies(i, j, k, families);
        const long long added = 2 * familiesSegments(families, n);
        if (added == 0) return 0;
        const int total = fitCount(nLinePoints + added, 3);
        float* grown = allocArray<float>(3LL * total);
        std::copy(linePoints, linePoints + start, grown);
        writeSegments(families, n, grown + start);
        // The old buffer goes only once the new one is filled, so a failed allocation leaves the
        // previous lines and their count in place.
        releaseArray(linePoints);
        linePoints = grown;
        nLinePoints = total;
        return 0;
    });
}
