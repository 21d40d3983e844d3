/*
 * Turns coordinates into text and a chosen path into an output name, and works out the sizes a
 * writer announces before its data. Number text is built in a caller's buffer, with the string
 * form a wrapper around it. The counts are summed zone by zone in 64 bits, meshes before grids.
 */
#include "files/writer_conventions.h"

#include "geometry/grid_class.h"
#include "geometry/mesh_class.h"
#include "model/model_class.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

namespace {
int copyText(const char* text, char* out)
{
    const size_t n = std::strlen(text);
    std::memcpy(out, text, n);
    return static_cast<int>(n);
}
}  // namespace

QString outputFileName(const QString& path, const char* extension)
{
    const qsizetype slash = path.lastIndexOf(u'/');
    const qsizetype dot = path.lastIndexOf(u'.');
    // With no dot, or one only in a folder name, as in "run.2/part", the path is kept whole.
    const QString stem = dot > slash ? path.left(dot) : path;
    return stem + QLatin1String(extension);
}

QString realToString(float value)
{
    char text[kRealTextSize];
    // The length must be passed, since formatReal writes no terminating zero.
    return QString::fromLatin1(text, formatReal(value, text));
}

int formatReal(float value, char* out)
{
    const double wide = value;
    if (std::isnan(wide)) return copyText("nan", out);
    if (wide == 0) return copyText("0.00000000e+00", out);  // without the sign of -0
    // Qt rounds a value lying exactly halfway between two 9-digit texts away from zero,
    // where to_chars rounds it to even: such a value is moved off the tie first.
    double rounded = wide;
    char ten[kRealTextSize];
    const char* tenEnd = std::to_chars(ten, ten + sizeof ten, wide, std::chars_format::scientific, 9).ptr;
    const char* exponent = std::find(static_cast<const char*>(ten), tenEnd, 'e');
    double back = 0;
    // A tenth digit of 5 that parses back is only a candidate: a nearby double can do the same, so
    // the exact digits decide.
    if (exponent[-1] == '5' && std::from_chars(ten, tenEnd, back).ec == std::errc() && back == wide) {
        char exact[160];  // every float has an exact decimal form of fewer digits than this
        const char* exactEnd = std::to_chars(exact, exact + sizeof exact, wide, std::chars_format::scientific, 120).ptr;
        const char* digits = exact + (exact[0] == '-');
        // Starts at the tenth decimal. For 2^-13, exactly 1.220703125e-04, only zeros follow, so
        // the nudge yields 1.22070313e-04 instead of 1.22070312e-04.
        if (std::all_of(digits + 11, std::find(digits, exactEnd, 'e'), [](char c) { return c == '0'; }))
            rounded = std::nextafter(wide, wide > 0 ? HUGE_VAL : -HUGE_VAL);
    }
    return static_cast<int>(std::to_chars(out, out + kRealTextSize, rounded, std::chars_format::scientific, 8).ptr - out);
}

long long faceLineCount(const ModelClass& model)
{
    long long total = 0;
    for (const MeshClass* mesh : model.meshes) {
        const auto count = [mesh](int kind) { return static_cast<long long>(std::max(mesh->cellCount[kind], 0)); };
        for (int t = 0; t <= KIND_MAX_POLYGON; ++t) total += count(t);
        // A face shared by two cells counts twice here, unlike in grids.
        total += 4 * count(KIND_TETRAHEDRON) + 5 * count(KIND_PYRAMID) + 5 * count(KIND_PRISM) +
                 6 * count(KIND_HEXAHEDRON);
    }
    for (const GridClass* grid : model.grids) total += gridFaceCount(*grid);
    return total;
}

long long modelVertexCount(const ModelClass& model)
{
    long long total = 0;
    for (const MeshClass* mesh : model.meshes) total += mesh->nVertices;
    for (const GridClass* grid : model.grids) total += grid->nVertices;
    return total;
}

long long gridFaceCount(const GridClass& grid)
{
    const long long i = std::max(grid.I, 0), j = std::max(grid.J, 0), k = std::max(grid.K, 0);
    const long long i1 = std::max(i - 1, 0LL), j1 = std::max(j - 1, 0LL), k1 = std::max(k - 1, 0LL);
    // One term per face direction: 3 x 2 x 2 vertices give 4 + 4 + 3 = 11.
    return i1 * j1 * k + i1 * j * k1 + i * j1 * k1;
}

long long gridCellCount(const GridClass& grid)
{
    // Without this, two negative factors could multiply to a positive count.
    if (grid.I < 2 || grid.J < 2 || grid.K < 2) return 0;
    return (static_cast<long long>(grid.I) - 1) * (grid.J - 1) * (grid.K - 1);
}
