// MESH files with their ".bb" value file: read into one unstructured zone, written from the
// whole model as one vertex list and one set of element sections.
#include "files/count_bounds.h"
#include "files/line_reader.h"
#include "files/reader_shape.h"
#include "files/text_numbers.h"
#include "files/text_tokens.h"
#include "files/writer_conventions.h"
#include "files/zone_functions.h"
#include "geometry/array_buffer.h"
#include "geometry/grid_class.h"
#include "geometry/mesh_class.h"
#include "model/model_class.h"

#include <QDebug>
#include <QFile>
#include <QTextStream>

#include <memory>

namespace {
// Section keywords as the reader tests them, in this order (a keyword is found anywhere in
// its line), and as the writer writes them, in the order of their kinds.
struct Section {
    const char* keyword;
    int kind;
};
constexpr Section kReadOrder[] = {{"Edges", KIND_LINE},
                                  {"Triangles", KIND_TRIANGLE},
                                  {"Hexahedra", KIND_HEXAHEDRON},
                                  {"Quadrilaterals", KIND_QUAD},
                                  {"Tetrahedra", KIND_TETRAHEDRON}};
constexpr Section kWriteOrder[] = {{"Edges", KIND_LINE},
                                   {"Triangles", KIND_TRIANGLE},
                                   {"Quadrilaterals", KIND_QUAD},
                                   {"Tetrahedra", KIND_TETRAHEDRON},
                                   {"Hexahedra", KIND_HEXAHEDRON}};

// The faces of prisms and pyramids that go into the triangle and quadrilateral sections.
constexpr int kFacePrismTriangles[2][3] = {{0, 1, 2}, {3, 4, 5}};
constexpr int kFacePyramidTriangles[4][3] = {{0, 1, 4}, {1, 2, 4}, {2, 3, 4}, {3, 0, 4}};
constexpr int kFacePrismQuads[3][4] = {{0, 1, 4, 3}, {1, 2, 5, 4}, {2, 0, 3, 5}};
constexpr int kFacePyramidQuads[1][4] = {{0, 1, 2, 3}};

// File vertex n is zone vertex n - 1; numbers below 1 give -1, which the data check refuses.
int vertexIndex(int n) { return n > 0 ? n - 1 : -1; }

// Per-cell values of a ".bb": all on one line, taken cell after cell in file order.
struct CellValues {
    TokenCursor tokens{std::string_view()};
    long long left = 0;  // tokens not taken yet
    int functions = 0;   // 0: none read
};

class MeshReader {
public:
    MeshReader(ModelClass& model, LineReader& in, int& counter, LineReader* valuesIn, int& valueCounter)
        : model_(model), in_(in), counter_(counter), valuesIn_(valuesIn), valueCounter_(valueCounter)
    {
    }

    void read(MeshClass& zone)
    {
        for (;;) {
            if (in_.atEnd()) throw ERR_UNEXPECTED_END;
            if (containsNoCase(ModelClass::readDataLine(in_, counter_), "Vertices")) break;
        }
        readVertices(zone);
        if (valuesIn_) readValueFile(zone);
        zone.nCellFuncs = cellValues_.functions;
        zone.cells = allocArray<int*>(KIND_COUNT);
        zone.materials = allocArray<int*>(KIND_COUNT);
        if (cellValues_.functions > 0) zone.cellFuncs = allocArray<double*>(KIND_COUNT);
        readSections(zone);
    }

private:
    void readVertices(MeshClass& zone)
    {
        const int n = toInt(ModelClass::readDataLine(in_, counter_));
        if (n < 1) throw ERR_NO_POINTS;
        requireTextFor(n, 2, in_.bytesRemaining());  // a vertex line holds a number at least
        zone.nVertices = n;
        zone.xyz = allocArray<double>(3LL * n);
        zone.vertexFuncs = allocArray<double*>(1);
        zone.vertexFuncFlags = allocArray<unsigned char>(1);
        zone.vertexFuncFlags[0] = 1;  // the vertex references
        zone.nVertexFuncs = 1;
        double* references = zone.vertexFuncs[0] = allocArray<double>(n);
        model_.nodeFunctionNames.append(ModelClass::tr("Material"));

        for (int v = 0; v < n; ++v) {
            TokenCursor line(ModelClass::readDataLine(in_, counter_));
            std::string_view tokens[4];
            int given = 0;
            while (given < 4 && line.next(tokens[given])) ++given;
            if (given == 0) throw ERR_UNEXPECTED_END;
            // x y z ref, x y ref, x ref, or a lone number that is both x and ref.
            const int last = given - 1;
            const int coordinates = std::max(last, 1);
            for (int k = 0; k < coordinates; ++k) zone.xyz[3LL * v + k] = toReal(tokens[k]);
            references[v] = toInt(tokens[last]);
        }
        for (int v = 1; v < n; ++v)
            if (references[v] != references[0]) return;
        releaseArray(zone.vertexFuncs[0]);
        releaseArray(zone.vertexFuncs);
        releaseArray(zone.vertexFuncFlags);
        zone.nVertexFuncs = 0;
        model_.nodeFunctionNames.removeLast();
    }

    // Header "dimension F V T"; T 2 gives F vertex functions, T 1 F cell functions. A header
    // the zone cannot use leaves the file aside as if it were missing.
    void readValueFile(MeshClass& zone)
    {
        TokenCursor line(ModelClass::readDataLine(*valuesIn_, valueCounter_));
        int header[4] = {};
        int given = 0;
        while (given < 4 && line.nextInt(header[given])) ++given;
        const int functions = header[1], values = header[2], kind = header[3];
        if (given < 4 || functions < 1 || (kind != 1 && kind != 2) || (kind == 2 && values < zone.nVertices)) {
            qDebug() << "Value file ignored: its header does not fit the mesh";
            return;
        }
        if (kind == 2) readVertexValues(zone, functions, values);
        else readCellValueLine(functions);
    }

    void readVertexValues(MeshClass& zone, int functions, long long values)
    {
        requireTextFor(functions * values, 2, valuesIn_->bytesRemaining());
        const int first = zone.nVertexFuncs;
        growFunctions(zone.vertexFuncs, &zone.vertexFuncFlags, zone.nVertexFuncs, functions, zone.nVertices);
        for (int f = 0; f < functions; ++f) model_.nodeFunctionNames.append(ModelClass::tr("Variable") + QString::number(f));
        // One token stream: value k belongs to function k mod F of vertex k div F.
        double** table = zone.vertexFuncs + first;
        const long long wanted = static_cast<long long>(functions) * zone.nVertices;
        for (long long k = 0; k < wanted && !valuesIn_->atEnd();) {
            TokenCursor line(ModelClass::readDataLine(*valuesIn_, valueCounter_));
            for (double value = 0; k < wanted && line.nextReal(value); ++k) table[k % functions][k / functions] = value;
        }
    }

    void readCellValueLine(int functions)
    {
        // The line stays in the reader's buffer: the value file is not read again.
        cellValues_.tokens = TokenCursor(ModelClass::readDataLine(*valuesIn_, valueCounter_));
        cellValues_.left = cellValues_.tokens.countRest();
        if (functions > 1 && functions > cellValues_.left) throw ERR_UNEXPECTED_END;
        cellValues_.functions = functions;
        for (int f = 0; f < functions; ++f) model_.cellFunctionNames.append(QStringLiteral("Function%1").arg(f));
    }

    void readSections(MeshClass& zone)
    {
        bool seen[KIND_COUNT] = {};
        for (;;) {
            const std::string_view line = ModelClass::readDataLine(in_, counter_);
            if (containsNoCase(line, "End")) return;
            const Section* section = nullptr;
            for (const Section& s : kReadOrder)
                if (!section && containsNoCase(line, s.keyword)) section = &s;
            if (!section) throw ERR_PRIMITIVE_TYPE;  // also the end of a file without "End"
            const int kind = section->kind, nodes = nodesOfKind(kind);
            if (seen[kind]) throw ERR_UNKNOWN;
            seen[kind] = true;
            readElements(zone, kind, nodes);
        }
    }

    void readElements(MeshClass& zone, int kind, int nodes)
    {
        const int count = toInt(ModelClass::readDataLine(in_, counter_));
        if (count < 0) throw ERR_NO_MEMORY;
        requireTextFor(count, 2 * (nodes + 1), in_.bytesRemaining());
        const int functions = cellValues_.functions;
        if (static_cast<long long>(count) * functions > cellValues_.left) throw ERR_UNEXPECTED_END;
        cellValues_.left -= static_cast<long long>(count) * functions;
        zone.cellCount[kind] = count;
        int* cells = zone.cells[kind] = allocArray<int>(static_cast<long long>(count) * nodes);
        int* materials = zone.materials[kind] = allocArray<int>(count);
        double* values = functions > 0 ? zone.cellFuncs[kind] = allocArray<double>(static_cast<long long>(count) * functions) : nullptr;
        for (long long c = 0; c < count; ++c) {
            TokenCursor line(ModelClass::readDataLine(in_, counter_));
            for (int i = 0, n = 0; i < nodes; ++i) {
                if (!line.nextInt(n)) throw ERR_UNEXPECTED_END;
                cells[c * nodes + i] = vertexIndex(n);
            }
            if (!line.nextInt(materials[c])) throw ERR_UNEXPECTED_END;
            for (int f = 0; f < functions; ++f) cellValues_.tokens.nextReal(values[c * functions + f]);
        }
    }

    ModelClass& model_;
    LineReader& in_;
    int& counter_;
    LineReader* valuesIn_;
    int& valueCounter_;
    CellValues cellValues_;
};
}  // namespace

int ModelClass::loadMESH(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) return ERR_OPEN_FILE;
    QFile valueFile(outputFileName(fileName, ".bb"));
    std::unique_ptr<LineReader> valuesIn;
    if (valueFile.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) valuesIn = std::make_unique<LineReader>(valueFile);
    LineReader in(file);
    int counter = 0, valueCounter = 0;
    auto zone = std::make_unique<MeshClass>();
    MeshReader reader(*this, in, counter, valuesIn.get(), valueCounter);
    const int result = catchReaderFailure([&] { reader.read(*zone); });
    if (result != ERR_NONE) {
        qDebug().nospace() << "Error line number: " << counter;
        if (valueCounter != 0) qDebug().nospace() << "Line number in .bb: " << valueCounter;
    }
    qDebug().nospace() << "CountOfVertices: " << zone->nVertices;
    if (result == ERR_NONE) meshes.append(zone.release());
    return result;
}

namespace {
// An element line: the numbers counted from base + 1, each followed by a blank, then the
// material (0 without one).
void writeElement(QTextStream& out, const int* cell, const int* corners, int n, long long base, const int* material)
{
    for (int i = 0; i < n; ++i) out << base + cell[corners ? corners[i] : i] << ' ';
    out << (material ? *material : 0) << '\n';
}

template <int Faces, int N>
void writeCellFaces(QTextStream& out, const QList<MeshClass*>& meshes, int kind, const int (&faces)[Faces][N])
{
    long long offset = 1;
    for (const MeshClass* mesh : meshes) {
        const int nodes = nodesOfKind(kind);
        const int* cells = mesh->cells ? mesh->cells[kind] : nullptr;
        const int* materials = mesh->materials ? mesh->materials[kind] : nullptr;
        for (long long c = 0; cells && c < mesh->cellCount[kind]; ++c)
            for (int f = 0; f < Faces; ++f)
                writeElement(out, cells + c * nodes, faces[f], N, offset, materials ? materials + c : nullptr);
        offset += mesh->nVertices;
    }
}

long long cellsOf(const MeshClass* mesh, int kind) { return mesh->cells && mesh->cells[kind] ? std::max(mesh->cellCount[kind], 0) : 0; }

// The reference written after a vertex: the first function marked as references, else the
// single colour component on request, else 0.
void writeReference(QTextStream& out, const BasicClass& zone, long long v, bool saveColorAsMat)
{
    for (int f = 0; zone.vertexFuncFlags && zone.vertexFuncs && f < zone.nVertexFuncs; ++f)
        if (zone.vertexFuncFlags[f] == 1 && zone.vertexFuncs[f]) {
            out << ' ' << zone.vertexFuncs[f][v];
            return;
        }
    if (saveColorAsMat && zone.colorComponents == 1 && zone.vertexColors) out << ' ' << truncatedOrZero(zone.vertexColors[v]);
    else out << " 0";
}
}  // namespace

void ModelClass::writeMeshCellFaces(QTextStream& out, int kind) const
{
    if (kind == KIND_TRIANGLE) {
        writeCellFaces(out, meshes, KIND_PRISM, kFacePrismTriangles);
        writeCellFaces(out, meshes, KIND_PYRAMID, kFacePyramidTriangles);
    } else if (kind == KIND_QUAD) {
        writeCellFaces(out, meshes, KIND_PRISM, kFacePrismQuads);
        writeCellFaces(out, meshes, KIND_PYRAMID, kFacePyramidQuads);
    }
}

int ModelClass::saveMESH(const QString& fileName, bool saveColorAsMat)
{
    QList<const BasicClass*> zones;
    for (const MeshClass* mesh : meshes) zones.append(mesh);
    for (const GridClass* grid : grids) zones.append(grid);
    const long long points = modelVertexCount(*this);

    const int written = writeTextFile(outputFileName(fileName, ".mesh"), [&](QTextStream& out) {
        out << "MeshVersionFormatted 1\nDimension\n3\nVertices\n" << points << '\n';
        for (const BasicClass* zone : zones)
            for (long long v = 0; v < zone->nVertices; ++v) {
                const double* p = zone->xyz + 3 * v;
                out << realToString(static_cast<float>(p[0])) << ' ' << realToString(static_cast<float>(p[1])) << ' '
                    << realToString(static_cast<float>(p[2]));
                writeReference(out, *zone, v, saveColorAsMat);
                out << '\n';
            }

        // The first grid decides for all: hexahedra when it has cells, else faces.
        const bool hexahedra = !grids.isEmpty() && grids[0]->I > 1 && grids[0]->J > 1 && grids[0]->K > 1;
        const int gridKind = hexahedra ? KIND_HEXAHEDRON : KIND_QUAD;
        long long gridElements = 0;
        for (const GridClass* grid : grids) gridElements += hexahedra ? gridCellCount(*grid) : gridFaceCount(*grid);
        const auto writeGrids = [&] {
            long long base = 0;
            for (const MeshClass* mesh : meshes) base += mesh->nVertices;
            for (const GridClass* grid : grids) {
                if (hexahedra) writeGridHexahedra(out, grid, static_cast<int>(base), true);
                else writeGridQuadsMesh(out, grid, static_cast<int>(base), true);
                base += grid->nVertices;
            }
        };

        if (meshes.isEmpty()) {
            if (gridElements > 0) {
                out << (hexahedra ? "Hexahedra" : " Quadrilaterals") << '\n' << gridElements << '\n';
                writeGrids();
            }
        } else {
            for (const Section& section : kWriteOrder) {
                const int t = section.kind;
                long long elements = 0;
                for (const MeshClass* mesh : meshes) {
                    elements += cellsOf(mesh, t);
                    if (t == KIND_TRIANGLE) elements += 2 * cellsOf(mesh, KIND_PRISM) + 4 * cellsOf(mesh, KIND_PYRAMID);
                    if (t == KIND_QUAD) elements += 3 * cellsOf(mesh, KIND_PRISM) + cellsOf(mesh, KIND_PYRAMID);
                }
                if (t == gridKind) elements += gridElements;
                if (elements == 0) continue;
                out << section.keyword << '\n' << elements << '\n';
                long long offset = 1;
                for (const MeshClass* mesh : meshes) {
                    const int nodes = nodesOfKind(t);
                    const int* materials = mesh->materials ? mesh->materials[t] : nullptr;
                    for (long long c = 0; c < cellsOf(mesh, t); ++c)
                        writeElement(out, mesh->cells[t] + c * nodes, nullptr, nodes, offset, materials ? materials + c : nullptr);
                    offset += mesh->nVertices;
                }
                writeMeshCellFaces(out, t);
                if (t == gridKind) writeGrids();
            }
        }
        out << "End\n";
    });
    if (written != ERR_NONE) return written;

    // One group of F values for every vertex of the list. F comes from the first zone of the
    // kind written (mesh zones, unless the model came from OFF); the grids' values are always
    // written, so a mixed model keeps them, and a zone with fewer functions gets 0 for the rest.
    const bool meshValues = !meshes.isEmpty() && !this->fileName.endsWith(QLatin1String(".off"), Qt::CaseInsensitive);
    const BasicClass* first = meshValues ? static_cast<const BasicClass*>(meshes[0]) : grids.isEmpty() ? nullptr : grids[0];
    const int functions = first ? first->nVertexFuncs : 0;
    if (functions <= 0 || !first->vertexFuncs) return ERR_NONE;
    return writeTextFile(outputFileName(fileName, ".bb"), [&](QTextStream& out) {
        out << "3 " << functions << ' ' << points << " 2\n";
        const QString zero = ' ' + realToString(0);
        for (int z = 0; z < zones.size(); ++z) {
            const BasicClass* zone = zones[z];
            const bool written = (z >= meshes.size() || meshValues) && zone->vertexFuncs;
            const int own = written ? std::min(zone->nVertexFuncs, functions) : 0;
            for (long long v = 0; v < zone->nVertices; ++v)
                for (int f = 0; f < functions; ++f) {
                    if (f < own && zone->vertexFuncs[f]) out << ' ' << realToString(static_cast<float>(zone->vertexFuncs[f][v]));
                    else out << zero;
                }
        }
    });
}
