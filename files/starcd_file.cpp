// StarCD pairs: a vertex file (.vrt) and a cell file (.cel) read into one zone of
// hexahedra, and written from the whole model with every cell's own node count.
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

#include <QFile>

#include <memory>
#include <string>
#include <vector>

namespace {
const char kCellSuffix[] = "  7\t1\t1\n";

// Older writers ran numbers together ("1.25-2.5"): each number after the first of a token
// has one digit before its point, maybe a minus sign. The pieces of a token of two or more
// dots become the numbers it holds; the string operations stay inside their pieces.
void separateRunTogetherNumbers(std::vector<std::string>& tokens)
{
    const auto chop = [](std::string& s) {
        if (!s.empty()) s.pop_back();
    };
    const auto chopMinus = [](std::string& s) {
        if (!s.empty() && s.back() == '-') s.pop_back();
    };
    const auto lastTwo = [](const std::string& s) { return s.size() > 2 ? s.substr(s.size() - 2) : s; };
    const auto withoutSign = [](std::string s) {
        if (!s.empty() && s.front() != '-') s.erase(0, 1);
        return s;
    };
    for (size_t i = 0; i < tokens.size(); ++i) {
        std::vector<std::string> p;
        size_t start = 0;
        for (;;) {
            const size_t dot = tokens[i].find('.', start);
            p.push_back(tokens[i].substr(start, dot == std::string::npos ? std::string::npos : dot - start));
            if (dot == std::string::npos) break;
            start = dot + 1;
        }
        if (p.size() < 3) continue;
        std::string first = p[0] + "." + p[1];
        chop(first);
        chopMinus(first);
        std::string second = withoutSign(lastTwo(p[1]) + "." + p[2]);
        std::vector<std::string> numbers{first};
        if (p.size() >= 4) {
            chop(second);
            chopMinus(second);
            numbers.push_back(second);
            numbers.push_back(withoutSign(lastTwo(p[2]) + "." + p[3]));
        } else {
            numbers.push_back(second);
        }
        tokens.erase(tokens.begin() + static_cast<long>(i));
        tokens.insert(tokens.begin() + static_cast<long>(i), numbers.begin(), numbers.end());
    }
}

// The vertices by their position in the file; the numbers written in it are not used. Tokens
// are split at spaces only: the writer's tab-joined suffix is one token.
void readVertices(LineReader& in, int& counter, GrowingArray<double>& xyz)
{
    std::string_view line;
    std::vector<std::string> repaired;
    while (!in.atEnd()) {
        ModelClass::readNonEmptyLine(in, line, counter);
        if (line.empty()) break;  // only blank lines were left
        SpaceTokenCursor words(line);
        std::string_view number;
        double p[3];
        if (words.next(number) && words.nextReal(p[0]) && words.nextReal(p[1]) && words.nextReal(p[2])) {
            for (double c : p) xyz.push(c);
        } else {  // fewer than 4 tokens
            repaired.clear();
            SpaceTokenCursor again(line);
            for (std::string_view token; again.next(token);) repaired.emplace_back(token);
            separateRunTogetherNumbers(repaired);
            if (repaired.size() < 4) throw ERR_UNEXPECTED_END;
            for (size_t k = 1; k <= 3; ++k) xyz.push(toReal(repaired[k]));
        }
        requireIndexRange(xyz.size() / 3);
    }
}

// Every cell line is a hexahedron: tokens 2 to 9 are 1-based vertex positions. A tab does not
// separate tokens, so the line the writer gives a cell of fewer nodes ends early.
void readCells(LineReader& in, int& counter, GrowingArray<int>& cells)
{
    std::string_view line;
    while (!in.atEnd()) {
        ModelClass::readNonEmptyLine(in, line, counter);
        if (line.empty()) break;
        SpaceTokenCursor words(line);
        std::string_view cellNumber;
        int corners[8];
        if (!words.next(cellNumber)) throw ERR_UNEXPECTED_END;
        for (int& corner : corners)
            if (!words.nextInt(corner)) throw ERR_UNEXPECTED_END;
        requireIndexRange(cells.size() + 8);
        for (int corner : corners) cells.push(toZeroBasedIndex(corner));
    }
}

}  // namespace

int ModelClass::loadStarCD(const QString& fileName)
{
    QFile vertexFile(outputFileName(fileName, ".vrt"));
    if (!vertexFile.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) return ERR_OPEN_FILE;
    auto zone = std::make_unique<MeshClass>();
    zone->zoneNumber = 0;
    int counter = 0;
    int result = runReader(counter, [&] {
        LineReader in(vertexFile);
        GrowingArray<double> xyz;
        readVertices(in, counter, xyz);
        if (xyz.size() == 0) throw ERR_NO_MEMORY;  // the code this format has always given an empty vertex file
        zone->nVertices = static_cast<int>(xyz.size() / 3);
        zone->xyz = xyz.takeExact();
        zone->cells = allocArray<int*>(KIND_COUNT);
    });
    if (result != ERR_NONE) return result;

    QFile cellFile(outputFileName(fileName, ".cel"));
    if (!cellFile.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) return ERR_OPEN_FILE;
    counter = 0;
    result = runReader(counter, [&] {
        LineReader in(cellFile);
        GrowingArray<int> cells;
        readCells(in, counter, cells);
        zone->cellCount[KIND_HEXAHEDRON] = static_cast<int>(cells.size() / 8);
        zone->cells[KIND_HEXAHEDRON] = cells.takeExact();
    });
    if (result != ERR_NONE) return result;
    meshes.append(zone.release());
    return ERR_NONE;
}

int ModelClass::saveStarCD(const QString& fileName)
{
    return writeTextFile(outputFileName(fileName, ".vrt"), [&](QTextStream& vertices) {
        // The vertex file stays empty when the cell file cannot be opened.
        const int cellsWritten = writeTextFile(outputFileName(fileName, ".cel"), [&](QTextStream& cells) {
            long long number = 0;
            forEachModelVertex(*this, [&](const double* p) {
                vertices << "  " << ++number << "  " << p[0] << "  " << p[1] << "  " << p[2] << '\n';
            });
            long long cell = 0;
            long long offset = 1;  // 1-based numbers across the zones
            for (const MeshClass* mesh : meshes) {
                for (int kind = 0; kind < KIND_COUNT; ++kind) {
                    const int* nodes = mesh->cells ? mesh->cells[kind] : nullptr;
                    if (!nodes) continue;
                    const int n = nodesOfKind(kind);
                    for (int c = 0; c < mesh->cellCount[kind]; ++c) {
                        cells << "  " << ++cell;
                        for (int i = 0; i < n; ++i) cells << "  " << offset + nodes[static_cast<long long>(c) * n + i];
                        cells << kCellSuffix;
                    }
                }
                offset += mesh->nVertices;
            }
            for (const GridClass* grid : grids) {
                forEachGridHexahedron(grid->I, grid->J, grid->K, [&](const long long* corners) {
                    cells << "  " << ++cell << ' ';
                    for (int i = 0; i < 8; ++i) cells << ' ' << offset + corners[i];
                    cells << kCellSuffix;
                });
                offset += grid->nVertices;
            }
        });
        vertices.flush();
        if (cellsWritten != ERR_NONE) throw static_cast<errors>(cellsWritten);
    });
}
