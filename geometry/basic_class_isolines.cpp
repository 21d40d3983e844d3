#include "geometry/basic_class.h"

#include "geometry/array_buffer.h"
#include "geometry/color_helpers.h"

#include <QDebug>
#include <QFile>
#include <QTextStream>
#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

namespace {
// Corner positions and texture coordinates of one view triangle, as doubles.
struct Corners {
    double p[3][3];
    double t[3];
};

// False when a texture coordinate is not finite: such a triangle has no isolines.
bool loadCorners(const float* triangles, const float* coords, int t, Corners& c)
{
    for (int k = 0; k < 3; ++k) {
        c.t[k] = coords[3 * t + k];
        if (!std::isfinite(c.t[k])) return false;
        for (int a = 0; a < 3; ++a) c.p[k][a] = triangles[9 * t + 3 * k + a];
    }
    return true;
}

// The point of edge a-b where the interpolated coordinate is level; corner a when flat.
void pointAtLevel(const Corners& c, int a, int b, double level, float* out)
{
    const double da = level - c.t[a];
    const double db = level - c.t[b];
    for (int x = 0; x < 3; ++x)
        out[x] = static_cast<float>(da == db ? c.p[a][x] : (c.p[a][x] * db - c.p[b][x] * da) / (db - da));
}

// Levels L with sMin < L <= sMax and 1 <= L <= n, as first and count.
int bandLevels(double sMin, double sMax, int n, int* first)
{
    const double lo = std::max(1.0, std::floor(sMin) + 1.0);
    const double hi = std::min(static_cast<double>(n), std::floor(sMax));
    if (!(hi >= lo)) return 0;
    *first = static_cast<int>(lo);
    return static_cast<int>(hi - lo) + 1;
}

// Band-boundary colours by x = (n - L) mod levels: the mean of the two table hues that
// level L separates. They repeat every levels levels, so there are at most min(n, levels).
std::vector<unsigned char> bandColours(int n, int levels, float value, float alpha)
{
    const int distinct = std::min(n, levels);
    std::vector<unsigned char> table(4 * static_cast<std::size_t>(distinct));
    const float step = 240.0f / (levels - 1);
    for (int x = 0; x < distinct; ++x) {
        float a[3], b[3];
        hsvToRgb(x * step, value, 1.0f, &a[0], &a[1], &a[2]);
        hsvToRgb((x - 1) * step, value, 1.0f, &b[0], &b[1], &b[2]);
        for (int k = 0; k < 3; ++k) table[4 * x + k] = static_cast<unsigned char>((a[k] + b[k]) * 0.5f * 255);
        table[4 * x + 3] = static_cast<unsigned char>(static_cast<int>(alpha));
    }
    return table;
}

bool brackets(double a, double b, double level)
{
    return (a <= level && level <= b) || (b <= level && level <= a);
}

double distance2(const float* a, const float* b)
{
    double d = 0.0;
    for (int k = 0; k < 3; ++k) d += (double(a[k]) - b[k]) * (double(a[k]) - b[k]);
    return d;
}

// Drops the old coloured lines; false when there is nothing to build new ones from.
bool dropColorLines(BasicClass& z)
{
    z.viewArraysChanged(BasicClass::BUFFER_COLOR_LINES);
    releaseArray(z.colorLinePoints);
    releaseArray(z.colorLineRGBA);
    z.nColorLinePoints = 0;
    return z.texCoords != nullptr;
}

// Zeroed coloured-line buffers of count points; both or neither.
void allocateColorLines(BasicClass& z, int count)
{
    std::unique_ptr<float[]> points(allocArray<float>(3LL * count));
    z.colorLineRGBA = allocArray<unsigned char>(4LL * count);
    z.colorLinePoints = points.release();
    z.nColorLinePoints = count;
}

void writeOff(const float* points, int nPoints)
{
    QFile file(QStringLiteral("iso.off"));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) {
        qDebug() << "generateLines: cannot write iso.off:" << file.errorString();
        return;
    }
    QTextStream out(&file);
    out << "OFF\n" << nPoints << ' ' << nPoints / 2 << " 0\n";
    for (int i = 0; i < nPoints; ++i)
        out << points[3 * i] << ' ' << points[3 * i + 1] << ' ' << points[3 * i + 2] << '\n';
    for (int i = 0; i < nPoints; i += 2) out << "3 " << i << ' ' << i << ' ' << i + 1 << '\n';
}
}  // namespace

void BasicClass::sortThreeIndices(int out[3], const double values[3])
{
    int lo = 0, hi = 0;
    for (int k = 1; k < 3; ++k) {
        if (values[k] < values[lo]) lo = k;
        if (values[k] > values[hi]) hi = k;
    }
    if (lo == hi) {  // all three equal
        out[0] = 0;
        out[1] = 1;
        out[2] = 2;
        return;
    }
    out[0] = lo;
    out[1] = 3 - lo - hi;
    out[2] = hi;
}

double BasicClass::minOfDoubles(const double* values, int count)
{
    double m = values[0];
    for (int i = 1; i < count; ++i)
        if (values[i] < m) m = values[i];
    return m;
}

double BasicClass::maxOfDoubles(const double* values, int count)
{
    double m = values[0];
    for (int i = 1; i < count; ++i)
        if (values[i] > m) m = values[i];
    return m;
}

void BasicClass::generateLines(int size, int levels, float alpha, float value)
{
    if (nViewVertices == 0 || !dropColorLines(*this) || size < 1) return;
    const int n = size;
    if (levels < 2) levels = 2;  // fewer levels would never end the reduction or divide by zero
    const int nTriangles = nViewVertices / 3;
    try {
        long long segments = 0;
        Corners c;
        for (int t = 0; t < nTriangles; ++t) {
            if (!loadCorners(viewTriangles, texCoords, t, c)) continue;
            int order[3], first;
            sortThreeIndices(order, c.t);
            segments += bandLevels(c.t[order[0]] * n, c.t[order[2]] * n, n, &first);
        }
        if (2 * segments > std::numeric_limits<int>::max()) throw ERR_NO_MEMORY;
        const int count = static_cast<int>(2 * segments);
        qDebug() << "generateLines, width =" << n << count;
        const std::vector<unsigned char> table = bandColours(n, levels, value, alpha);  // <= size entries
        allocateColorLines(*this, count);
        float* points = colorLinePoints;
        unsigned char* colours = colorLineRGBA;

        for (int t = 0; t < nTriangles; ++t) {
            if (!loadCorners(viewTriangles, texCoords, t, c)) continue;
            int order[3], first;
            sortThreeIndices(order, c.t);
            const int lo = order[0], mid = order[1], hi = order[2];
            const int m = bandLevels(c.t[lo] * n, c.t[hi] * n, n, &first);
            const double sMid = c.t[mid] * n;
            for (int L = first; L < first + m; ++L) {
                const double level = static_cast<double>(L) / n;
                pointAtLevel(c, lo, hi, level, points);
                if (L <= sMid)
                    pointAtLevel(c, lo, mid, level, points + 3);
                else
                    pointAtLevel(c, mid, hi, level, points + 3);
                const unsigned char* colour = &table[4 * static_cast<std::size_t>((n - L) % levels)];
                std::copy(colour, colour + 4, colours);
                std::copy(colour, colour + 4, colours + 4);
                points += 6;
                colours += 8;
            }
        }
    } catch (...) {
        qDebug() << "Error in function: generateLines";
    }
}

void BasicClass::generateLines(double level)
{
    if (nViewVertices == 0 || !dropColorLines(*this)) return;
    const int nTriangles = nViewVertices / 3;
    try {
        // A triangle is crossed when level lies within its values (non-finite ones never are).
        auto crossed = [&](const Corners& c) {
            return minOfDoubles(c.t, 3) <= level && maxOfDoubles(c.t, 3) >= level;
        };
        Corners c;
        int count = 0;
        for (int t = 0; t < nTriangles; ++t)
            if (loadCorners(viewTriangles, texCoords, t, c) && crossed(c)) ++count;
        qDebug() << "generateLines, func =" << level << ", count =" << count;
        allocateColorLines(*this, 2 * count);

        // Edges by tag: P-Q, R-Q, P-R.
        static const int kEdges[3][2] = {{0, 1}, {2, 1}, {0, 2}};
        float* out = colorLinePoints;
        for (int t = 0; t < nTriangles; ++t) {
            if (!loadCorners(viewTriangles, texCoords, t, c) || !crossed(c)) continue;
            float found[3][3];
            int tags[3];
            int nFound = 0;
            for (int e = 0; e < 3; ++e) {
                const int a = kEdges[e][0], b = kEdges[e][1];
                if (!brackets(c.t[a], c.t[b], level)) continue;
                pointAtLevel(c, a, b, level, found[nFound]);
                tags[nFound++] = e;
            }
            // Through a corner or flat, two of three points coincide: when the first two are
            // the closer pair, the third takes the second's place.
            if (nFound == 3 && distance2(found[0], found[1]) < distance2(found[2], found[1])) {
                std::copy(found[2], found[2] + 3, found[1]);
                tags[1] = tags[2];
            }
            // Orient the segment by the corner holding the smallest value.
            int k = 0;
            for (int j = 1; j < 3; ++j)
                if (c.t[j] < c.t[k]) k = j;
            const bool forward = (tags[0] == k && (tags[1] == (k + 2) % 3 || tags[1] == (k + 1) % 3)) ||
                                 (tags[0] == (k + 1) % 3 && tags[1] == (k + 2) % 3);
            const float* first = forward ? found[0] : found[1];
            const float* second = forward ? found[1] : found[0];
            std::copy(first, first + 3, out);
            std::copy(second, second + 3, out + 3);
            out += 6;
        }
        // Black, with alpha 1: drawn in isolinesColor or, with own colours, black.
        for (int i = 0; i < nColorLinePoints; ++i) colorLineRGBA[4 * i + 3] = 1;
        writeOff(colorLinePoints, nColorLinePoints);
    } catch (...) {
        qDebug() << "Error in function: generateLines";
    }
}
