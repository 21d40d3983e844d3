// OFF, COFF and NOFF: read into one unstructured zone, written from the whole model.
#include "files/count_bounds.h"
#include "files/growing_array.h"
#include "files/line_reader.h"
#include "files/polygon_kinds.h"
#include "files/reader_shape.h"
#include "files/text_numbers.h"
#include "files/text_tokens.h"
#include "files/writer_conventions.h"
#include "geometry/array_buffer.h"
#include "geometry/color_helpers.h"
#include "geometry/grid_class.h"
#include "geometry/mesh_class.h"
#include "model/model_class.h"

#include <QDebug>
#include <QFile>

#include <cmath>
#include <memory>

namespace {
enum class OffVariant { Plain, Colour, Extras };  // OFF, COFF, NOFF

bool equalsNoCase(std::string_view s, const char* upper)
{
    size_t i = 0;
    for (; upper[i]; ++i)
        if (i >= s.size() || (s[i] & ~0x20) != upper[i]) return false;
    return i == s.size();
}

// A vertex number is read as a real and cut toward zero; a real with no such int (NaN, or
// beyond the 32-bit range) becomes -1, which the zone's data check refuses.
int vertexNumber(std::string_view token)
{
    if (!token.empty() && token.size() <= 9) {  // plain digits: the common case, read directly
        int value = 0;
        size_t i = 0;
        for (; i < token.size() && token[i] >= '0' && token[i] <= '9'; ++i) value = value * 10 + (token[i] - '0');
        if (i == token.size()) return value;
    }
    const double value = std::trunc(toReal(token));
    if (!(value >= -2147483648.0 && value <= 2147483647.0)) return -1;
    return static_cast<int>(value);
}

// Fills the zone from the file; returns whether it got the vertex function "Variable0".
bool readOff(LineReader& in, int& counter, MeshClass& zone)
{
    std::string_view line;
    TokenList tokens;

    ModelClass::readNonEmptyLine(in, line, counter);
    OffVariant variant;
    if (equalsNoCase(line, "OFF")) variant = OffVariant::Plain;
    else if (equalsNoCase(line, "COFF")) variant = OffVariant::Colour;
    else if (equalsNoCase(line, "NOFF")) variant = OffVariant::Extras;
    else throw ERR_FILE_TYPE;

    ModelClass::readNonEmptyLine(in, line, counter);
    tokens.split(line);
    if (tokens.size() < 2) throw ERR_UNEXPECTED_END;
    const int nV = toInt(tokens[0]);
    const int nF = toInt(tokens[1]);
    if (nV < 1) throw ERR_NO_POINTS;
    // A vertex line holds at least three numbers of two bytes ("0 0 0\n"); the last one may
    // lack its newline.
    requireBytesFor(nV, 6, in.bytesRemaining() + 1);
    zone.nVertices = nV;
    zone.xyz = allocArray<double>(3LL * nV);

    ModelClass::readNonEmptyLine(in, line, counter);
    tokens.split(line);
    if (variant == OffVariant::Colour) zone.colorComponents = 1;
    if (variant == OffVariant::Extras) {
        if (tokens.size() < 3) throw ERR_UNEXPECTED_END;
        zone.colorComponents = tokens.size() - 3;
    }
    const int components = zone.colorComponents;
    if (components > 0) {
        // The width comes from the first line alone: bound it by the bytes that follow.
        requireBytesFor(static_cast<long long>(nV) * components, 2, in.bytesRemaining() + static_cast<long long>(line.size()) + 1);
        zone.vertexColors = allocArray<float>(static_cast<long long>(nV) * components);
    }

    double* xyz = zone.xyz;
    for (int v = 0; v < nV; ++v) {
        if (v > 0) tokens.split(line);
        if (tokens.size() < 3) throw ERR_UNEXPECTED_END;
        for (int k = 0; k < 3; ++k) xyz[3LL * v + k] = toReal(tokens[k]);
        float* colour = zone.vertexColors + static_cast<long long>(v) * components;
        for (int i = 0; i < components && 3 + i < tokens.size(); ++i) colour[i] = static_cast<float>(toReal(tokens[3 + i]));
        ModelClass::readNonEmptyLine(in, line, counter);
    }

    PolygonKinds kinds;
    bool withMaterials = false;
    for (int f = 0; f < nF; ++f) {
        tokens.split(line);
        if (tokens.size() < 2) throw ERR_UNEXPECTED_END;
        const int n = toInt(tokens[0]);
        if (n < 2) {
            qDebug() << "Error: there are less than two points in the face.";
            throw ERR_FACE_POINTS;
        }
        if (n > KIND_MAX_POLYGON) throw ERR_PRIMITIVE_TYPE;
        if (tokens.size() < n + 1) throw ERR_UNEXPECTED_END;
        if (f == 0) withMaterials = tokens.size() > n + 1;
        GrowingArray<int>& cells = kinds.addFace(n);
        for (int i = 1; i <= n; ++i) cells.push(vertexNumber(tokens[i]));
        if (withMaterials) kinds.addMaterial(n, tokens.size() > n + 1 ? toInt(tokens[n + 1]) : 0);
        if (f + 1 < nF) ModelClass::readNonEmptyLine(in, line, counter);
    }

    kinds.moveInto(zone, withMaterials);
    zone.zoneNumber = 0;

    if (variant == OffVariant::Plain) return false;
    zone.vertexFuncs = allocArray<double*>(1);
    zone.nVertexFuncs = 1;
    zone.vertexFuncFlags = allocArray<unsigned char>(1);
    double* values = zone.vertexFuncs[0] = allocArray<double>(nV);
    for (int v = 0; v < nV; ++v) {
        const float* c = zone.vertexColors + static_cast<long long>(v) * components;
        if (variant == OffVariant::Colour) {
            values[v] = c[0];
        } else {
            // Components a short line lacks count as 0; another vertex's are never read.
            const float rgb[3] = {components > 0 ? c[0] : 0.0f, components > 1 ? c[1] : 0.0f, components > 2 ? c[2] : 0.0f};
            values[v] = rgbToHue(rgb[0], rgb[1], rgb[2]);
        }
    }
    return true;
}
}  // namespace

int ModelClass::loadOFF(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) return ERR_OPEN_FILE;
    LineReader in(file);
    auto zone = std::make_unique<MeshClass>();
    int counter = 0;
    bool withFunction = false;
    const int result = runReader(counter, [&] { withFunction = readOff(in, counter, *zone); });
    if (result != ERR_NONE) return result;  // the zone goes with its arrays; it never had a list base
    meshes.append(zone.release());
    if (withFunction) nodeFunctionNames.append(tr("Variable0"));
    return ERR_NONE;
}

int ModelClass::saveOFF(const QString& fileName, bool saveColorAsMat, bool saveMatInOFF)
{
    return writeTextFile(outputFileName(fileName, ".off"), [&](QTextStream& out) {
        const MeshClass* first = meshes.isEmpty() ? nullptr : meshes.first();
        const int headerComponents = first ? first->colorComponents : 0;
        out << (headerComponents == 1 ? "COFF\n" : headerComponents == 3 || headerComponents == 4 ? "NOFF\n" : "OFF\n");

        out << modelVertexCount(*this) << ' ' << faceLineCount(*this) << " 0\n";

        // A vertex function flagged as holding materials goes out as a column of its own.
        int chosen = -1;
        if (saveColorAsMat && first && first->vertexFuncFlags)
            for (int f = 0; f < first->nVertexFuncs && chosen < 0; ++f)
                if (first->vertexFuncFlags[f] == 1) chosen = f;

        const auto writeXYZ = [&out](const double* p) {
            out << realToString(static_cast<float>(p[0])) << ' ' << realToString(static_cast<float>(p[1])) << ' '
                << realToString(static_cast<float>(p[2]));
        };
        for (const MeshClass* mesh : meshes) {
            const int components = mesh->colorComponents;
            const bool colours = mesh->vertexColors && (components == 1 || components == 3 || components == 4);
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
        for (const GridClass* grid : grids)
            for (int v = 0; v < grid->nVertices; ++v) {
                writeXYZ(grid->xyz + 3LL * v);
                out << '\n';
            }
        writeFaces(out, true, 0, saveMatInOFF);
    });
}
