#pragma once
// Stateless helpers shared by the zone algorithms and the view: set comparators for
// edge and face keys, integer powers, modulo, areas and volumes, vector and plane maths.
#include <array>
#include <cassert>
#include <cstddef>

namespace detail {
inline void sort2(int& a, int& b)
{
    if (b < a) {
        int t = a;
        a = b;
        b = t;
    }
}

// Sorted copy of the first N ints of a key (N = 2, 3 or 4), via a sorting network.
template <int N>
inline std::array<int, N> sortedKey(const int* k)
{
    std::array<int, N> s{};
    for (int i = 0; i < N; ++i) s[i] = k[i];
    if constexpr (N == 2) {
        sort2(s[0], s[1]);
    } else if constexpr (N == 3) {
        sort2(s[0], s[1]);
        sort2(s[1], s[2]);
        sort2(s[0], s[1]);
    } else {
        static_assert(N == 4, "keys of 2, 3 or 4 vertices");
        sort2(s[0], s[1]);
        sort2(s[2], s[3]);
        sort2(s[0], s[2]);
        sort2(s[1], s[3]);
        sort2(s[1], s[2]);
    }
    return s;
}

template <int N>
inline int compareSets(const int* a, const int* b)
{
    const std::array<int, N> x = sortedKey<N>(a);
    const std::array<int, N> y = sortedKey<N>(b);
    for (int i = 0; i < N; ++i) {
        if (x[i] < y[i]) return -1;
        if (x[i] > y[i]) return 1;
    }
    return 0;
}

inline int compareScalar(int a, int b) { return a < b ? -1 : (a > b ? 1 : 0); }
}  // namespace detail

// Comparators on int keys: -1, 0 or 1 like a qsort comparator. Vertex numbers are
// compared as sets (sorted copies, lexicographic); the *Faces forms then compare a
// tie-break integer (the material in the view surface).
inline int compareInts(const int* a, const int* b) { return detail::compareScalar(*a, *b); }
inline int compareEdges(const int* a, const int* b) { return detail::compareSets<2>(a, b); }
inline int compareTriangles(const int* a, const int* b) { return detail::compareSets<3>(a, b); }
inline int compareQuads(const int* a, const int* b) { return detail::compareSets<4>(a, b); }
inline int compareTriangleFaces(const int* a, const int* b)
{
    const int c = detail::compareSets<3>(a, b);
    return c != 0 ? c : detail::compareScalar(a[3], b[3]);
}
inline int compareQuadFaces(const int* a, const int* b)
{
    const int c = detail::compareSets<4>(a, b);
    return c != 0 ? c : detail::compareScalar(a[4], b[4]);
}

// qsort-style forms of the same comparators.
inline int compareInts(const void* a, const void* b) { return compareInts(static_cast<const int*>(a), static_cast<const int*>(b)); }
inline int compareEdges(const void* a, const void* b) { return compareEdges(static_cast<const int*>(a), static_cast<const int*>(b)); }
inline int compareTriangles(const void* a, const void* b) { return compareTriangles(static_cast<const int*>(a), static_cast<const int*>(b)); }
inline int compareQuads(const void* a, const void* b) { return compareQuads(static_cast<const int*>(a), static_cast<const int*>(b)); }
inline int compareTriangleFaces(const void* a, const void* b) { return compareTriangleFaces(static_cast<const int*>(a), static_cast<const int*>(b)); }
inline int compareQuadFaces(const void* a, const void* b) { return compareQuadFaces(static_cast<const int*>(a), static_cast<const int*>(b)); }

// Fixed-width int record whose leading ints are a key: sortable with std::sort.
template <std::size_t W>
using IntRecord = std::array<int, W>;

// Strict weak order over IntRecords (or raw int pointers) for std::sort, inlined:
// std::sort(v.begin(), v.end(), KeyLess<compareTriangles>()).
template <int (*Compare)(const int*, const int*)>
struct KeyLess {
    template <std::size_t W>
    bool operator()(const IntRecord<W>& a, const IntRecord<W>& b) const { return Compare(a.data(), b.data()) < 0; }
    bool operator()(const int* a, const int* b) const { return Compare(a, b) < 0; }
};

// x to the integer power n by recursive squaring (float version rounds each step).
float powIntF(float x, int n);
double powInt(double x, int n);

// The value in 0..m-1 congruent to a; m must be positive.
inline int modulo(int a, int m)
{
    assert(m > 0);
    a %= m;
    return a < 0 ? a + m : a;
}

// Area of the polygon ids[0..n-1] as the sum of its fan triangles (Heron); 0 below 3 vertices.
float polygonArea(const double* xyz, const int* ids, int n);
// |det(b-a, c-a, d-a)| / 6 for the corners ids[0..3].
float tetrahedronVolume(const double* xyz, const int* ids);

void vecSub(float a[3], const float b[3]);
void vecCross(float a[3], const float b[3]);
// Scales v to unit length; vectors shorter than 1e-10 stay unchanged.
void vecNormalize(float v[3]);
void triangleNormal(const float a[3], const float b[3], const float c[3], float out[3]);
void triangleNormalD(const double a[3], const double b[3], const double c[3], float out[3]);
// Plane nx x + ny y + nz z + d = 0 through three points, not normalised.
void planeFromPoints(const double p0[3], const double p1[3], const double p2[3], double out[4]);
float planeValue(const double point[3], const double plane[4]);
