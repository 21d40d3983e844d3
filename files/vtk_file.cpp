// Legacy VTK in its ASCII form (the 4.2 layout and older): read into one zone, written from
// the whole model as one unstructured grid.

#include "files/count_bounds.h"
#include "files/growing_array.h"
#include "files/line_reader.h"
#include "files/memory_budget.h"
#include "files/reader_shape.h"
#include "files/text_numbers.h"
#include "files/text_tokens.h"
#include "files/writer_conventions.h"
#include "files/zone_functions.h"
#include "geometry/array_buffer.h"
#include "geometry/config_data.h"
#include "geometry/grid_class.h"
#include "geometry/mesh_class.h"
#include "model/model_class.h"

#include <QDebug>
#include <QFile>
#include <QTextStream>

#include <climits>
#include <cmath>
#include <memory>
#include <vector>

namespace {
enum class DataSet { Unstructured, PolyData, StructuredGrid, StructuredPoints };
enum class DataMode { None, Point, Cell, Mismatched };

// Cell kind of a type code, or 0 for a code that gives no cell.
int kindOfTypeCode(int code)
{
    switch (code) {
    case 5: return KIND_TRIANGLE;
    case 9: return KIND_QUAD;
    case 10: return KIND_TETRAHEDRON;
    case 11:
    case 12: return KIND_HEXAHEDRON;
    case 13: return KIND_PRISM;
    case 14: return KIND_PYRAMID;
    default: return 0;
    }
}

// A blank in a name is written as the format's escape "%20".
QString decodedName(QString name) { return name.replace(QLatin1String("%20"), QLatin1String(" ")); }

int typeCodeOfKind(int kind)
{
    switch (kind) {
    case 1: return 1;
    case KIND_LINE: return 3;
    case KIND_TRIANGLE: return 5;
    case KIND_QUAD: return 9;
    case KIND_TETRAHEDRON: return 10;
    case KIND_PYRAMID: return 14;
    case KIND_PRISM: return 13;
    case KIND_HEXAHEDRON: return 12;
    default: return kind >= 5 && kind <= KIND_MAX_POLYGON ? 7 : 0;
    }
}

// A voxel lists its corners row by row; a hexahedron goes round each face.
constexpr int kVoxelCorners[8] = {0, 1, 3, 2, 4, 5, 7, 6};

// Reads lines until `count` values are stored: store(k, tokens) takes value k (from 0) from
// the line's tokens. Numbers after the last one on its line are passed over. Returns how
// many were stored, which is fewer only when the file ended.
template <typename Store>
long long readValueLines(LineReader& in, int& counter, long long count, Store&& store)
{
    std::string_view line;
    long long stored = 0;
    while (stored < count && !in.atEnd()) {
        ModelClass::readNonEmptyLine(in, line, counter);
        for (TokenCursor tokens(line); stored < count && !tokens.atEnd();) store(stored++, tokens);
    }
    return stored;
}

double nextReal(TokenCursor& tokens)
{
    double value = 0;
    tokens.nextReal(value);
    return value;
}

// Room for `count` numbers of two bytes each in what is left of the file.
bool numbersFit(LineReader& in, long long count) { return fitsInText(count, 2, in.bytesRemaining()); }

// The tokens of a keyword line, whose later tokens are read by position.
class Words {
public:
    void split(std::string_view line)
    {
        words_.clear();
        TokenCursor cursor(line);
        for (std::string_view word; cursor.next(word);) words_.push_back(word);
    }
    int size() const { return static_cast<int>(words_.size()); }
    std::string_view operator[](int i) const { return words_[static_cast<size_t>(i)]; }
    int toIntAt(int i) const { return i < size() ? toInt(words_[static_cast<size_t>(i)]) : 0; }
    double toRealAt(int i) const { return i < size() ? toReal(words_[static_cast<size_t>(i)]) : 0; }
    QString textAt(int i) const
    {
        return i < size() ? QString::fromUtf8(words_[static_cast<size_t>(i)].data(), static_cast<qsizetype>(words_[static_cast<size_t>(i)].size()))
                          : QString();
    }

private:
    std::vector<std::string_view> words_;
};

// I x J x K of dimensions of at least 1, or LLONG_MAX when beyond 64 bits.
long long pointsOf(const long long dims[3])
{
    long long n = 1;
    for (int a = 0; a < 3; ++a)
        if (__builtin_mul_overflow(n, dims[a], &n)) return LLONG_MAX;
    return n;
}

// The cells of a cell section in file order: each cell's count of vertex numbers, and the
// numbers in one list per count that some kind has (3, 4, 5, 6, 8). A cell of another count
// makes no cell of any kind, so its numbers are not kept.
struct CellLists {
    static constexpr int kLongest = 8;
    std::unique_ptr<GrowingArray<int>> lists[kLongest + 1];
    GrowingArray<unsigned char> sizes;  // 0 for a count no kind has

    long long listed() const { return sizes.size(); }
    // Lists one more cell of n numbers; its numbers go to the list returned (null: dropped).
    GrowingArray<int>* add(int n)
    {
        const bool kept = n == 3 || n == 4 || n == 5 || n == 6 || n == 8;
        sizes.push(static_cast<unsigned char>(kept ? n : 0));
        if (!kept) return nullptr;
        if (!lists[n]) lists[n] = std::make_unique<GrowingArray<int>>();
        return lists[n].get();
    }
};

class VtkReader {
public:
    VtkReader(ModelClass& model, LineReader& in, int& counter, bool loadAsCellFunc)
        : model_(model), in_(in), counter_(counter), loadAsCellFunc_(loadAsCellFunc)
    {
    }

    void read()
    {
        readHeader();
        if (structured()) grid_ = std::make_unique<GridClass>();
        else mesh_ = std::make_unique<MeshClass>();
        zone().zoneNumber = 0;
        if (dataSet_ == DataSet::StructuredPoints) generatePoints();
        else readPoints();
        readSections();
        if (mesh_) buildMesh();
    }

    // Hands the zone to the model.
    void finish()
    {
        if (mesh_) model_.meshes.append(mesh_.release());
        else model_.grids.append(grid_.release());
    }

private:
    BasicClass& zone() { return mesh_ ? static_cast<BasicClass&>(*mesh_) : *grid_; }
    bool structured() const { return dataSet_ == DataSet::StructuredGrid || dataSet_ == DataSet::StructuredPoints; }

    void nextLine() { ModelClass::readNonEmptyLine(in_, line_, counter_); }
    // The line's first token is the keyword.
    bool keyword(const char* word) const
    {
        std::string_view first;
        return TokenCursor(line_).next(first) && equalsNoCase(first, word);
    }

    void readHeader()
    {
        nextLine();  // the version line
        nextLine();
        model_.setName(QString::fromUtf8(line_.data(), static_cast<qsizetype>(line_.size())));
        nextLine();
        if (line_ != "ASCII") {
            qDebug() << "Binary format detected!";
            throw ERR_OPEN_FILE;
        }
        nextLine();
        words_.split(line_);
        const struct { const char* word; DataSet kind; } kinds[] = {
            {"UNSTRUCTURED_GRID", DataSet::Unstructured},
            {"POLYDATA", DataSet::PolyData},
            {"STRUCTURED_GRID", DataSet::StructuredGrid},
            {"STRUCTURED_POINTS", DataSet::StructuredPoints},
        };
        for (int i = 0; i < words_.size(); ++i)
            for (const auto& k : kinds)
                if (equalsNoCase(words_[i], k.word)) {
                    dataSet_ = k.kind;
                    return;
                }
        throw ERR_FILE_TYPE;
    }

    void readPoints()
    {
        long long dims[3] = {0, 0, 0};
        bool haveDims = false;
        for (;;) {
            words_.split(line_ = ModelClass::readDataLine(in_, counter_));
            if (keyword("POINTS") || in_.atEnd()) break;  // at the end the last line stands in
            if (dataSet_ == DataSet::StructuredGrid && keyword("DIMENSIONS")) {
                for (int a = 0; a < 3; ++a) dims[a] = words_.toIntAt(a + 1);
                haveDims = true;
            }
        }
        const long long n = words_.toIntAt(1);
        if (n < 0) throw ERR_NO_MEMORY;
        if (!numbersFit(in_, 3 * n)) throw ERR_NO_POINTS;
        if (dataSet_ == DataSet::StructuredGrid) {
            if (!haveDims || dims[0] < 1 || dims[1] < 1 || dims[2] < 1 || pointsOf(dims) != n)
                throw ERR_NO_POINTS;
            setGridDimensions(dims);
        }
        BasicClass& z = zone();
        z.nVertices = static_cast<int>(n);
        z.xyz = allocArray<double>(3 * n);
        double* xyz = z.xyz;
        if (readValueLines(in_, counter_, 3 * n, [xyz](long long k, TokenCursor& t) { xyz[k] = nextReal(t); }) < 3 * n)
            throw ERR_NO_POINTS;
        pointCount_ = n;
    }

    void setGridDimensions(const long long dims[3])
    {
        grid_->I = static_cast<int>(dims[0]);
        grid_->J = static_cast<int>(dims[1]);
        grid_->K = static_cast<int>(dims[2]);
        cellCount_ = (dims[0] - 1) * (dims[1] - 1) * (dims[2] - 1);
    }

    // The header of DIMENSIONS, SPACING (or ASPECT_RATIO) and ORIGIN lines; the line that
    // ends it is the section loop's first.
    void generatePoints()
    {
        long long dims[3] = {1, 1, 1};
        double spacing[3] = {1, 1, 1};
        double origin[3] = {0, 0, 0};
        for (int recognised = 0; recognised < 3 && !in_.atEnd(); ++recognised) {
            words_.split(line_ = ModelClass::readDataLine(in_, counter_));
            if (keyword("DIMENSIONS")) {
                for (int a = 0; a < 3; ++a) dims[a] = words_.toIntAt(a + 1);
            } else if (keyword("ASPECT_RATIO") || keyword("SPACING")) {
                for (int a = 0; a < 3; ++a) spacing[a] = words_.toRealAt(a + 1);
            } else if (keyword("ORIGIN")) {
                for (int a = 0; a < 3; ++a) origin[a] = words_.toRealAt(a + 1);
            } else {
                pendingLine_ = true;
                break;
            }
        }
        if (dims[0] < 1 || dims[1] < 1 || dims[2] < 1) throw ERR_NO_POINTS;
        const long long n = pointsOf(dims);
        // The coordinates take no room in the file: bound them, and the view points the
        // preparation gives every vertex, by memory.
        requireMemoryFor(n, 3 * sizeof(double) + kViewPointBytes);
        requireIndexRange(n);
        setGridDimensions(dims);
        grid_->nVertices = static_cast<int>(n);
        double* xyz = grid_->xyz = allocArray<double>(3 * n);
        for (long long k = 0; k < dims[2]; ++k)
            for (long long j = 0; j < dims[1]; ++j)
                for (long long i = 0; i < dims[0]; ++i) {
                    *xyz++ = spacing[0] * i + origin[0];
                    *xyz++ = spacing[1] * j + origin[1];
                    *xyz++ = spacing[2] * k + origin[2];
                }
        pointCount_ = n;
    }

    void readSections()
    {
        for (;;) {
            if (!pendingLine_) {
                if (in_.atEnd()) return;
                nextLine();
            }
            pendingLine_ = false;
            words_.split(line_);
            if (keyword("CELLS")) readCellSection(Section::Cells);
            else if (keyword("CELL_TYPES")) readCellTypes();
            else if (keyword("FIELD")) {
                if (!readField()) return;
            } else if (keyword("POINT_DATA")) mode_ = words_.toIntAt(1) == pointCount_ ? DataMode::Point : DataMode::Mismatched;
            else if (keyword("SCALARS") && mode_ == DataMode::Point) {
                if (!readPointScalars()) return;
            } else if (keyword("POLYGONS")) readCellSection(Section::Polygons);
            else if (keyword("CELL_DATA")) mode_ = words_.toIntAt(1) == cellCount_ ? DataMode::Cell : DataMode::Mismatched;
            else if (keyword("SCALARS") && mode_ == DataMode::Cell) {
                if (!readCellScalars()) return;
            } else if (keyword("TRIANGLE_STRIPS")) readCellSection(Section::Strips);
        }
    }

    enum class Section { Cells, Polygons, Strips };

    // One cell a line; a line shorter than its count goes on over the next lines, and
    // numbers after a cell's last are passed over. Each section replaces the one before.
    void readCellSection(Section section)
    {
        static const char* const names[] = {"CELLS", "POLYGONS", "TRIANGLE_STRIPS"};
        if (structured()) {
            qDebug().nospace() << names[static_cast<int>(section)] << " in structured class";
            throw ERR_PRIMITIVE_TYPE;
        }
        const long long n = words_.toIntAt(1), size = words_.toIntAt(2);
        if (n < 0 || size < 0) throw ERR_NO_MEMORY;
        if (!numbersFit(in_, n) || !numbersFit(in_, size)) throw ERR_UNEXPECTED_END;
        cells_ = std::make_unique<CellLists>();
        types_ = std::make_unique<GrowingArray<int>>();

        // The 5.1 layout puts OFFSETS and CONNECTIVITY arrays after the counts.
        if (in_.atEnd()) {
            if (n > 0) throw ERR_UNEXPECTED_END;
        } else {
            nextLine();
            if (keyword("OFFSETS")) throw ERR_PRIMITIVE_TYPE;
            pendingLine_ = n == 0;
        }
        for (long long c = 0; c < n; ++c) {
            if (c > 0) nextLine();
            TokenCursor numbers(line_);
            int count = 0;
            if (!numbers.nextInt(count)) throw ERR_UNEXPECTED_END;  // only the end gives no token
            if (section == Section::Strips) readStrip(numbers, count);
            else readCell(numbers, count, section == Section::Polygons);
        }
        cellCount_ = cells_->listed();
    }

    // Calls each(number) for the next `count` numbers, on this line and the next.
    template <typename Each>
    void readCellNumbers(TokenCursor& numbers, int count, Each&& each)
    {
        for (int left = count, v = 0; left > 0;) {
            if (!numbers.nextInt(v)) {
                if (in_.atEnd()) throw ERR_UNEXPECTED_END;
                nextLine();
                numbers = TokenCursor(line_);
                continue;
            }
            each(v);
            --left;
        }
    }

    void readCell(TokenCursor& numbers, int count, bool polygon)
    {
        const int given = count > 0 ? count : 0;
        GrowingArray<int>* list = cells_->add(given);
        readCellNumbers(numbers, given, [list](int v) {
            if (list) list->push(v);
        });
        if (polygon) types_->push(given == 3 ? 5 : given == 4 ? 9 : 7);
    }

    // Each point after the second closes a triangle with the two before it.
    void readStrip(TokenCursor& numbers, int count)
    {
        int previous[2] = {0, 0};
        int seen = 0;
        readCellNumbers(numbers, count > 0 ? count : 0, [&](int p) {
            if (++seen >= 3) {
                GrowingArray<int>* list = cells_->add(3);
                for (int v : {previous[0], previous[1], p}) list->push(v);
                types_->push(5);
            }
            previous[0] = previous[1];
            previous[1] = p;
        });
    }

    void readCellTypes()
    {
        if (structured()) {
            qDebug() << "CELL_TYPES in structured class";
            throw ERR_PRIMITIVE_TYPE;
        }
        if (words_.toIntAt(1) != cellCount_) qDebug() << "ahtung! ne shoditso!";
        if (!numbersFit(in_, cellCount_)) throw ERR_UNEXPECTED_END;
        types_ = std::make_unique<GrowingArray<int>>();
        const long long stored = readValueLines(in_, counter_, cellCount_, [this](long long, TokenCursor& t) {
            int code = 0;
            t.nextInt(code);
            if (kindOfTypeCode(code) == 0) qDebug().nospace() << "Unknow element " << code;
            types_->push(code);
        });
        if (stored < cellCount_) throw ERR_UNEXPECTED_END;
    }

    // Point scalars: SCALARS, a name of one or more tokens, a type word, optionally a
    // component count. False when the loop is to end.
    bool readPointScalars()
    {
        const int last = words_.size() - 1;
        const bool countGiven = last >= 1 && words_[last][0] >= '0' && words_[last][0] <= '9' && words_.toIntAt(last) > 0;
        const int m = countGiven ? words_.toIntAt(last) : 1;
        const int typeWord = countGiven ? last - 1 : last;
        QString base;
        for (int i = 1; i < typeWord; ++i) base += decodedName(words_.textAt(i)) + QLatin1Char(' ');
        // Bound the names too: a zone without points would take any count.
        if (!numbersFit(in_, std::max(pointCount_, 1LL) * m)) return false;
        nextLine();  // LOOKUP_TABLE
        for (int c = 0; c < m; ++c) model_.nodeFunctionNames.append(base + QString::number(c));
        BasicClass& z = zone();
        return model_.readVTKPointData(z.vertexFuncs, z.vertexFuncFlags, z.nVertexFuncs, z.nVertices, m, in_, counter_);
    }

    // Cell scalars of one component; more end the loop (false).
    bool readCellScalars()
    {
        if (words_.size() > 3 && words_.toIntAt(3) != 1) return false;
        const QString name = decodedName(words_.textAt(1));
        nextLine();  // LOOKUP_TABLE
        return readCellValues(name);
    }

    // One array of cell values. A grid keeps it as a cell function (a flat grid, which has
    // no cells here, passes it over); a mesh keeps it for the zone build.
    bool readCellValues(const QString& name)
    {
        if (grid_) {
            if (cellCount_ == 0) return true;
            model_.cellFunctionNames.append(name);
            return model_.readVTKCellData(grid_->cellFunctions, grid_->nCellFuncs, in_, counter_, grid_->I, grid_->J, grid_->K);
        }
        ModelClass::readIntValues(cellValues_, requireIndexRange(cellCount_), in_, counter_);
        cellValueNames_.append(name);
        return true;
    }

    // False when the loop is to end.
    bool readField()
    {
        const long long arrays = words_.size() > 2 ? words_.toIntAt(2) : 1;
        if (arrays < 0) throw ERR_NO_MEMORY;
        if (!numbersFit(in_, arrays)) throw ERR_UNEXPECTED_END;
        for (long long a = 0; a < arrays; ++a) {
            if (in_.atEnd()) throw ERR_UNEXPECTED_END;
            nextLine();
            words_.split(line_);
            const long long components = words_.toIntAt(1), tuples = words_.toIntAt(2);
            if (components < 0 || tuples < 0) throw ERR_NO_MEMORY;
            const int nameToken =
                words_.size() > 0 && (containsNoCase(words_[0], "FIELD") || containsNoCase(words_[0], "LOOKUP_TABLE")) ? 1 : 0;
            const QString name = decodedName(words_.textAt(nameToken));
            if (components == 1 && tuples == pointCount_) {
                model_.nodeFunctionNames.append(name);
                BasicClass& z = zone();
                if (!model_.readVTKPointData(z.vertexFuncs, z.vertexFuncFlags, z.nVertexFuncs, z.nVertices, 1, in_, counter_))
                    return false;
            } else if (components == 1 && tuples == cellCount_ && (mesh_ || cellCount_ > 0)) {
                if (!readCellValues(name)) return false;
            } else {
                const long long values = components * tuples;
                std::string_view skipped;
                if (readValueLines(in_, counter_, values, [&skipped](long long, TokenCursor& t) { t.next(skipped); }) < values)
                    throw ERR_UNEXPECTED_END;
            }
        }
        return true;
    }

    // The kinds' arrays from the cell lists: a list whose cells all make one kind becomes
    // that kind's array as it stands, the others are copied cell by cell; each list goes as
    // soon as it is used, so the scratch never doubles the cells.
    void buildMesh()
    {
        MeshClass& zone = *mesh_;
        zone.cells = allocArray<int*>(KIND_COUNT);
        const long long listed = cells_ ? cells_->listed() : 0;
        const unsigned char* sizes = listed > 0 ? cells_->sizes.data() : nullptr;
        const int* types = types_ ? types_->data() : nullptr;
        const long long typed = types_ ? std::min<long long>(types_->size(), listed) : 0;

        // Arrays of another length than the final cell list belong to an earlier one.
        QList<const QList<double>*> kept;
        QStringList keptNames;
        for (int a = 0; a < cellValues_.size(); ++a)
            if (cellValues_[a].size() == listed) {
                kept.append(&cellValues_[a]);
                keptNames.append(cellValueNames_[a]);
            }

        // The kind of each typed cell whose own count fits its code; 0 leaves it out.
        const auto kindOfCell = [&](long long c) {
            const int kind = c < typed ? kindOfTypeCode(types[c]) : 0;
            return kind != 0 && sizes[c] == nodesOfKind(kind) ? kind : 0;
        };
        long long counts[KIND_COUNT] = {};
        int onlyKind[CellLists::kLongest + 1] = {};  // per list: its one kind, or -1
        for (long long c = 0; c < listed; ++c) {
            const int kind = kindOfCell(c);
            if (kind != 0) ++counts[kind];
            else if (c < typed) qDebug() << "Unknow element in VTK! line:" << c << "elem" << types[c];
            int& only = onlyKind[sizes[c]];
            only = only == 0 || only == kind ? kind : -1;
            if (kind == 0) only = -1;
        }

        const int functions = loadAsCellFunc_ ? static_cast<int>(kept.size()) : 0;
        const bool withMaterials = !loadAsCellFunc_ && !kept.isEmpty();
        if (withMaterials) zone.materials = allocArray<int*>(KIND_COUNT);
        if (functions > 0) {
            zone.cellFuncs = allocArray<double*>(KIND_COUNT);
            zone.nCellFuncs = functions;
        }
        for (int n = 0; n <= CellLists::kLongest; ++n)
            if (onlyKind[n] > 0) zone.cells[onlyKind[n]] = cells_->lists[n]->takeExact();
        for (int t = 0; t < KIND_COUNT; ++t) {
            if (counts[t] == 0) continue;
            zone.cellCount[t] = requireIndexRange(counts[t]);
            if (!zone.cells[t]) zone.cells[t] = allocArray<int>(requireIndexRange(counts[t] * nodesOfKind(t)));
            if (withMaterials) zone.materials[t] = allocArray<int>(counts[t]);
            if (functions > 0) zone.cellFuncs[t] = allocArray<double>(requireIndexRange(counts[t] * functions));
        }

        long long filled[KIND_COUNT] = {};
        long long read[CellLists::kLongest + 1] = {};
        for (long long c = 0; c < listed; ++c) {
            const int n = sizes[c];
            const long long position = read[n]++ * n;
            const int kind = kindOfCell(c);
            if (kind == 0) continue;
            const long long index = filled[kind]++;
            int* cell = zone.cells[kind] + index * n;
            if (onlyKind[n] <= 0) std::copy(cells_->lists[n]->data() + position, cells_->lists[n]->data() + position + n, cell);
            if (types[c] == 11) {
                int corners[8];
                std::copy(cell, cell + 8, corners);
                for (int i = 0; i < 8; ++i) cell[i] = corners[kVoxelCorners[i]];
            }
            if (withMaterials) zone.materials[kind][index] = truncatedOrZero((*kept[0])[c]);
            for (int f = 0; f < functions; ++f) zone.cellFuncs[kind][index * functions + f] = (*kept[f])[c];
        }
        cells_.reset();
        types_.reset();
        if (functions > 0) model_.cellFunctionNames.append(keptNames);
    }

    ModelClass& model_;
    LineReader& in_;
    int& counter_;
    const bool loadAsCellFunc_;
    std::string_view line_;
    Words words_;
    bool pendingLine_ = false;  // line_ is still to be read by the section loop
    DataSet dataSet_ = DataSet::Unstructured;
    DataMode mode_ = DataMode::None;
    std::unique_ptr<MeshClass> mesh_;
    std::unique_ptr<GridClass> grid_;
    long long pointCount_ = 0;
    long long cellCount_ = 0;
    std::unique_ptr<CellLists> cells_;
    std::unique_ptr<GrowingArray<int>> types_;  // one code a cell
    QList<QList<double>> cellValues_;
    QStringList cellValueNames_;
};

}  // namespace

bool ModelClass::readVTKPointData(double**& vertexFuncs, unsigned char*& vertexFuncFlags, int& nVertexFuncs, int n, int m,
                                  LineReader& in, int& counter)
{
    const long long values = static_cast<long long>(n) * m;
    const auto withdrawNames = [this, m] {
        for (int c = 0; c < m; ++c) nodeFunctionNames.removeLast();
    };
    if (!numbersFit(in, values)) {
        withdrawNames();
        return false;
    }
    const int first = nVertexFuncs;
    growFunctions(vertexFuncs, &vertexFuncFlags, nVertexFuncs, m, n);
    double** table = vertexFuncs + first;
    if (readValueLines(in, counter, values, [table, m](long long k, TokenCursor& t) { table[k % m][k / m] = nextReal(t); }) <
        values) {
        withdrawFunctions(vertexFuncs, nVertexFuncs, m);
        withdrawNames();
        return false;
    }
    return true;
}

bool ModelClass::readVTKCellData(double**& cellFunctions, int& nCellFuncs, LineReader& in, int& counter, int I, int J, int K)
{
    const long long cells = (static_cast<long long>(I) - 1) * (J - 1) * (K - 1);
    if (!numbersFit(in, cells)) {
        cellFunctionNames.removeLast();
        return false;
    }
    growFunctions(cellFunctions, nullptr, nCellFuncs, 1, cells);
    double* values = cellFunctions[nCellFuncs - 1];
    if (readValueLines(in, counter, cells, [values](long long k, TokenCursor& t) { values[k] = nextReal(t); }) < cells) {
        withdrawFunctions(cellFunctions, nCellFuncs, 1);
        cellFunctionNames.removeLast();
        return false;
    }
    return true;
}

void ModelClass::readIntValues(QList<QList<double>>& arrays, int n, LineReader& in, int& counter)
{
    if (!numbersFit(in, n)) throw ERR_UNEXPECTED_END;
    QList<double> values(n);
    double* data = values.data();
    if (readValueLines(in, counter, n, [data](long long k, TokenCursor& t) { data[k] = nextReal(t); }) < n)
        throw ERR_UNEXPECTED_END;
    arrays.append(std::move(values));
}

int ModelClass::loadVTK(const QString& fileName, ConfigData* config)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) return ERR_OPEN_FILE;
    LineReader in(file);
    int counter = 0;
    VtkReader reader(*this, in, counter, config && config->loadAsCellFunc);
    const int result = runReader(counter, [&] { reader.read(); });
    if (result == ERR_NONE) reader.finish();
    return result;
}

int ModelClass::saveVTK(const QString& fileName)
{
    return writeTextFile(outputFileName(fileName, ".vtk"), [&](QTextStream& out) {
        out << "# vtk DataFile Version 3.0\n" << getTitle() << "\nASCII\nDATASET UNSTRUCTURED_GRID\n";

        QList<const BasicClass*> zones;
        for (const MeshClass* mesh : meshes) zones.append(mesh);
        for (const GridClass* grid : grids) zones.append(grid);
        const long long points = modelVertexCount(*this);
        out << "POINTS " << points << " double\n";
        for (const BasicClass* zone : zones)
            for (long long v = 0; v < zone->nVertices; ++v) {
                const double* p = zone->xyz + 3 * v;
                out << p[0] << ' ' << p[1] << ' ' << p[2] << '\n';
            }

        // Kind-0 cells and the kinds without cells of their own are left out.
        const auto written = [](const MeshClass* mesh, int t) {
            return typeCodeOfKind(t) != 0 && mesh->cells && mesh->cells[t] ? std::max(mesh->cellCount[t], 0) : 0;
        };
        long long cells = 0, numbers = 0;
        for (const MeshClass* mesh : meshes)
            for (int t = 0; t < KIND_COUNT; ++t) {
                cells += written(mesh, t);
                numbers += static_cast<long long>(written(mesh, t)) * (nodesOfKind(t) + 1);
            }
        // A grid's cells are its hexahedra; a flat grid's are its quadrilaterals.
        const auto flatQuads = [](const GridClass* grid) { return gridCellCount(*grid) > 0 ? 0 : gridFaceCount(*grid); };
        const auto gridCells = [&](const GridClass* grid) { return gridCellCount(*grid) + flatQuads(grid); };
        for (const GridClass* grid : grids) {
            cells += gridCells(grid);
            numbers += 9 * gridCellCount(*grid) + 5 * flatQuads(grid);
        }

        if (cells > 0) {
            out << "CELLS " << cells << ' ' << numbers << '\n';
            long long offset = 0;
            for (const MeshClass* mesh : meshes) {
                for (int t = 0; t < KIND_COUNT; ++t) {
                    const int nodes = nodesOfKind(t);
                    for (long long c = 0; c < written(mesh, t); ++c) {
                        out << nodes;
                        for (int i = 0; i < nodes; ++i) out << ' ' << offset + mesh->cells[t][c * nodes + i];
                        out << '\n';
                    }
                }
                offset += mesh->nVertices;
            }
            for (const GridClass* grid : grids) {
                if (flatQuads(grid) > 0) writeGridFacesOff(out, grid, static_cast<int>(offset), true, 0);
                else writeGridHexahedra(out, grid, static_cast<int>(offset - 1), false);
                offset += grid->nVertices;
            }
            out << "CELL_TYPES " << cells << '\n';
            for (const MeshClass* mesh : meshes)
                for (int t = 0; t < KIND_COUNT; ++t)
                    for (long long c = 0; c < written(mesh, t); ++c) out << typeCodeOfKind(t) << '\n';
            for (const GridClass* grid : grids) {
                for (long long c = 0; c < gridCellCount(*grid); ++c) out << "12\n";
                for (long long c = 0; c < flatQuads(grid); ++c) out << "9\n";
            }
        }

        // Point data only where every zone has the first zone's functions.
        const int functions = zones.isEmpty() ? 0 : zones.first()->nVertexFuncs;
        bool everyZone = functions > 0;
        for (const BasicClass* zone : zones)
            if (zone->nVertexFuncs < functions || !zone->vertexFuncs) everyZone = false;
        if (everyZone) {
            out << "POINT_DATA " << points << '\n';
            for (int f = 0; f < functions; ++f) {
                QString name = f < nodeFunctionNames.size() ? nodeFunctionNames[f] : QString();
                if (name.isEmpty()) name = QStringLiteral("Variable%1").arg(f);
                // A blank would end the name for other readers; %20 is the format's escape.
                out << "SCALARS " << name.replace(QLatin1Char(' '), QLatin1String("%20")) << " float\nLOOKUP_TABLE default\n";
                for (const BasicClass* zone : zones)
                    for (long long v = 0; v < zone->nVertices; ++v) out << zone->vertexFuncs[f][v] << '\n';
            }
        }

        if (!meshes.isEmpty() && meshes.first()->materials) {
            out << "CELL_DATA " << cells << "\nFIELD FieldData 1\nmaterial 1 " << cells << " int\n";
            // Ten a line, counted anew for each kind and each grid.
            const auto writeRun = [&out](long long n, const int* values) {
                for (long long c = 0; c < n; ++c) {
                    out << (values ? values[c] : 0) << ' ';
                    if (c % 10 == 9) out << '\n';
                }
            };
            for (const MeshClass* mesh : meshes)
                for (int t = 0; t < KIND_COUNT; ++t)
                    writeRun(written(mesh, t), mesh->materials ? mesh->materials[t] : nullptr);
            for (const GridClass* grid : grids) writeRun(gridCells(grid), nullptr);
            out << '\n';
        }
    });
}
