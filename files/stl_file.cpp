// STL, text and binary: read into one zone of unmerged triangles, written from the whole
// model as facets with a constant normal.
#include "files/binary_reader.h"
#include "files/count_bounds.h"
#include "files/growing_array.h"
#include "files/line_reader.h"
#include "files/reader_shape.h"
#include "files/text_numbers.h"
#include "files/text_tokens.h"
#include "files/writer_conventions.h"
#include "geometry/array_buffer.h"
#include "geometry/grid_class.h"
#include "geometry/mesh_class.h"
#include "model/model_class.h"

#include <QDataStream>
#include <QDebug>
#include <QFile>
#include <QtEndian>

#include <cstring>
#include <initializer_list>
#include <memory>

namespace {
// A binary file is 80 header bytes, a 4-byte facet count and 50 bytes a facet: twelve 4-byte
// floats (the normal and three corners) and 2 more bytes.
constexpr qint64 kHeaderBytes = 80;
constexpr qint64 kFacetBytes = 50;

// A file whose first bytes hold "solid" is text, unless its size is exactly what its
// binary facet count announces: binary headers often begin with "solid" too.
bool isTextForm(QFile& file)
{
    // Room for the header and the count, so one read serves both tests.
    char head[kHeaderBytes + 4];
    const qint64 got = file.read(head, sizeof head);
    // An empty or unreadable file counts as binary, and the binary reader then reports the
    // failure.
    if (got <= 0) return false;
    // Nine bytes let "solid" start at offset 0 to 4, so up to four leading blanks are accepted.
    // strnlen ends the search at a zero byte.
    const size_t tested = static_cast<size_t>(std::min<qint64>(got, 9));
    const std::string_view start(head, strnlen(head, tested));
    if (start.find("solid") == std::string_view::npos) return false;
    // Under 84 bytes there is no complete count to compare, so "solid" alone decides.
    if (got < static_cast<qint64>(sizeof head)) return true;
    // With a count of 12 the binary size is 80 + 4 + 600 = 684 bytes: a file of just that size is
    // binary, any other size is text. The 64-bit count keeps the product from overflowing.
    const long long count = qFromLittleEndian<quint32>(head + kHeaderBytes);
    return file.size() != kHeaderBytes + 4 + kFacetBytes * count;
}

// The zone's kind 3: triangle t has the corners 3t, 3t + 1 and 3t + 2.
void setUnmergedTriangles(MeshClass& zone, int vertices)
{
    zone.cells = allocArray<int*>(KIND_COUNT);
    zone.nVertices = vertices;
    zone.cellCount[KIND_TRIANGLE] = vertices / 3;
    qDebug() << "load: Mesh_one->CountOfVertices =" << vertices;
    // An empty zone still has its cell table, but no triangle array.
    if (vertices == 0) return;
    int* corners = zone.cells[KIND_TRIANGLE] = allocArray<int>(vertices);
    for (int v = 0; v < vertices; ++v) corners[v] = v;
}

// The writers' own facets of the volume kinds, as triples of local corners.
constexpr int kTetrahedronFacets[][3] = {{0, 1, 2}, {0, 1, 3}, {0, 2, 3}, {1, 2, 3}};
// The base 0 to 3 is cut into two triangles, and each of its four edges forms one with the apex 4:
// 6 facets.
constexpr int kPyramidFacets[][3] = {{0, 1, 2}, {0, 2, 3}, {0, 1, 4}, {0, 3, 4}, {1, 2, 4}, {2, 3, 4}};
// The two triangular ends and three quadrilateral sides of two triangles each make 8 facets.
constexpr int kPrismFacets[][3] = {{0, 1, 2}, {3, 4, 5}, {0, 1, 4}, {0, 4, 3}, {1, 2, 5}, {1, 5, 4}, {2, 0, 3}, {2, 3, 5}};
// Six quadrilateral sides of two triangles each make 12 facets.
constexpr int kHexahedronFacets[][3] = {{0, 1, 2}, {0, 2, 3}, {1, 2, 6}, {1, 6, 5}, {2, 3, 7}, {2, 7, 6},
                                        {3, 0, 4}, {3, 4, 7}, {0, 1, 5}, {0, 5, 4}, {6, 5, 4}, {6, 4, 7}};
struct VolumeFacets {
    int kind;
    const int (*facets)[3];
    int count;
};
// Each count must equal the number of rows in its table: forEachFacet loops up to it and
// facetCount multiplies by it.
constexpr VolumeFacets kVolumeFacets[] = {{KIND_TETRAHEDRON, kTetrahedronFacets, 4},
                                          {KIND_PYRAMID, kPyramidFacets, 6},
                                          {KIND_PRISM, kPrismFacets, 8},
                                          {KIND_HEXAHEDRON, kHexahedronFacets, 12}};

// Null both for a zone without a cell table and for a kind without an array, so callers need one
// test.
const int* cellsOf(const MeshClass& mesh, int kind) { return mesh.cells ? mesh.cells[kind] : nullptr; }

// Every facet of the model in writing order: meshFacet(mesh, kind, a, b, c) with positions
// in the kind's connectivity, gridFacet(p, q, r) with the corners' coordinates.
template <typename MeshFacet, typename GridFacet>
void forEachFacet(const ModelClass& model, MeshFacet&& meshFacet, GridFacet&& gridFacet)
{
    for (const MeshClass* mesh : model.meshes) {
        for (int n = KIND_TRIANGLE; n <= KIND_MAX_POLYGON; ++n) {
            if (!cellsOf(*mesh, n)) continue;
            // A polygon becomes a fan around its first corner: five nodes give (0,1,2), (0,2,3)
            // and (0,3,4), which is the n - 2 that facetCount adds.
            for (int c = 0; c < mesh->cellCount[n]; ++c)
                for (int j = 1; j + 1 < n; ++j) meshFacet(mesh, n, c * n, c * n + j, c * n + j + 1);
        }
        for (const VolumeFacets& volume : kVolumeFacets) {
            if (!cellsOf(*mesh, volume.kind)) continue;
            const int nodes = nodesOfKind(volume.kind);
            for (int c = 0; c < mesh->cellCount[volume.kind]; ++c)
                for (int f = 0; f < volume.count; ++f) {
                    const int* t = volume.facets[f];
                    meshFacet(mesh, volume.kind, c * nodes + t[0], c * nodes + t[1], c * nodes + t[2]);
                }
        }
    }
    for (const GridClass* grid : model.grids) {
        // Held as 64-bit numbers so that the index products below do not overflow an int.
        const long long I = grid->I, J = grid->J, K = grid->K;
        // Faces spanned by the steps e1 and e2 from their vertex p: (p, p+e1, p+e1+e2), (p, p+e1+e2, p+e2).
        const auto family = [&](long long iEnd, long long jEnd, long long kEnd, long long e1, long long e2) {
            for (long long i = 0; i < iEnd; ++i)
                for (long long j = 0; j < jEnd; ++j)
                    for (long long k = 0; k < kEnd; ++k) {
                        // Vertices run fastest along i, then j, then k. With I = 4 and J = 3, the
                        // vertex i = 1, j = 2, k = 1 is number (1 * 3 + 2) * 4 + 1 = 21, and its
                        // coordinates start at 63.
                        const double* p = grid->xyz + 3 * ((k * J + j) * I + i);
                        gridFacet(p, p + 3 * e1, p + 3 * (e1 + e2));
                        gridFacet(p, p + 3 * (e1 + e2), p + 3 * e2);
                    }
        };
        family(I - 1, J - 1, K, 1, I);
        family(I - 1, J, K - 1, 1, I * J);
        family(I, J - 1, K - 1, I * J, I);
    }
}

// Has to agree with forEachFacet facet for facet, because saveBinarySTL writes this number ahead
// of the facets. A change to the kinds or the splitting there needs the same change here.
long long facetCount(const ModelClass& model)
{
    long long total = 0;
    for (const MeshClass* mesh : model.meshes) {
        // A negative cell count adds nothing, just as the loops in forEachFacet do not run for it.
        for (int n = KIND_TRIANGLE; n <= KIND_MAX_POLYGON; ++n)
            if (cellsOf(*mesh, n)) total += static_cast<long long>(n - 2) * std::max(mesh->cellCount[n], 0);
        for (const VolumeFacets& volume : kVolumeFacets)
            if (cellsOf(*mesh, volume.kind)) total += static_cast<long long>(volume.count) * std::max(mesh->cellCount[volume.kind], 0);
    }
    for (const GridClass* grid : model.grids) total += 2 * gridFaceCount(*grid);
    return total;
}

// position is a place in the kind's connectivity, not a vertex number; the connectivity gives the
// vertex, which has three doubles in xyz. The kind must have an array, which forEachFacet checks
// before it calls back.
const double* corner(const MeshClass* mesh, int kind, int position) { return mesh->xyz + 3LL * mesh->cells[kind][position]; }

void writeFacetText(QTextStream& out, const double* p, const double* q, const double* r)
{
    out << "  facet normal 1 0 0\n    outer loop\n";
    for (const double* v : {p, q, r}) out << "      vertex " << v[0] << ' ' << v[1] << ' ' << v[2] << '\n';
    out << "    endloop\n  endfacet\n";
}

void writeFacetBinary(QDataStream& out, const double* p, const double* q, const double* r)
{
    // Starting from zeros leaves the normal's y and z and the last two bytes at 0 without writing
    // them.
    uchar block[kFacetBytes] = {};
    // Narrows the value to a float and stores its bits in little-endian order whatever the
    // machine's own order is. A slot is 4 bytes, so slot 3 starts at byte 12.
    const auto put = [&block](int slot, double value) {
        const float f = static_cast<float>(value);
        quint32 bits;
        std::memcpy(&bits, &f, sizeof bits);
        qToLittleEndian(bits, block + 4 * slot);
    };
    put(0, 1.0);
    // Slots 0 to 2 are the normal; the nine coordinates fill slots 3 to 11, bytes 12 to 47.
    int slot = 3;
    for (const double* v : {p, q, r})
        for (int k = 0; k < 3; ++k) put(slot++, v[k]);
    out.writeRawData(reinterpret_cast<const char*>(block), kFacetBytes);
}
}  // namespace

int ModelClass::loadSTL(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) return ERR_OPEN_FILE;
    auto zone = std::make_unique<MeshClass>();
    zone->zoneNumber = 0;
    const bool text = isTextForm(file);
    int result = ERR_NONE;
    // The readers fill the zone through this plain pointer while the unique_ptr keeps ownership,
    // until release hands the zone to meshes.
    MeshClass* filled = zone.get();
    // isTextForm has moved the file position, and both readers have to start at the first byte.
    if (!file.seek(0)) return ERR_OPEN_FILE;
    if (text) {
        LineReader in(file);
        readSTLAscii(in, filled, result);
    } else {
        BinaryReader in(file);
        readSTLBinary(in, filled, result);
    }
    if (result != ERR_NONE) return result;  // the zone goes with its arrays
    meshes.append(zone.release());
    return ERR_NONE;
}

int ModelClass::readSTLAscii(LineReader& in, MeshClass*& zone, int& result)
{
    int counter = 0;
    result = runReader(counter, [&] {
        std::string_view line = readDataLine(in, counter);
        // The name is the first non-empty piece around "solid", with its leading blank kept:
        // "solid part" gives " part". A line of "solid" alone gives an empty name.
        zone->name = QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size()))
                         .split(QStringLiteral("solid"), Qt::SkipEmptyParts)
                         .value(0);
        GrowingArray<double> xyz;
        // Lines are taken by their place in a facet; only "endsolid" is looked for.
        while (!containsNoCase(line, "endsolid") && !in.atEnd()) {
            // One pass takes seven data lines: the facet line here, the loop's opening line, three
            // vertices, and two closing lines. The loop condition therefore looks at the title
            // line first and at a facet's last line after that.
            line = readDataLine(in, counter);
            if (line.empty() || containsNoCase(line, "endsolid")) break;  // empty: the file has ended
            readDataLine(in, counter);
            for (int v = 0; v < 3; ++v) {
                TokenCursor words(readDataLine(in, counter));
                std::string_view keyword;
                double p[3];
                // The first word of a vertex line must be there, but its text is not compared.
                if (!words.next(keyword) || !words.nextReal(p[0]) || !words.nextReal(p[1]) || !words.nextReal(p[2]))
                    throw ERR_UNEXPECTED_END;
                for (double c : p) xyz.push(c);
            }
            readDataLine(in, counter);
            line = readDataLine(in, counter);
        }
        // Every full pass pushes nine numbers, so the division is exact and the vertex count is a
        // multiple of three.
        const long long vertices = xyz.size() / 3;
        if (vertices == 0) throw ERR_NO_MEMORY;  // the code this format has always given a file without facets
        // Checked before the narrowing to int below.
        requireIndexRange(vertices);
        zone->xyz = xyz.takeExact();
        setUnmergedTriangles(*zone, static_cast<int>(vertices));
    });
    return result;
}

int ModelClass::readSTLBinary(BinaryReader& in, MeshClass*& zone, int& result)
{
    result = runUncountedReader([&] {
        in.skip(kHeaderBytes);
        const quint32 count = in.readUInt32(ByteOrder::Little);
        qDebug().nospace() << "count = " << count;
        zone->name.clear();
        // The announced count is held against the bytes left in the file before anything is
        // allocated from it.
        requireBytesFor(count, kFacetBytes, in.bytesRemaining());
        // Three vertices a facet: a count of 4 gives 12 vertices and 36 doubles.
        const int vertices = requireIndexRange(3LL * count);
        if (count > 0) zone->xyz = allocArray<double>(3LL * vertices);
        double* xyz = zone->xyz;
        // xyz is captured by reference and moves on by nine doubles a facet, while zone->xyz keeps
        // the start of the array.
        in.readRecords(count, kFacetBytes, [&xyz](const uchar* facet) {
            for (int k = 0; k < 9; ++k) *xyz++ = float32At(facet + 12 + 4 * k, ByteOrder::Little);  // after the normal
        });
        setUnmergedTriangles(*zone, vertices);
    });
    return result;
}

void ModelClass::writeStlFacetText(QTextStream& out, const MeshClass* mesh, int kind, int a, int b, int c)
{
    writeFacetText(out, corner(mesh, kind, a), corner(mesh, kind, b), corner(mesh, kind, c));
}

void ModelClass::writeStlFacetBinary(QDataStream& out, const MeshClass* mesh, int kind, int a, int b, int c)
{
    writeFacetBinary(out, corner(mesh, kind, a), corner(mesh, kind, b), corner(mesh, kind, c));
}

int ModelClass::saveTextSTL(const QString& fileName)
{
    return writeTextFile(outputFileName(fileName, ".stl"), [&](QTextStream& out) {
        // Fetched once, so that the opening and closing lines carry the same title.
        const QString title = getTitle();
        out << "solid " << title << '\n';
        forEachFacet(
            *this, [&](const MeshClass* mesh, int kind, int a, int b, int c) { writeStlFacetText(out, mesh, kind, a, b, c); },
            [&](const double* p, const double* q, const double* r) { writeFacetText(out, p, q, r); });
        out << "endsolid " << title;
    });
}

int ModelClass::saveBinarySTL(const QString& fileName)
{
    return writeFile(outputFileName(fileName, ".stl"), {}, [&](QFile& file) {
        QDataStream out(&file);
        // Matters for the facet count alone; the header and the facet blocks go out as raw bytes,
        // already in file order.
        out.setByteOrder(QDataStream::LittleEndian);
        out.setFloatingPointPrecision(QDataStream::SinglePrecision);
        const long long count = facetCount(*this);
        // Tested before the first byte is written, as the cast to quint32 below would cut a larger
        // count short.
        if (count > 0xFFFFFFFFLL) return int(ERR_UNKNOWN);  // more than the format's count can say
        // A header of zeros holds no "solid", so isTextForm takes the file for binary when it is
        // read back.
        const char header[kHeaderBytes] = {};
        out.writeRawData(header, kHeaderBytes);
        out << static_cast<quint32>(count);
        forEachFacet(
            *this, [&](const MeshClass* mesh, int kind, int a, int b, int c) { writeStlFacetBinary(out, mesh, kind, a, b, c); },
            [&](const double* p, const double* q, const double* r) { writeFacetBinary(out, p, q, r); });
        // One test at the end is enough: QDataStream keeps its first error status through later
        // writes.
        return out.status() == QDataStream::Ok ? int(ERR_NONE) : int(ERR_UNKNOWN);
    });
}
