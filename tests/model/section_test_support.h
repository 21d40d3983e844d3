/*
 * Builds small grid models with known spacing and measures the surfaces cut from them. gridModel()
 * turns a grid into a prepared model; polygonsOf() reads the resulting surface zones back as loose
 * corner lists, which area() and weld() then take. clippedPlaneArea() works from a plane and a box
 * alone, so it can serve as a reference for a measured area. Welding compares coordinates exactly,
 * so it shows whether neighbouring polygons share the very same points.
 */
#pragma once
// Models of grid zones for the section and isosurface tests, and the measures the tests take
// of the polygon zones they build: areas, welding, clipped reference areas.
#include "geometry/array_buffer.h"
#include "geometry/grid_class.h"
#include "geometry/grid_test_support.h"
#include "geometry/mesh_class.h"
#include "model/model_class.h"

#include <QLoggingCategory>
#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <vector>

using Vec3 = std::array<double, 3>;

// n counts points, not intervals: steps(3, 0.5) gives 0, 0.5 and 1. Multiplying instead of adding
// up keeps rounding errors from accumulating.
inline std::vector<double> steps(int n, double h, double origin = 0.0)
{
    std::vector<double> v(n);
    for (int i = 0; i < n; ++i) v[i] = origin + i * h;
    return v;
}

inline std::unique_ptr<GridClass> cubeGrid(int n, double h, double origin = 0.0)
{
    return makeGrid(steps(n, h, origin), steps(n, h, origin), steps(n, h, origin));
}

// A model of one grid zone, optionally with vertex function "f" = f(p).
inline std::unique_ptr<ModelClass> gridModel(std::unique_ptr<GridClass> z,
                                             const std::function<double(const double*)>& f = nullptr)
{
    auto m = std::make_unique<ModelClass>();
    // The function must be added while z still holds the grid; release() below leaves z null.
    // Preparation comes last, when zone and names are in place.
    if (f) {
        addVertexFunction(*z, f);
        m->nodeFunctionNames << "f";
        m->functionKind = 1;
    }
    m->name = "a";
    m->fileName = "a.vtk";
    m->grids.append(z.release());
    m->prepareData();
    return m;
}

// The polygons of a surface zone (triangles, then quadrilaterals) as point lists.
inline std::vector<std::vector<Vec3>> polygonsOf(const MeshClass& z)
{
    std::vector<std::vector<Vec3>> out;
    // The kind is also the number of corners per cell, so cell c starts at entry kind * c:
    // quadrilateral 2 at entry 8. Cells of other kinds are passed over.
    for (int kind : {3, 4}) {
        for (int c = 0; c < z.cellCount[kind]; ++c) {
            std::vector<Vec3> poly;
            for (int q = 0; q < kind; ++q) {
                const double* p = z.xyz + 3 * z.cells[kind][kind * c + q];
                poly.push_back({p[0], p[1], p[2]});
            }
            out.push_back(poly);
        }
    }
    return out;
}

inline std::vector<std::vector<Vec3>> polygonsOf(const ModelClass& m)
{
    std::vector<std::vector<Vec3>> out;
    for (const MeshClass* z : m.meshes) {
        auto p = polygonsOf(*z);
        out.insert(out.end(), p.begin(), p.end());
    }
    return out;
}

// Newell's normal: twice the vector area.
inline Vec3 newell(const std::vector<Vec3>& poly, const Vec3& origin = {0, 0, 0})
{
    // Moving the origin does not change the exact result for a closed loop, but it keeps the
    // products small when a polygon lies far from zero. A unit square in the xy plane,
    // counterclockwise, gives (0, 0, 2).
    Vec3 n{0, 0, 0};
    for (std::size_t q = 0; q < poly.size(); ++q) {
        Vec3 a = poly[q], b = poly[(q + 1) % poly.size()];
        for (int c = 0; c < 3; ++c) {
            a[c] -= origin[c];
            b[c] -= origin[c];
        }
        n[0] += (a[1] - b[1]) * (a[2] + b[2]);
        n[1] += (a[2] - b[2]) * (a[0] + b[0]);
        n[2] += (a[0] - b[0]) * (a[1] + b[1]);
    }
    return n;
}

inline double norm(const Vec3& v) { return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]); }

// Adds unsigned areas, so polygons of opposite winding do not cancel and overlapping ones count
// twice.
inline double area(const std::vector<std::vector<Vec3>>& polys, const Vec3& origin = {0, 0, 0})
{
    double sum = 0;
    for (const auto& p : polys) sum += 0.5 * norm(newell(p, origin));
    return sum;
}

inline double dot(const Vec3& a, const Vec3& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

inline Vec3 sub(const Vec3& a, const Vec3& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }

inline Vec3 cross3(const Vec3& a, const Vec3& b) { return cross(a, b); }

// Area of the plane (p - point).n = 0 inside the box lo..hi: a large square in the plane
// clipped by the box's six half-spaces.
inline double clippedPlaneArea(const Vec3& point, const Vec3& normal, const Vec3& lo, const Vec3& hi)
{
    // The normal may have any length except zero, which would divide by zero.
    const double len = norm(normal);
    const Vec3 n{normal[0] / len, normal[1] / len, normal[2] / len};
    // The helper must not be nearly parallel to n, or the cross product would almost vanish. Once
    // |n[0]| reaches 0.9, |n[1]| is at most about 0.44, so the y axis will do.
    const Vec3 helper = std::fabs(n[0]) < 0.9 ? Vec3{1, 0, 0} : Vec3{0, 1, 0};
    Vec3 u = cross3(n, helper);
    const double ul = norm(u);
    for (double& c : u) c /= ul;
    const Vec3 w = cross3(n, u);
    // Half the side of the square. It must reach past the box all round, or the area would come
    // out too small; for the unit cube and its centre it is about 3598.
    const double big = 1e3 * (norm(sub(hi, lo)) + norm(point) + 1);
    std::vector<Vec3> poly;
    // Neighbouring corners differ in one sign only, so the outline does not cross itself.
    for (auto [su, sw] : {std::pair{-1, -1}, {1, -1}, {1, 1}, {-1, 1}})
        poly.push_back({point[0] + big * (su * u[0] + sw * w[0]), point[1] + big * (su * u[1] + sw * w[1]),
                        point[2] + big * (su * u[2] + sw * w[2])});
    for (int axis = 0; axis < 3; ++axis) {
        for (int side = 0; side < 2; ++side) {
            // Keep s(p) >= 0: p[axis] - lo[axis] >= 0, or hi[axis] - p[axis] >= 0.
            auto s = [&](const Vec3& p) { return side == 0 ? p[axis] - lo[axis] : hi[axis] - p[axis]; };
            std::vector<Vec3> kept;
            for (std::size_t q = 0; q < poly.size(); ++q) {
                const Vec3& a = poly[q];
                const Vec3& b = poly[(q + 1) % poly.size()];
                const double sa = s(a), sb = s(b);
                if (sa >= 0) kept.push_back(a);
                // The edge crosses the limit. One value is negative and the other is not, so sa -
                // sb cannot be zero; sa = 1 and sb = -3 give t = 0.25. A corner exactly on the
                // limit may be stored twice, which adds no area.
                if ((sa < 0) != (sb < 0)) {
                    const double t = sa / (sa - sb);
                    kept.push_back({a[0] + t * (b[0] - a[0]), a[1] + t * (b[1] - a[1]), a[2] + t * (b[2] - a[2])});
                }
            }
            poly = kept;
            if (poly.empty()) return 0.0;
        }
    }
    return 0.5 * norm(newell(poly, lo));
}

// For a closed surface each edge belongs to two faces; a cube of six squares has 8 - 12 + 6 = 2.
// With no faces, everyEdgeTwice stays true.
struct Welded {
    std::size_t vertices = 0, edges = 0, faces = 0;
    bool everyEdgeTwice = true;
    long long euler() const { return static_cast<long long>(vertices) - edges + faces; }
};

// Welds points with identical bits; polygons with fewer than 3 distinct points are dropped.
inline Welded weld(const std::vector<std::vector<Vec3>>& polys)
{
    std::map<Vec3, int> ids;
    std::map<std::pair<int, int>, int> edgeUse;
    Welded w;
    for (const auto& p : polys) {
        std::vector<int> v;
        for (const Vec3& q : p) {
            // A known point keeps its number, a new one gets the next. There is no tolerance:
            // corners that differ by one rounding step stay separate and show up as unmatched
            // edges.
            const int id = ids.emplace(q, static_cast<int>(ids.size())).first->second;
            // Drops repeats in a row, so corners 4, 4, 7, 9 become the triangle 4, 7, 9 and no
            // edge joins a vertex to itself.
            if (v.empty() || v.back() != id) v.push_back(id);
        }
        while (v.size() > 1 && v.back() == v.front()) v.pop_back();
        if (v.size() < 3) continue;
        ++w.faces;
        for (std::size_t q = 0; q < v.size(); ++q) {
            const int a = v[q], b = v[(q + 1) % v.size()];
            ++edgeUse[{std::min(a, b), std::max(a, b)}];
        }
    }
    // Vertices are counted from the edges, not from ids, which also holds points of dropped
    // polygons.
    std::map<int, bool> used;
    for (const auto& [e, n] : edgeUse) {
        used[e.first] = used[e.second] = true;
        if (n != 2) w.everyEdgeTwice = false;
    }
    w.vertices = used.size();
    w.edges = edgeUse.size();
    return w;
}

// Quiets the per-cell debug lines of the larger cases.
struct QuietDebugLog {
    // Filter rules apply to the whole process, so keep this object in a named variable for as long
    // as the quiet is wanted.
    QuietDebugLog() { QLoggingCategory::setFilterRules("default.debug=false"); }
    ~QuietDebugLog() { QLoggingCategory::setFilterRules(""); }
};
