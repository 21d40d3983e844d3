// OFF, COFF and NOFF: read into one unstructured zone, written from the whole model.
#include "files/count_bounds.h"
#include "files/growing_array.h"
#include "files/line_reader.h"
#include "files/polygon_kinds.h"
#include "files/reader_shape.h"
#include "files/text_numbers.h"
#include "files/text_tokens.h"
#include "files/writer_conventions.h"
#include "files/zone_file_reader.h"
#include "geometry/array_buffer.h"
#include "geometry/color_helpers.h"
#include "geometry/grid_class.h"
#include "geometry/mesh_class.h"
#include "model/model_class.h"

#include <QDebug>
#include <QFile>

#include <memory>

namespace {
// Colour has one number after each point, Extras as many as the first vertex line shows, and Plain
// none that are kept.
enum class OffVariant { Plain, Colour, Extras };  // OFF, COFF, NOFF

// Fills the zone from the file; returns whether it got the vertex function "Variable0".
bool readOff(LineReader& in, int& counter, MeshClass& zone)
{
    // Holds the next line not yet used. Each section starts with its first line already read and
    // must leave the following section's first line here.
    std::string_view line;

    ModelClass::readNonEmptyLine(in, line, counter);
    OffVariant variant;
    // The keyword must be alone on its line; counts on the same line end in ERR_FILE_TYPE.
    if (equalsNoCase(line, "OFF")) variant = OffVariant::Plain;
    else if (equalsNoCase(line, "COFF")) variant = OffVariant::Colour;
    else if (equalsNoCase(line, "NOFF")) variant = OffVariant::Extras;
    else throw ERR_FILE_TYPE;

    ModelClass::readNonEmptyLine(in, line, counter);
    TokenCursor counts(line);
    int nV = 0, nF = 0;
    // Only the vertex and face counts are taken; whatever follows them is left unread. A face
    // count of 0 or less makes the face loop do nothing.
    if (!counts.nextInt(nV) || !counts.nextInt(nF)) throw ERR_UNEXPECTED_END;
    if (nV < 1) throw ERR_NO_POINTS;
    // A vertex line holds at least three numbers of two bytes ("0 0 0\n"); the last one may
    // lack its newline.
    requireTextFor(nV, 6, in.bytesRemaining());
    zone.nVertices = nV;
    // Allocated only after the text check, so an overstated count fails before memory is
    // requested. The 3LL keeps the product out of int, which 800,000,000 vertices would overflow.
    zone.xyz = allocArray<double>(3LL * nV);

    ModelClass::readNonEmptyLine(in, line, counter);
    if (variant == OffVariant::Colour) zone.colorComponents = 1;
    if (variant == OffVariant::Extras) {
        // Counted with a temporary cursor, so the vertex loop can parse the same line again. "1 2
        // 3 0.5 0.5 0.5" has 6 numbers and gives 3 components; a bare point gives 0 and no colour
        // array.
        const int numbers = TokenCursor(line).countRest();
        if (numbers < 3) throw ERR_UNEXPECTED_END;
        zone.colorComponents = numbers - 3;
    }
    const int components = zone.colorComponents;
    if (components > 0) {
        // The width comes from the first line alone: bound it by the bytes that follow.
        requireTextFor(static_cast<long long>(nV) * components, 2, in.bytesRemaining() + static_cast<long long>(line.size()) + 1);
        zone.vertexColors = allocArray<float>(static_cast<long long>(nV) * components);
    }

    double* xyz = zone.xyz;
    for (int v = 0; v < nV; ++v) {
        TokenCursor numbers(line);
        double* p = xyz + 3LL * v;
        if (!numbers.nextReal(p[0]) || !numbers.nextReal(p[1]) || !numbers.nextReal(p[2])) throw ERR_UNEXPECTED_END;
        // With no components the offset is 0 and the pointer is not read.
        float* colour = zone.vertexColors + static_cast<long long>(v) * components;
        double extra;
        // Stops at the width set above, so surplus numbers on a longer line are ignored and cannot
        // spill into the next vertex's colours.
        for (int i = 0; i < components && numbers.nextReal(extra); ++i) colour[i] = static_cast<float>(extra);
        // After the last vertex this fetches the first face line, which the face loop expects to
        // find.
        ModelClass::readNonEmptyLine(in, line, counter);
    }

    PolygonKinds kinds;
    bool withMaterials = false;
    for (int f = 0; f < nF; ++f) {
        TokenCursor numbers(line);
        int n = 0;
        // A line with a count and nothing after it is refused here, before a face is added.
        if (!numbers.nextInt(n) || numbers.atEnd()) throw ERR_UNEXPECTED_END;
        // Two vertices are enough, so a line segment can be stored as a face.
        if (n < 2) {
            qDebug() << "Error: there are less than two points in the face.";
            throw ERR_FACE_POINTS;
        }
        if (n > KIND_MAX_POLYGON) throw ERR_PRIMITIVE_TYPE;
        GrowingArray<int>& cells = kinds.addFace(n);
        // Vertex numbers are reals cut toward zero (3.9 is 3); one without an int is -1,
        // which the zone's data check refuses.
        for (int i = 0, vertex = 0; i < n; ++i) {
            if (!numbers.nextTruncatedReal(vertex)) throw ERR_UNEXPECTED_END;
            cells.push(vertex);
        }
        // The first face decides for the whole file: "3 0 1 2 5" has a 5 left after its vertices,
        // so materials are on. If nothing is left, trailing numbers on later faces are ignored.
        if (f == 0) withMaterials = !numbers.atEnd();
        if (withMaterials) {
            int material = 0;
            numbers.nextInt(material);  // stays 0 on a line without one
            // Filed under the same n as the face, one for each, so materials stay in step with the
            // faces of that size.
            kinds.addMaterial(n, material);
        }
        // Nothing is read after the last face, so the file may end there.
        if (f + 1 < nF) ModelClass::readNonEmptyLine(in, line, counter);
    }

    kinds.moveInto(zone, withMaterials);
    zone.zoneNumber = 0;

    // A plain file has no extra numbers from which to make a function.
    if (variant == OffVariant::Plain) return false;
    zone.vertexFuncs = allocArray<double*>(1);
    zone.nVertexFuncs = 1;
    zone.vertexFuncFlags = allocArray<unsigned char>(1);
    double* values = zone.vertexFuncs[0] = allocArray<double>(nV);
    for (int v = 0; v < nV; ++v) {
        const float* c = zone.vertexColors + static_cast<long long>(v) * components;
        if (variant == OffVariant::Colour) {
            // Colour files have exactly one component, so it serves as the value unchanged.
            values[v] = c[0];
        } else {
            // Components a short line lacks count as 0; another vertex's are never read.
            const float rgb[3] = {components > 0 ? c[0] : 0.0f, components > 1 ? c[1] : 0.0f, components > 2 ? c[2] : 0.0f};
            // The hue comes from the first three components; a fourth is stored in the zone but
            // does not count here.
            values[v] = rgbToHue(rgb[0], rgb[1], rgb[2]);
        }
    }
    return true;
}
}  // namespace

int ModelClass::loadOFF(const QString& fileName)
{
    // Set inside the callback and used after it, so the function's name is appended only when the
    // whole read succeeded. A failed load leaves the list of names alone.
    bool withFunction = false;
    const int result = readFileIntoNewZone(meshes, fileName, [&](LineReader& in, int& counter, MeshClass& zone) {
        withFunction = readOff(in, counter, zone);
    });
    if (result == ERR_NONE && withFunction) nodeFunctionNames.append(tr("Variable0"));
    return result;
}

int ModelClass::saveOFF(const QString& fileName, bool saveColorAsMat, bool saveMatInOFF)
{
    return writeTextFile(outputFileName(fileName, ".off"), [&](QTextStream& out) {
        const MeshClass* first = meshes.isEmpty() ? nullptr : meshes.first();
        // The first mesh alone picks the keyword: 1 component gives COFF, 3 or 4 give NOFF, and
        // anything else, including a model with only grids, gives OFF.
        const int headerComponents = first ? first->colorComponents : 0;
        out << (headerComponents == 1 ? "COFF\n" : headerComponents == 3 || headerComponents == 4 ? "NOFF\n" : "OFF\n");

        // These counts are written ahead of the data, so they must agree with the vertex lines and
        // the writeFaces output below. The closing 0 is the format's edge count.
        out << modelVertexCount(*this) << ' ' << faceLineCount(*this) << " 0\n";

        // A vertex function flagged as holding materials goes out as a column of its own.
        int chosen = -1;
        if (saveColorAsMat && first && first->vertexFuncFlags)
            for (int f = 0; f < first->nVertexFuncs && chosen < 0; ++f)
                if (first->vertexFuncFlags[f] == 1) chosen = f;

        // Coordinates are narrowed to float before they are formatted, so 16777217 becomes
        // 16777216.
        const auto writeXYZ = [&out](const double* p) {
            out << realToString(static_cast<float>(p[0])) << ' ' << realToString(static_cast<float>(p[1])) << ' '
                << realToString(static_cast<float>(p[2]));
        };
        for (const MeshClass* mesh : meshes) {
            const int components = mesh->colorComponents;
            // Two components are not written, which agrees with the plain header chosen for that
            // width.
            const bool colours = mesh->vertexColors && (components == 1 || components == 3 || components == 4);
            // The index was found on the first mesh, so each mesh is checked for having that
            // function. A mesh with colour components gets no such column.
            const bool column = components == 0 && chosen >= 0 && chosen < mesh->nVertexFuncs && mesh->vertexFuncs &&
                                mesh->vertexFuncs[chosen];
            for (int v = 0; v < mesh->nVertices; ++v) {
                writeXYZ(mesh->xyz + 3LL * v);
                if (colours)
                    for (int i = 0; i < components; ++i)
                        out << ' ' << realToString(mesh->vertexColors[static_cast<long long>(v) * components + i]);
                if (column) out << ' ' << mesh->vertexFuncs[chosen][v];
                out << '\n';
            }
        }
        // Grid points follow those of the meshes and carry coordinates only. Face lines number the
        // vertices in the order written here, so changing it would attach faces to the wrong
        // points.
        for (const GridClass* grid : grids)
            for (int v = 0; v < grid->nVertices; ++v) {
                writeXYZ(grid->xyz + 3LL * v);
                out << '\n';
            }
        // OFF counts vertices from 0, where OBJ starts at 1.
        writeFaces(out, true, 0, saveMatInOFF);
    });
}
