// ASCII PLY: positions and face lists read into one unstructured zone, written from the
// whole model.
#include "files/count_bounds.h"
#include "files/line_reader.h"
#include "files/polygon_kinds.h"
#include "files/reader_shape.h"
#include "files/text_numbers.h"
#include "files/text_tokens.h"
#include "files/writer_conventions.h"
#include "files/zone_file_reader.h"
#include "geometry/array_buffer.h"
#include "geometry/grid_class.h"
#include "geometry/mesh_class.h"
#include "model/model_class.h"

#include <QDebug>
#include <QFile>

#include <memory>

namespace {
// Fills the zone from the file: the header's counts, then vertices and faces in that order.
void readPly(LineReader& in, int& counter, MeshClass& zone)
{
    std::string_view line;
    ModelClass::readNonEmptyLine(in, line, counter);
    if (line != "ply") throw ERR_FILE_TYPE;
    ModelClass::readNonEmptyLine(in, line, counter);
    // Only the words "format ascii" are looked for; the version after them is not compared.
    if (line.find("format ascii") == std::string_view::npos) throw ERR_FILE_TYPE;

    long long nF = 0;
    bool withFaces = false;
    // Only element lines are used, such as "element vertex 8". Property lines are passed over, so
    // the coordinates have to be the first three numbers of each vertex line.
    while (!in.atEnd()) {
        ModelClass::readNonEmptyLine(in, line, counter);
        TokenCursor words(line);
        std::string_view keyword, element, count;
        if (words.next(keyword) && keyword == "element" && words.next(element) && words.next(count)) {
            if (element == "vertex") {
                const int nV = toInt(count);
                if (nV < 1) throw ERR_NO_POINTS;
                // A vertex line holds at least three numbers of two bytes ("0 0 0\n").
                requireTextFor(nV, 6, in.bytesRemaining());
                releaseArray(zone.xyz);  // a second vertex element replaces the first
                // 3LL makes the product 64-bit: tripling a count above 715827882 would overflow an
                // int.
                zone.xyz = allocArray<double>(3LL * nV);
                zone.nVertices = nV;
            } else if (element == "face") {
                nF = toInt(count);
                withFaces = true;
            }
        }
        if (line.find("end_header") != std::string_view::npos) break;
    }
    // The count is set only by a vertex element, so 0 here means that the header had none.
    if (zone.nVertices == 0) throw ERR_NO_POINTS;

    double* xyz = zone.xyz;
    for (int v = 0; v < zone.nVertices; ++v) {
        ModelClass::readNonEmptyLine(in, line, counter);
        TokenCursor numbers(line);
        double* p = xyz + 3LL * v;
        // Numbers after the third, such as normals or colours, stay unread; a line with fewer than
        // three fails.
        if (!numbers.nextReal(p[0]) || !numbers.nextReal(p[1]) || !numbers.nextReal(p[2])) throw ERR_UNEXPECTED_END;
    }
    // Without a face element the zone keeps its vertices and gets no cell tables. An element with
    // count 0 still goes on to build them.
    if (!withFaces) return;

    PolygonKinds kinds;
    for (long long f = 0; f < nF; ++f) {
        ModelClass::readNonEmptyLine(in, line, counter);
        TokenCursor numbers(line);
        int n = 0;
        if (!numbers.nextInt(n)) throw ERR_UNEXPECTED_END;
        // The size is checked at both ends before addFace uses it as an array index. Zero passes:
        // such a face is counted but stores no numbers.
        if (n > KIND_MAX_POLYGON) {
            qDebug() << "Error: cannot read this type of primitives.";
            throw ERR_PRIMITIVE_TYPE;
        }
        if (n < 0) throw ERR_FACE_POINTS;
        // The array belongs to this face's size only, so it is fetched anew for each line. "4 0 1
        // 2 3" adds one face to kind 4 and pushes 0, 1, 2, 3.
        GrowingArray<int>& cells = kinds.addFace(n);
        for (int i = 0, vertex = 0; i < n; ++i) {
            if (!numbers.nextInt(vertex)) throw ERR_UNEXPECTED_END;
            // PLY numbers vertices from 0, so the values are stored without a shift.
            cells.push(vertex);
        }
    }
    // The zone gets its cell tables only here, after the last face, so a throw in the loop leaves
    // them unset.
    kinds.moveInto(zone, false);
}
}  // namespace

int ModelClass::loadPLY(const QString& fileName) { return readFileIntoNewZone(meshes, fileName, readPly); }

int ModelClass::savePLY(const QString& fileName)
{
    // The header states both counts ahead of the data, so they have to match the lines that
    // forEachModelVertex and writeFaces put out.
    return writeTextFile(outputFileName(fileName, ".ply"), [&](QTextStream& out) {
        out << "ply\nformat ascii 1.0\nelement vertex " << modelVertexCount(*this)
            << "\nproperty float x\nproperty float y\nproperty float z\nelement face " << faceLineCount(*this)
            << "\nproperty list uchar int vertex_index\nend_header\n";
        forEachModelVertex(*this, [&out](const double* p) { out << p[0] << ' ' << p[1] << ' ' << p[2] << '\n'; });
        writeFaces(out, true, 0, false);
    });
}
