/*
 * Streams the jittered surface to a text OFF file: counts first, then vertices, then 0-based
 * triangles; a failed open returns zero counts.
 */
#include "off_generator.h"

#include "surface.h"

#include <cstdio>
#include <memory>

GeneratedCounts writeOffSurface(const std::string& path, long long triangles)
{
    const JitteredSurface surface(triangles);
    GeneratedCounts counts{surface.vertices(), surface.triangles()};
    std::unique_ptr<FILE, int (*)(FILE*)> out(std::fopen(path.c_str(), "w"), &std::fclose);
    if (!out) return {};
    std::fprintf(out.get(), "OFF\n%lld %lld 0\n", counts.vertices, counts.faces);
    // Nine significant digits let a correctly rounding reader recover each float exactly.
    surface.forEachVertex([&](float x, float y, float z) { std::fprintf(out.get(), "%.8e %.8e %.8e\n", x, y, z); });
    surface.forEachTriangle([&](long long a, long long b, long long c) { std::fprintf(out.get(), "3 %lld %lld %lld \n", a, b, c); });
    return counts;
}
