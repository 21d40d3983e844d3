#include "model/model_class.h"

#include "geometry/array_buffer.h"
#include "geometry/mesh_class.h"

#include <QDebug>

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <new>
#include <string_view>
#include <vector>

namespace {
constexpr int kMaxDigits = 16;  // 17 significant digits tell every double apart
constexpr int kNumberCapacity = 32;

// The key of a vertex: its three coordinate texts, one after the other.
struct VertexKey {
    char text[3 * kNumberCapacity];
    int length = 0;

    void build(const double* p, int digits)
    {
        length = 0;
        for (int a = 0; a < 3; ++a) length += ModelClass::spliceKeyText(p[a], digits, text + length);
    }
    std::string_view view() const { return std::string_view(text, static_cast<size_t>(length)); }
};

// New numbers of the vertices of a zone, the first vertex of each key surviving. Keys go
// into an open-addressed hash table that holds, per key, the new number of its first
// vertex; equal hashes are confirmed by rebuilding that vertex's key.
struct SpliceNumbering {
    std::vector<int> newNumber;  // per old vertex
    std::vector<int> survivors;  // old number of each new vertex

    void build(const double* xyz, int n, int digits)
    {
        struct Slot {
            unsigned int tag;
            int vertex;  // new number, -1 while empty
        };
        size_t capacity = 1;
        while (capacity < 2 * static_cast<size_t>(n)) capacity *= 2;
        std::vector<Slot> table(capacity, Slot{0, -1});
        const size_t mask = capacity - 1;
        newNumber.assign(static_cast<size_t>(n), -1);
        survivors.clear();
        const std::hash<std::string_view> hasher;
        VertexKey key, other;
        for (int v = 0; v < n; ++v) {
            key.build(xyz + 3LL * v, digits);
            const size_t h = hasher(key.view());
            const auto tag = static_cast<unsigned int>(h >> 32) ^ static_cast<unsigned int>(h);
            for (size_t i = h & mask;; i = (i + 1) & mask) {
                Slot& slot = table[i];
                if (slot.vertex < 0) {
                    slot = Slot{tag, static_cast<int>(survivors.size())};
                    newNumber[v] = slot.vertex;
                    survivors.push_back(v);
                    break;
                }
                if (slot.tag != tag) continue;
                other.build(xyz + 3LL * survivors[slot.vertex], digits);
                if (other.view() == key.view()) {
                    newNumber[v] = slot.vertex;
                    break;
                }
            }
        }
    }
};

// Per-vertex values of the survivors only, stride values a vertex.
template <typename T>
T* compacted(const T* values, int stride, const std::vector<int>& survivors)
{
    T* out = allocArray<T>(static_cast<long long>(stride) * survivors.size());
    for (size_t i = 0; i < survivors.size(); ++i)
        std::copy(values + static_cast<long long>(stride) * survivors[i],
                  values + static_cast<long long>(stride) * (survivors[i] + 1), out + stride * i);
    return out;
}

// Merges the zone's vertices of equal keys; true when the zone changed.
bool spliceZone(MeshClass& z, int digits)
{
    if (z.nVertices <= 0 || !z.xyz) return false;
    SpliceNumbering numbering;
    numbering.build(z.xyz, z.nVertices, digits);
    const int kept = static_cast<int>(numbering.survivors.size());
    if (kept == z.nVertices) return false;

    // Every new array first, so that running out of memory leaves the zone as it was.
    std::unique_ptr<double[]> xyz(compacted(z.xyz, 3, numbering.survivors));
    std::vector<std::unique_ptr<double[]>> funcs;
    for (int f = 0; f < z.nVertexFuncs && z.vertexFuncs; ++f)
        funcs.emplace_back(z.vertexFuncs[f] ? compacted(z.vertexFuncs[f], 1, numbering.survivors) : nullptr);
    std::unique_ptr<float[]> colors(z.vertexColors ? compacted(z.vertexColors, z.colorComponents, numbering.survivors) : nullptr);

    const int old = z.nVertices;
    for (int t = 0; t < KIND_COUNT; ++t) {
        if (z.cellCount[t] <= 0 || !z.cells || !z.cells[t]) continue;
        int* corners = z.cells[t];
        const long long n = static_cast<long long>(z.cellCount[t]) * nodesOfKind(t);
        for (long long c = 0; c < n; ++c)
            if (corners[c] >= 0 && corners[c] < old) corners[c] = numbering.newNumber[corners[c]];
    }
    releaseArray(z.xyz);
    z.xyz = xyz.release();
    z.nVertices = kept;
    for (size_t f = 0; f < funcs.size(); ++f) {
        releaseArray(z.vertexFuncs[f]);
        z.vertexFuncs[f] = funcs[f].release();
    }
    if (colors) {
        releaseArray(z.vertexColors);
        z.vertexColors = colors.release();
    }

    releaseArray(z.vertexMarks);
    // The surfaces and view points name old numbers; a failed preparation of an earlier zone
    // would otherwise leave them for the next refresh.
    z.releaseVertexViews();
    // Border edges are drawn straight from xyz: the old pairs would point past it.
    if (z.borderEdges) {
        int scratchVertices = 0;
        z.constructBorderEdges(&scratchVertices, false);
    }
    return true;
}
}  // namespace

int ModelClass::spliceDigits(double eps)
{
    int digits = 0;
    while (eps < 1.0 && digits < kMaxDigits) {
        eps *= 10.0;
        ++digits;
    }
    return digits;
}

namespace {
int decimalDigits(unsigned long long n)
{
    int count = 1;
    while (n >= 10) {
        n /= 10;
        ++count;
    }
    return count;
}

// Whether the exact decimal value of a finite, non-zero x has exactly `significant`
// significant digits, the last of them a 5: a tie when rounding to one digit fewer.
bool isDecimalTie(double x, int significant)
{
    // x = m * 2^q with m odd.
    int e = 0;
    const double f = std::frexp(std::fabs(x), &e);
    auto m = static_cast<unsigned long long>(std::ldexp(f, 53));
    int q = e - 53;
    while ((m & 1) == 0) {
        m >>= 1;
        ++q;
    }
    const unsigned long long limit = 1000000000000000000ULL;  // 10^18, above 17 digits
    if (q < 0) {
        // x = m * 5^-q / 10^-q; the odd multiple of 5 always ends in 5.
        for (int i = 0; i < -q; ++i) {
            if (m >= limit / 5) return false;
            m *= 5;
        }
        return decimalDigits(m) == significant;
    }
    // An integer: its digits end in 5 only when every factor 2 pairs with a factor 5.
    for (int i = 0; i < q; ++i) {
        if (m % 5 != 0) return false;
        m /= 5;
    }
    return m % 5 == 0 && decimalDigits(m) == significant;
}

// The number text with its last mantissa digit raised by one, carrying into the exponent.
int roundAwayFromZero(char* out, int length)
{
    const int ePos = static_cast<int>(std::find(out, out + length, 'e') - out);
    int i = ePos - 1;
    for (; i >= 0 && (out[i] == '9' || out[i] == '.'); --i)
        if (out[i] == '9') out[i] = '0';
    if (i >= 0 && out[i] >= '0' && out[i] <= '8') {
        ++out[i];
        return length;
    }
    // 9.99e+n became 0.00e+n: write 1.00e+(n + 1).
    out[i + 1] = '1';
    int exponent = 0;
    std::from_chars(out + ePos + 2, out + length, exponent);
    exponent = (out[ePos + 1] == '-' ? -exponent : exponent) + 1;
    char* p = out + ePos + 1;
    *p++ = exponent < 0 ? '-' : '+';
    exponent = std::abs(exponent);
    if (exponent < 10) *p++ = '0';
    return static_cast<int>(std::to_chars(p, out + kNumberCapacity, exponent).ptr - out);
}
}  // namespace

int ModelClass::spliceKeyText(double value, int digits, char* out)
{
    if (value == 0.0) value = 0.0;  // -0 is the same position as 0
    if (std::isnan(value)) value = std::fabs(value);  // the 'e' format writes no sign on NaN
    // to_chars rounds exact ties to even, the 'e' format away from zero; a tie is written
    // exactly with one digit more, which is then dropped and rounded up.
    if (!std::isfinite(value) || value == 0.0 || !isDecimalTie(value, digits + 2))
        return static_cast<int>(std::to_chars(out, out + kNumberCapacity, value, std::chars_format::scientific, digits).ptr - out);
    int length = static_cast<int>(std::to_chars(out, out + kNumberCapacity, value, std::chars_format::scientific, digits + 1).ptr - out);
    const int ePos = static_cast<int>(std::find(out, out + length, 'e') - out);
    const int dropped = digits == 0 ? 2 : 1;  // "2.5e+00" becomes "2e+00"
    std::memmove(out + ePos - dropped, out + ePos, static_cast<size_t>(length - ePos));
    length -= dropped;
    return roundAwayFromZero(out, length);
}

void ModelClass::splice(double eps)
{
    if (!(eps > 0.0) || meshes.isEmpty()) return;
    const int digits = spliceDigits(eps);
    qDebug() << "before splice: Mesh_one->CountOfVertices =" << meshes.first()->nVertices;
    bool changed = false;
    for (MeshClass* z : meshes) {
        try {
            changed = spliceZone(*z, digits) || changed;
        } catch (errors) {
            qDebug() << "Error in function: splice";
        } catch (const std::bad_alloc&) {
            qDebug() << "Error in function: splice";
        }
    }
    qDebug() << "after splice: Mesh_one->CountOfVertices =" << meshes.first()->nVertices;
    if (changed) {
        // A vertex pick names an old number, a cell pick a view triangle about to be rebuilt.
        currentPick = PickRecord();
        previousPick = PickRecord();
    }
}
