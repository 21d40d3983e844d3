/*
 * Writes one generated surface as PLY, OBJ, STL or Amira, and a separately computed hexahedral
 * block as StarCD. Each surface writer builds a JitteredSurface, whose counts are known before any
 * vertex is produced, so headers come first and the vertex and triangle passes stream straight to
 * the file. The generator is reseeded on every vertex pass, which makes repeated passes agree. A
 * file that fails to open yields zero counts.
 */
#include "format_generators.h"

#include "surface.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace {
using File = std::unique_ptr<FILE, int (*)(FILE*)>;

// A null FILE* is fine here, since unique_ptr skips its deleter for null; callers test the result.
File open(const std::string& path, const char* mode) { return File(std::fopen(path.c_str(), mode), &std::fclose); }

// STL repeats corner coordinates in every facet, but the surface hands out vertices only in order,
// so they are kept flat: vertex v occupies 3v to 3v + 2.
std::vector<float> surfaceCoordinates(const JitteredSurface& surface)
{
    std::vector<float> xyz;
    xyz.reserve(static_cast<size_t>(3 * surface.vertices()));
    surface.forEachVertex([&](float x, float y, float z) { xyz.insert(xyz.end(), {x, y, z}); });
    return xyz;
}

// Shifting rather than copying memory fixes the byte order on any host: 0x01020304 goes out as 01
// 02 03 04.
void putBigEndian(FILE* out, uint32_t word)
{
    const unsigned char bytes[4] = {static_cast<unsigned char>(word >> 24), static_cast<unsigned char>(word >> 16),
                                    static_cast<unsigned char>(word >> 8), static_cast<unsigned char>(word)};
    std::fwrite(bytes, 1, 4, out);
}

// Copying the bytes avoids the undefined behaviour of reading a float through an integer pointer.
uint32_t bitsOf(float value)
{
    uint32_t bits;
    std::memcpy(&bits, &value, 4);
    return bits;
}
}  // namespace

GeneratedCounts writePlySurface(const std::string& path, long long triangles)
{
    // The size is rounded to a full grid: a request for 1000 gives 23 x 23 = 529 vertices and 2 *
    // 22 * 22 = 968 triangles, and those are the counts returned.
    const JitteredSurface surface(triangles);
    File out = open(path, "w");
    if (!out) return {};
    std::fprintf(out.get(),
                 "ply\nformat ascii 1.0\ncomment generated for the bench\nelement vertex %lld\nproperty float x\n"
                 "property float y\nproperty float z\nelement face %lld\nproperty list uchar int vertex_indices\nend_header\n",
                 surface.vertices(), surface.triangles());
    surface.forEachVertex([&](float x, float y, float z) { std::fprintf(out.get(), "%.7g %.7g %.7g\n", x, y, z); });
    // The leading 3 is the list length; PLY indices start at 0, so the surface's numbers go out
    // unchanged.
    surface.forEachTriangle([&](long long a, long long b, long long c) { std::fprintf(out.get(), "3 %lld %lld %lld\n", a, b, c); });
    return {surface.vertices(), surface.triangles()};
}

GeneratedCounts writeObjSurface(const std::string& path, long long triangles, bool fullReferences)
{
    const JitteredSurface surface(triangles);
    File out = open(path, "w");
    if (!out) return {};
    std::fprintf(out.get(), "# generated for the bench\no surface\n");
    // One vt and one vn follow each v, so all three record kinds share their numbering and a face
    // can repeat one number per corner.
    surface.forEachVertex([&](float x, float y, float z) {
        std::fprintf(out.get(), "v %.7g %.7g %.7g\n", x, y, z);
        if (fullReferences) std::fprintf(out.get(), "vt %.5g %.5g\nvn 0 0 1\n", x * 0.01, y * 0.01);
    });
    // OBJ counts from 1, hence the + 1 on each corner.
    surface.forEachTriangle([&](long long a, long long b, long long c) {
        if (fullReferences)
            std::fprintf(out.get(), "f %lld/%lld/%lld %lld/%lld/%lld %lld/%lld/%lld\n", a + 1, a + 1, a + 1, b + 1, b + 1, b + 1,
                         c + 1, c + 1, c + 1);
        else
            std::fprintf(out.get(), "f %lld %lld %lld\n", a + 1, b + 1, c + 1);
    });
    return {surface.vertices(), surface.triangles()};
}

GeneratedCounts writeTextStlSurface(const std::string& path, long long triangles)
{
    const JitteredSurface surface(triangles);
    const std::vector<float> xyz = surfaceCoordinates(surface);
    File out = open(path, "w");
    if (!out) return {};
    std::fprintf(out.get(), "solid surface\n");
    surface.forEachTriangle([&](long long a, long long b, long long c) {
        std::fprintf(out.get(), "  facet normal 0 0 1\n    outer loop\n");
        for (long long v : {a, b, c})
            std::fprintf(out.get(), "      vertex %.7e %.7e %.7e\n", xyz[3 * v], xyz[3 * v + 1], xyz[3 * v + 2]);
        std::fprintf(out.get(), "    endloop\n  endfacet\n");
    });
    std::fprintf(out.get(), "endsolid surface\n");
    // No corner is shared between facets, so 968 triangles count as 2904 vertices.
    return {3 * surface.triangles(), surface.triangles()};
}

GeneratedCounts writeBinaryStlSurface(const std::string& path, long long triangles)
{
    const JitteredSurface surface(triangles);
    const std::vector<float> xyz = surfaceCoordinates(surface);
    File out = open(path, "wb");
    if (!out) return {};
    // The rest of the array is zero-filled, so the fixed 80-byte header has no stray bytes.
    char header[80] = "binary STL generated for the bench";
    std::fwrite(header, 1, 80, out.get());
    const uint32_t count = static_cast<uint32_t>(surface.triangles());
    std::fwrite(&count, 4, 1, out.get());  // the platform is little-endian, as the format
    surface.forEachTriangle([&](long long a, long long b, long long c) {
        // Normal first, then three corners from index 3: 48 bytes. The two attribute bytes are
        // written separately, because a struct holding both would be padded beyond the format's 50
        // bytes a facet.
        float facet[12] = {0, 0, 1};
        int k = 3;
        for (long long v : {a, b, c})
            for (int d = 0; d < 3; ++d) facet[k++] = xyz[3 * v + d];
        std::fwrite(facet, 4, 12, out.get());
        std::fwrite("\0\0", 1, 2, out.get());
    });
    return {3 * surface.triangles(), surface.triangles()};
}

GeneratedCounts writeStarCdBlock(const std::string& path, long long hexahedra)
{
    // The cube root is truncated: 1200 gives n = 10, so 1000 cells on 11 * 11 * 11 = 1331
    // vertices.
    const long long n = std::max(1LL, static_cast<long long>(std::cbrt(static_cast<double>(hexahedra))));  // cells an edge
    const long long side = n + 1;
    File vertices = open(path, "w");
    // The last four characters of path are replaced, so block.vrt is paired with block.cel; path
    // must end in a four-character extension.
    File cells = open(path.substr(0, path.size() - 4) + ".cel", "w");
    if (!vertices || !cells) return {};
    long long number = 0;
    // i runs fastest and k slowest; at() below relies on this order to find a vertex number.
    for (long long k = 0; k < side; ++k)
        for (long long j = 0; j < side; ++j)
            for (long long i = 0; i < side; ++i)
                std::fprintf(vertices.get(), "  %lld  %.6g  %.6g  %.6g\n", ++number, i * 0.1, j * 0.1 + 0.05 * std::sin(i * 0.3), k * 0.1);
    // Numbers start at 1: with side 11, at(2, 1, 0) is 1 + 2 + 11 = 14.
    const auto at = [side](long long i, long long j, long long k) { return 1 + i + side * (j + side * k); };
    long long cell = 0;
    // Each cell lists the four corners of its lower k face in circuit order, then the matching
    // four above.
    for (long long k = 0; k < n; ++k)
        for (long long j = 0; j < n; ++j)
            for (long long i = 0; i < n; ++i)
                std::fprintf(cells.get(), "  %lld  %lld  %lld  %lld  %lld  %lld  %lld  %lld  %lld  7\t1\t1\n", ++cell, at(i, j, k),
                             at(i + 1, j, k), at(i + 1, j + 1, k), at(i, j + 1, k), at(i, j, k + 1), at(i + 1, j, k + 1),
                             at(i + 1, j + 1, k + 1), at(i, j + 1, k + 1));
    return {side * side * side, n * n * n};
}

GeneratedCounts writeAmiraSurface(const std::string& path, long long triangles)
{
    const JitteredSurface surface(triangles);
    File out = open(path, "wb");
    if (!out) return {};
    std::fprintf(out.get(), "# HyperSurface 0.1 BINARY\n\nParameters {\n    Materials {\n        Exterior { Id 1 }\n"
                            "        Inside { Id 2 }\n    }\n}\n\nVertices %lld\n", surface.vertices());
    surface.forEachVertex([&](float x, float y, float z) {
        for (float c : {x, y, z}) putBigEndian(out.get(), bitsOf(c));
    });
    const int kPatches = 4;
    const long long total = surface.triangles();
    std::fprintf(out.get(), "NBranchingPoints 0\nNVerticesOnCurves 0\nBoundaryCurves 0\nPatches %d\n", kPatches);
    long long written = 0, patch = 0;
    surface.forEachTriangle([&](long long a, long long b, long long c) {
        // Integer boundaries spread the remainder: 50 triangles start patches at 0, 12, 25 and 37,
        // with sizes 12, 13, 12 and 13. The size has to be known here because it precedes the
        // patch's triangles.
        if (written == patch * total / kPatches) {
            const long long size = (patch + 1) * total / kPatches - written;
            std::fprintf(out.get(), "%s{\nInnerRegion Inside\nOuterRegion Exterior\nBoundaryID 0\nBranchingPoints 0\n\nTriangles %lld\n",
                         patch > 0 ? "}\n" : "", size);
            ++patch;
        }
        // Vertex numbers are 1-based and big-endian, like the coordinate words.
        for (long long v : {a, b, c}) putBigEndian(out.get(), static_cast<uint32_t>(v + 1));
        ++written;
    });
    // Each later patch header closes the patch before it, so only the last needs closing here.
    std::fprintf(out.get(), "}\n");
    return {surface.vertices(), total};
}
