// Wavefront OBJ: vertex, face and line records read into one unstructured zone, written
// from the whole model (segments as line records).
#include "files/count_bounds.h"
#include "files/growing_array.h"
#include "files/line_reader.h"
#include "files/polygon_kinds.h"
#include "files/reader_shape.h"
#include "files/text_numbers.h"
#include "files/text_tokens.h"
#include "files/writer_conventions.h"
#include "files/zone_file_reader.h"
#include "geometry/mesh_class.h"
#include "model/model_class.h"

#include <QDebug>
#include <QFile>

#include <memory>

namespace {
// A vertex reference is the part of its word before the first "/" (7, 7/2, 7//5, 7/2/5).
int vertexOfReference(std::string_view reference)
{
    // The short path takes a number that fills the word or ends at a slash: "7/2" gives 7 and
    // returns 6. The size is tested before reference[digits] is read, so the index stays inside
    // the word.
    int number = 0;
    const size_t digits = readPlainDigits(reference, number);
    if (digits > 0 && (digits == reference.size() || reference[digits] == '/')) return number - 1;
    // Other spellings are converted from the text before the first slash, or from the whole word
    // if it has none.
    return toZeroBasedIndex(toInt(reference.substr(0, reference.find('/'))));
}

// Faces may come before their vertices, because references are stored as numbers and not looked up
// here. The zone is filled only after the last line. Records other than "v", "f" and "l" are
// passed over.
void readObj(LineReader& in, int& counter, MeshClass& zone)
{
    GrowingArray<double> xyz;
    PolygonKinds kinds;
    int references[KIND_MAX_POLYGON];
    for (;;) {
        const std::string_view line = ModelClass::readDataLine(in, counter);
        if (line.empty()) break;  // the end of the file
        TokenCursor words(line);
        std::string_view record;
        words.next(record);
        if (record == "v") {
            // All three coordinates are parsed before one is stored, so xyz always holds whole
            // points. Further numbers on the line are ignored.
            double p[3];
            if (!words.nextReal(p[0]) || !words.nextReal(p[1]) || !words.nextReal(p[2])) throw ERR_UNEXPECTED_END;
            // Checks the count including this vertex: with 6 coordinates stored it tests 3. The
            // total is later cast to int.
            requireIndexRange(xyz.size() / 3 + 1);
            for (double c : p) xyz.push(c);
        } else if (record == "f") {
            int n = 0;
            for (std::string_view reference; words.next(reference); ++n) {
                // Tested before the store, so a face of exactly KIND_MAX_POLYGON vertices is
                // accepted and one more reference cannot write past the array.
                if (n == KIND_MAX_POLYGON) {
                    qDebug() << "Error: cannot read this type of primitives.";
                    throw ERR_PRIMITIVE_TYPE;
                }
                references[n] = vertexOfReference(reference);
            }
            if (n == 0) continue;  // a face without references holds nothing to draw
            // The number of vertices picks the array, and it is known only once the line is used
            // up; hence the buffer.
            GrowingArray<int>& cells = kinds.addFace(n);
            for (int i = 0; i < n; ++i) cells.push(references[i]);
        } else if (record == "l") {
            // A polyline: each vertex after the first closes a segment with the one before.
            std::string_view reference;
            if (!words.next(reference)) continue;
            // "l 1 2 3" becomes the segments 0-1 and 1-2, each added as a face of two vertices. A
            // single reference adds nothing.
            int from = vertexOfReference(reference);
            while (words.next(reference)) {
                const int to = vertexOfReference(reference);
                GrowingArray<int>& segments = kinds.addFace(2);
                segments.push(from);
                segments.push(to);
                from = to;
            }
        }
    }
    if (xyz.size() == 0) {
        qDebug() << "Error: there is no points in file.";
        throw ERR_NO_POINTS;
    }
    // The count is worked out before takeExact gives the coordinates to the zone: 9 numbers are 3
    // vertices.
    zone.nVertices = static_cast<int>(xyz.size() / 3);
    zone.xyz = xyz.takeExact();
    // No materials were collected, hence false.
    kinds.moveInto(zone, false);
}
}  // namespace

int ModelClass::loadOBJ(const QString& fileName) { return readFileIntoNewZone(meshes, fileName, readObj); }

// All vertices go out first as one list for the whole model, because the faces refer to positions
// in that list, counted from 1 in OBJ.
int ModelClass::saveOBJ(const QString& fileName)
{
    return writeTextFile(outputFileName(fileName, ".obj"), [&](QTextStream& out) {
        forEachModelVertex(*this, [&out](const double* p) { out << "v " << p[0] << ' ' << p[1] << ' ' << p[2] << '\n'; });
        writeFaces(out, false, 1, false);
    });
}
