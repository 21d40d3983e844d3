// Tecplot ASCII data files: the header and zone records, the zone data in point and block
// packing, the companion solution file of a grid file, and the point-packed writer.
//
// Record lines go through Qt regular expressions, built once per reading; value lines are
// split and converted straight from the file's bytes.
#include "files/count_bounds.h"
#include "files/line_reader.h"
#include "files/memory_budget.h"
#include "files/reader_shape.h"
#include "files/text_numbers.h"
#include "files/text_tokens.h"
#include "files/writer_conventions.h"
#include "geometry/array_buffer.h"
#include "geometry/grid_class.h"
#include "geometry/mesh_class.h"
#include "model/model_class.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <charconv>
#include <climits>
#include <utility>
#include <vector>

// The patterns of the record lines, shared by a file and its companion.
class TecplotPatterns {
public:
    const QRegularExpression titleKey{R"([^a-z,A-Z]T\s*=)"};
    const QRegularExpression titleValue{R"(T\s*=\s*")"};
    // "T=" as a key of its own: the T of ET= stays.
    const QRegularExpression titleKeyText{R"((?<![A-Za-z])T=)"};
    const QRegularExpression parameterKey{R"([^a-z,A-Z]I\s*=)"};
    const QRegularExpression dimension[3] = {QRegularExpression(R"(I\s*=\s*)"), QRegularExpression(R"(J\s*=\s*)"),
                                             QRegularExpression(R"(K\s*=\s*)")};
    const QRegularExpression zoneTypeValue{R"(ZONETYPE\s*=\s*)"};
    const QRegularExpression shortTypeValue{R"(ET\s*=\s*)"};
    const QRegularExpression nodesKey{R"([^a-z,A-Z]N\s*=)"};
    const QRegularExpression nodesValue{R"(NODES\s*=\s*)"};
    const QRegularExpression nodesShortValue{R"(N[ODES]?\s*=\s*)"};
    const QRegularExpression elementsKey{R"([^a-z,A-Z]E\s*=)"};
    const QRegularExpression elementsValue{R"(ELEMENTS\s*=\s*)"};
    const QRegularExpression elementsShortValue{R"(E[LEMENTS]?\s*=\s*)"};
    const QRegularExpression packingValue{R"(DATAPACKING\s*=\s*)"};
    const QRegularExpression packingShortValue{R"(F\s*=\s*)"};
    const QRegularExpression locationValue{R"(VARLOCATION\s*=\s*)"};
    const QRegularExpression nameSeparator{R"("\,?\s*)"};
    const QRegularExpression countSeparator{R"(\,?\s+)"};
    const QRegularExpression locationSeparator{R"([\s,=\[\]]+)"};

    // The text after the pattern's first match, up to its second.
    static QString textAfter(const QString& line, const QRegularExpression& pattern);
    // The first non-empty piece of the text after the pattern, as an integer (0 when none).
    int countAfter(const QString& line, const QRegularExpression& pattern) const;
    // The first blank-separated word of the text after the pattern.
    static QString wordAfter(const QString& line, const QRegularExpression& pattern);
    // Appends the quoted names of a line; returns how many.
    int appendNames(const QString& line, QStringList& names) const;
    // The cell-centred variable numbers (1 to nv, ascending) of a VARLOCATION text, or
    // false when the text holds no digit and leaves the list as it was.
    bool readCellCentred(const QString& line, int nv, QList<int>& list) const;
};

// The lines of one file through readDataLine, and its values as one stream of tokens.
class TecplotTokens {
public:
    TecplotTokens(LineReader& in, int& counter) : in_(in), counter_(counter) {}

    std::string_view line() const { return line_; }
    QString lineText() const { return QString::fromUtf8(line_.data(), static_cast<qsizetype>(line_.size())); }
    void readLine() { line_ = ModelClass::readDataLine(in_, counter_); }
    // Makes a record line's remaining text the current line.
    void holdLine(const QString& text)
    {
        held_ = text.toUtf8();
        line_ = std::string_view(held_.constData(), static_cast<size_t>(held_.size()));
    }
    bool atEnd() { return in_.atEnd(); }
    int lineNumber() const { return counter_; }
    // What the rest of the file holds, the current line and its line end included.
    long long bytesAhead() const { return in_.bytesRemaining() + static_cast<long long>(line_.size()) + 1; }

    // The stream starts at the first token of the current line.
    void startValues() { cursor_ = TokenCursor(line_); }
    // The next value of the stream; a line used up is followed at once by the next one.
    double takeReal()
    {
        double value;
        if (!cursor_.nextReal(value)) throw ERR_UNEXPECTED_END;
        if (cursor_.atEnd()) {
            readLine();
            startValues();
        }
        return value;
    }

private:
    LineReader& in_;
    int& counter_;
    std::string_view line_;
    QByteArray held_;
    TokenCursor cursor_{std::string_view()};
};

namespace {
bool contains(const QString& line, const char* keyword) { return line.contains(QLatin1String(keyword), Qt::CaseInsensitive); }

bool hasDigit(const QString& text)
{
    for (QChar c : text)
        if (c >= u'0' && c <= u'9') return true;
    return false;
}

// A record line's first word holds a letter other than e and E; a value line's does not.
template <typename Char>
bool isRecordLine(const Char* p, const Char* end)
{
    while (p < end && (*p == ' ' || *p == '\t')) ++p;
    for (; p < end && *p != ' ' && *p != '\t'; ++p) {
        const int c = *p;
        if (((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) && c != 'e' && c != 'E') return true;
    }
    return false;
}
bool isRecordLine(std::string_view line) { return isRecordLine(line.data(), line.data() + line.size()); }
bool isRecordLine(const QString& line) { return isRecordLine(line.utf16(), line.utf16() + line.size()); }

// A record line as the patterns read it: a tab is a blank, and a comma outside double quotes
// is followed by one, so that "I=3,J=4" reads as "I=3, J=4".
QString recordText(QString text)
{
    QString out;
    out.reserve(text.size() + 8);
    bool quoted = false;
    for (QChar c : text) {
        if (c == u'\t') c = u' ';
        out.append(c);
        if (c == u'"') quoted = !quoted;
        else if (c == u',' && !quoted) out.append(u' ');
    }
    return out;
}
QString recordText(std::string_view line)
{
    return recordText(QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size())));
}

// a * b for counts, held at LLONG_MAX instead of overflowing.
long long cappedProduct(long long a, long long b)
{
    if (a == 0 || b == 0) return 0;
    return a > LLONG_MAX / b ? LLONG_MAX : a * b;
}
long long cappedSum(long long a, long long b) { return a > LLONG_MAX - b ? LLONG_MAX : a + b; }

long long gridCellCount(long long I, long long J, long long K)
{
    return cappedProduct(cappedProduct(std::max(I, 2LL) - 1, std::max(J, 2LL) - 1), std::max(K, 2LL) - 1);
}

// A table of n zeroed arrays of `length` values each.
double** zeroArrays(int n, long long length)
{
    double** arrays = allocArray<double*>(n);
    try {
        for (int f = 0; f < n; ++f) arrays[f] = allocArray<double>(length);
    } catch (...) {
        for (int f = 0; f < n; ++f) releaseArray(arrays[f]);
        releaseArray(arrays);
        throw;
    }
    return arrays;
}

void releaseArrays(double**& arrays, int n)
{
    if (!arrays) return;
    for (int f = 0; f < n; ++f) releaseArray(arrays[f]);
    releaseArray(arrays);
}

// Replaces the zone's vertex functions by n zeroed ones with flags 0.
void replaceVertexFunctions(BasicClass& zone, int n)
{
    releaseArrays(zone.vertexFuncs, zone.nVertexFuncs);
    releaseArray(zone.vertexFuncFlags);
    zone.nVertexFuncs = 0;
    zone.vertexFuncs = zeroArrays(n, zone.nVertices);
    zone.nVertexFuncs = n;
    zone.vertexFuncFlags = allocArray<unsigned char>(n);
}

void replaceCellFunctions(GridClass& grid, int n)
{
    releaseArrays(grid.cellFunctions, grid.nCellFuncs);
    grid.nCellFuncs = 0;
    if (n == 0) return;
    grid.cellFunctions = zeroArrays(n, gridCellCount(grid.I, grid.J, grid.K));
    grid.nCellFuncs = n;
}

// Reads the settings lines from the current record line on: `handle` sees each line that
// is a record line. The first line that is not becomes the current line, the zone's first
// value line.
template <typename Handle>
void readSettingsLines(TecplotTokens& lines, QString line, Handle&& handle)
{
    if (!isRecordLine(line)) {
        lines.holdLine(line);
        return;
    }
    for (;;) {
        handle(line);
        lines.readLine();
        if (!isRecordLine(lines.line())) return;
        line = recordText(lines.line());
    }
}

QString companionFileName(const QString& fileName)
{
    const QFileInfo info(fileName);
    const QString own = info.fileName();
    return info.path() + u'/' + own.section(u'.', 0, 0) + QLatin1String("_data.") + own.section(u'.', 1, 1);
}
}  // namespace

QString TecplotPatterns::textAfter(const QString& line, const QRegularExpression& pattern)
{
    const QRegularExpressionMatch first = pattern.match(line);
    if (!first.hasMatch()) return {};
    const qsizetype start = first.capturedEnd();
    const QRegularExpressionMatch second = pattern.match(line, start);
    return line.mid(start, (second.hasMatch() ? second.capturedStart() : line.size()) - start);
}

int TecplotPatterns::countAfter(const QString& line, const QRegularExpression& pattern) const
{
    for (const QString& piece : textAfter(line, pattern).split(countSeparator, Qt::SkipEmptyParts)) {
        const QByteArray bytes = piece.toUtf8();
        return toInt(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
    }
    return 0;
}

QString TecplotPatterns::wordAfter(const QString& line, const QRegularExpression& pattern)
{
    const QStringList words = textAfter(line, pattern).split(u' ', Qt::SkipEmptyParts);
    return words.isEmpty() ? QString() : words.first();
}

int TecplotPatterns::appendNames(const QString& line, QStringList& names) const
{
    int added = 0;
    for (const QString& piece : line.split(nameSeparator)) {
        if (piece.isEmpty() || contains(piece, "VARIABLES") || piece.contains(u'=')) continue;
        names.append(piece);
        ++added;
    }
    return added;
}

bool TecplotPatterns::readCellCentred(const QString& line, int nv, QList<int>& list) const
{
    const QString text = textAfter(line, locationValue);
    if (!hasDigit(text)) return false;
    const qsizetype open = text.indexOf(u'(');
    const qsizetype close = open < 0 ? -1 : text.indexOf(u')', open + 1);
    const QString inside = open < 0 ? QString() : text.mid(open + 1, close < 0 ? -1 : close - open - 1);

    // Groups of variable ranges, each closed by its location word; only numbers 1 to nv count.
    std::vector<std::pair<int, int>> group, cellRanges;
    const auto number = [](const QString& piece) {
        const QByteArray bytes = piece.toUtf8();
        return toInt(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
    };
    for (const QString& piece : inside.split(locationSeparator, Qt::SkipEmptyParts)) {
        if (hasDigit(piece)) {
            const bool range = piece.contains(u'-');
            const int first = std::max(number(range ? piece.section(u'-', 0, 0) : piece), 1);
            const int last = std::min(range ? number(piece.section(u'-', 1, 1)) : number(piece), nv);
            if (first <= last) group.emplace_back(first, last);
        } else {
            if (contains(piece, "CELL")) cellRanges.insert(cellRanges.end(), group.begin(), group.end());
            group.clear();
        }
    }
    std::sort(cellRanges.begin(), cellRanges.end());
    list.clear();
    int next = 1;  // the lowest number not listed yet
    for (const auto& [first, last] : cellRanges) {
        for (int m = std::max(first, next); m <= last; ++m) list.append(m);
        next = std::max(next, last + 1);
    }
    return true;
}

// One reading of a Tecplot file into the model.
class TecplotReader {
public:
    TecplotReader(ModelClass& model, const QString& fileName, LineReader& in, int& counter)
        : model_(model), fileName_(fileName), lines_(in, counter)
    {
    }
    void read();

private:
    struct ZoneRecord {
        int type = 0;  // 0 ordered, 1 line segments, 2 triangles, 3 quadrilaterals, 4 polygons,
                       // 5 tetrahedra, 6 bricks, 7 polyhedra
        QString title;
        int dims[3] = {-1, -1, -1};
        int nodes = -1;
        int elements = -1;
        bool point = false;
    };
    // What a zone read of the file's variables, for the check that all zones agree.
    struct ZoneLayout {
        BasicClass* zone;
        GridClass* grid;  // one of the two is null
        MeshClass* mesh;
        int coordinates;
        QList<int> cellVariables;  // 1-based over the file's variables
    };

    void readHeader(QString& line);
    void readTitle(QString& line);
    void readVariables(QString& line);
    // From the current line's text on.
    ZoneRecord readZoneRecord(const QString& text);
    void takeTitle(QString& line, ZoneRecord& zone) const;
    // Reads the next line that `maybe` does not refuse (the others are never turned into
    // text); a line read that is the file's last ends the reading with 1.
    template <typename Maybe>
    void nextLine(QString& line, Maybe&& maybe);
    // From the current line on, the first line that `wanted` accepts.
    template <typename Maybe, typename Wanted>
    void seekLine(QString& line, Maybe&& maybe, Wanted&& wanted);
    void readGrid(const ZoneRecord& zone);
    void readMesh(const ZoneRecord& zone);
    void finish();
    void checkFunctions(int coordinates, int zonesFilled);

    ModelClass& model_;
    const QString fileName_;
    TecplotPatterns patterns_;
    TecplotTokens lines_;
    int nv_ = 0;
    int zoneCounter_ = 0;
    int maxCoordinates_ = 0;
    QList<int> cellCentred_;
    bool anyRecord_ = false;
    bool lastBlock_ = false;
    std::vector<ZoneLayout> layouts_;
};

void TecplotReader::read()
{
    model_.name.clear();
    lines_.readLine();
    QString line = lines_.lineText();
    readHeader(line);
    bool first = true;
    int recordLine = -1;
    while (!lines_.atEnd()) {
        // A zone whose values all stood on its record's own line read no line: its record is
        // not sought there again.
        if (lines_.lineNumber() == recordLine) {
            lines_.readLine();
            continue;
        }
        recordLine = lines_.lineNumber();
        const ZoneRecord zone = readZoneRecord(first ? line : lines_.lineText());
        first = false;
        if (zone.type == 0) readGrid(zone);
        else if (zone.type >= 2 && zone.type <= 6) readMesh(zone);
        // Line segments and polyhedra are passed over: their values are skipped while the
        // next record is sought.
    }
    finish();
}

void TecplotReader::readHeader(QString& line)
{
    for (;;) {
        const bool title = contains(line, "TITLE"), variables = contains(line, "VARIABLES");
        if (!title && !variables && !contains(line, "FILETYPE")) return;
        if (title) readTitle(line);
        if (variables) readVariables(line);
        // A ZONE line ends the header even when it holds a keyword of the header.
        if (contains(line, "ZONE")) return;
        lines_.readLine();
        line = lines_.lineText();
    }
}

void TecplotReader::readTitle(QString& line)
{
    const auto nextLine = [&] {
        lines_.readLine();
        line = lines_.lineText();
    };
    const QStringList parts = line.split(u'=');
    QStringList pieces;
    if (parts.size() == 1) {
        nextLine();
        const QStringList next = line.split(u'=');
        for (auto it = next.crbegin(); it != next.crend(); ++it)
            if (!it->trimmed().isEmpty()) {
                pieces = it->trimmed().split(u'"', Qt::SkipEmptyParts);
                break;
            }
    } else if (parts[1].size() < 2) {
        nextLine();
        pieces = line.split(u'"', Qt::SkipEmptyParts);
    } else {
        pieces = parts[1].trimmed().split(u'"', Qt::SkipEmptyParts);
    }
    if (pieces.isEmpty()) return;
    model_.name = pieces.first();
    line.remove(model_.name);  // words of the title are not keywords
}

void TecplotReader::readVariables(QString& line)
{
    while (!contains(line, "ZONE") && !lines_.line().empty()) {
        patterns_.appendNames(line, model_.nodeFunctionNames);
        lines_.readLine();
        line = lines_.lineText();
    }
    nv_ = static_cast<int>(model_.nodeFunctionNames.size());
}

template <typename Maybe>
void TecplotReader::nextLine(QString& line, Maybe&& maybe)
{
    do {
        lines_.readLine();
        if (lines_.atEnd()) throw ERR_UNKNOWN;
    } while (!maybe(lines_.line()));
    line = recordText(lines_.line());
}

template <typename Maybe, typename Wanted>
void TecplotReader::seekLine(QString& line, Maybe&& maybe, Wanted&& wanted)
{
    while (!wanted(line)) nextLine(line, maybe);
}

void TecplotReader::takeTitle(QString& line, ZoneRecord& zone) const
{
    const QStringList pieces = TecplotPatterns::textAfter(line, patterns_.titleValue).trimmed().split(u'"', Qt::SkipEmptyParts);
    zone.title = pieces.isEmpty() ? QString() : pieces.first();
    line.remove(u'"' + zone.title + u'"');
    line.remove(patterns_.titleKeyText);
}

TecplotReader::ZoneRecord TecplotReader::readZoneRecord(const QString& text)
{
    ZoneRecord zone;
    qDebug().noquote() << QString(71, u'-') + QLatin1String("\n\t\t\t\t") + text;
    QString line = recordText(text);
    const TecplotPatterns& p = patterns_;
    const auto hasEquals = [](std::string_view bytes) { return bytes.find('=') != std::string_view::npos; };

    // The parameter line; titles on the lines passed on the way count.
    const auto isParameterLine = [&](const QString& text) {
        return p.parameterKey.match(text).hasMatch() || contains(text, "ZONETYPE") || p.shortTypeValue.match(text).hasMatch();
    };
    while (!isParameterLine(line)) {
        if (p.titleKey.match(line).hasMatch()) takeTitle(line, zone);
        nextLine(line, [&](std::string_view bytes) { return hasEquals(bytes) || containsNoCase(bytes, "ZONETYPE"); });
    }
    if (p.titleKey.match(line).hasMatch()) takeTitle(line, zone);

    const bool longType = contains(line, "ZONETYPE");
    if (longType || p.shortTypeValue.match(line).hasMatch()) {
        const QString word = TecplotPatterns::wordAfter(line, longType ? p.zoneTypeValue : p.shortTypeValue);
        static const char* const kTypeWords[] = {"ORDERED",   "FELINESEG",     "FETRIANGLE", "QUADRILATERAL",
                                                 "FEPOLYGON", "FETETRAHEDRON", "FEBRICK",    "FEPOLYHEDRAL"};
        // The classic element types of ET= name the finite-element types.
        static const struct { const char* word; int type; } kShortTypes[] = {{"TRIANGLE", 2}, {"TETRAHEDRON", 5}, {"BRICK", 6}};
        int type = -1;
        for (int t = 0; t < 8 && type < 0; ++t)
            if (contains(word, kTypeWords[t])) type = t;
        if (type < 0 && !longType)
            for (const auto& s : kShortTypes)
                if (type < 0 && contains(word, s.word)) type = s.type;
        zone.type = std::max(type, 0);
        if (longType) line.remove(QLatin1String("ZONETYPE="));
        if (!word.isEmpty()) line.remove(word);
    }

    if (zone.type == 0) {
        seekLine(line, hasEquals, [&](const QString& text) { return p.dimension[0].match(text).hasMatch(); });
        for (int d = 0; d < 3; ++d) {
            if (!p.dimension[d].match(line).hasMatch()) break;
            zone.dims[d] = p.countAfter(line, p.dimension[d]);
        }
        if (zone.dims[0] == -1 && zone.dims[1] == -1 && zone.dims[2] == -1) throw ERR_NO_POINTS;
    } else {
        const auto maybeCount = [&](std::string_view bytes) {
            return hasEquals(bytes) || containsNoCase(bytes, "NODES") || containsNoCase(bytes, "ELEMENTS");
        };
        // A count is taken once: a key the patterns cannot remove is not read again.
        const auto readCount = [&](int& count, bool longKey, const QRegularExpression& longValue,
                                   const QRegularExpression& shortValue) {
            const QRegularExpression& value = longKey ? longValue : shortValue;
            count = p.countAfter(line, value);
            line.remove(value);
            if (count < 0) throw ERR_NO_MEMORY;
        };
        while (zone.nodes == -1 || zone.elements == -1) {
            const bool nodesLong = contains(line, "NODES"), elementsLong = contains(line, "ELEMENTS");
            if (zone.nodes == -1 && (nodesLong || p.nodesKey.match(line).hasMatch()))
                readCount(zone.nodes, nodesLong, p.nodesValue, p.nodesShortValue);
            else if (zone.elements == -1 && (elementsLong || p.elementsKey.match(line).hasMatch()))
                readCount(zone.elements, elementsLong, p.elementsValue, p.elementsShortValue);
            else
                nextLine(line, maybeCount);
        }
        if (zone.type == 4 || zone.type == 7)
            seekLine(
                line, [](std::string_view bytes) { return containsNoCase(bytes, "FACES"); },
                [](const QString& text) { return contains(text, "FACES"); });
    }

    readSettingsLines(lines_, line, [&](const QString& text) {
        const bool longKey = contains(text, "DATAPACKING");
        if (longKey || p.packingShortValue.match(text).hasMatch()) {
            if (!TecplotPatterns::wordAfter(text, longKey ? p.packingValue : p.packingShortValue).isEmpty())
                zone.point = contains(text, "POINT");
        }
        if (contains(text, "VARLOCATION")) p.readCellCentred(text, nv_, cellCentred_);
    });
    anyRecord_ = true;
    lastBlock_ = !zone.point;
    return zone;
}

void TecplotReader::readGrid(const ZoneRecord& zone)
{
    long long dims[3];
    int nc = 0;
    for (int d = 0; d < 3; ++d) {
        // A dimension of 0 would give a grid of no points with cells.
        if (zone.dims[d] == 0) throw ERR_NO_POINTS;
        dims[d] = zone.dims[d] < 0 ? -static_cast<long long>(zone.dims[d]) : zone.dims[d];
        if (zone.dims[d] > 0) ++nc;
    }
    const int nFunctions = nv_ - nc;
    if (nFunctions < 0) throw ERR_NO_MEMORY;
    QList<int> cellVariables;
    if (!zone.point)
        for (int m : cellCentred_)
            if (m > nc && m <= nv_) cellVariables.append(m);
    const int nl = static_cast<int>(cellVariables.size());

    // Bound what the file must still hold before anything is allocated from it.
    const long long vertices = cappedProduct(cappedProduct(dims[0], dims[1]), dims[2]);
    const long long cells = gridCellCount(dims[0], dims[1], dims[2]);
    const long long numbers =
        zone.point ? cappedProduct(vertices, std::max(nv_, 1))
                   : cappedSum(cappedProduct(vertices, std::max(nv_ - nl, 1)), cappedProduct(cells, nl));
    requireTextFor(numbers, 2, lines_.bytesAhead());
    const int nVertices = requireIndexRange(vertices);

    auto* grid = new GridClass;
    model_.grids.append(grid);
    grid->name = zone.title;
    grid->vertexColors = nullptr;
    grid->colorComponents = 0;
    grid->zoneNumber = zoneCounter_++;
    grid->I = static_cast<int>(dims[0]);
    grid->J = static_cast<int>(dims[1]);
    grid->K = static_cast<int>(dims[2]);
    grid->nVertices = nVertices;
    replaceVertexFunctions(*grid, nFunctions - nl);
    replaceCellFunctions(*grid, nl);
    grid->xyz = allocArray<double>(3LL * nVertices);
    maxCoordinates_ = std::max(maxCoordinates_, nc);
    layouts_.push_back({grid, grid, nullptr, nc, cellVariables});

    double* xyz = grid->xyz;
    if (zone.point) {
        for (int v = 0; v < nVertices; ++v) {
            TokenCursor numbers(lines_.line());
            for (int c = 0; c < nc; ++c)
                if (!numbers.nextReal(xyz[3LL * v + c])) throw ERR_UNEXPECTED_END;
            for (int m = nc; m < nv_; ++m)
                if (!numbers.nextReal(grid->vertexFuncs[m - nc][v])) throw ERR_UNEXPECTED_END;
            lines_.readLine();
        }
        return;
    }
    lines_.startValues();
    for (int c = 0; c < nc; ++c)
        for (int v = 0; v < nVertices; ++v) xyz[3LL * v + c] = lines_.takeReal();
    ModelClass::readDoubleValues(grid, lines_, cellVariables, nv_);
}

void TecplotReader::readMesh(const ZoneRecord& zone)
{
    static const struct { int kind, nodes; } kElements[7] = {
        {0, 0}, {0, 0}, {KIND_TRIANGLE, 3}, {KIND_QUAD, 4}, {KIND_QUAD, 4}, {KIND_TETRAHEDRON, 4}, {KIND_HEXAHEDRON, 8}};
    const int kind = kElements[zone.type].kind, n = kElements[zone.type].nodes;
    // Block values of nodes need x, y and z, and cell-centred values have no place here.
    if (!zone.point && (nv_ < 3 || !cellCentred_.isEmpty())) throw ERR_PRIMITIVE_TYPE;
    const int coordinates = nv_ >= 3 ? 3 : 0;
    const int nFunctions = nv_ - coordinates;

    const long long nodeNumbers = cappedProduct(zone.nodes, zone.point ? std::max(nv_, 3) : nv_);
    requireTextFor(cappedSum(nodeNumbers, cappedProduct(zone.elements, n)), 2, lines_.bytesAhead());
    const int cellNumbers = requireIndexRange(static_cast<long long>(zone.elements) * n);

    auto* mesh = new MeshClass;
    model_.meshes.append(mesh);
    mesh->name = zone.title;
    mesh->colorComponents = 0;
    mesh->zoneNumber = zoneCounter_++;
    mesh->nVertices = zone.nodes;
    mesh->xyz = allocArray<double>(3LL * zone.nodes);
    replaceVertexFunctions(*mesh, nFunctions);
    maxCoordinates_ = std::max(maxCoordinates_, coordinates);
    layouts_.push_back({mesh, nullptr, mesh, coordinates, {}});

    double* xyz = mesh->xyz;
    if (zone.point) {
        // A node line holds x, y and z, and then the functions.
        for (int v = 0; v < zone.nodes; ++v) {
            TokenCursor numbers(lines_.line());
            for (int c = 0; c < 3; ++c)
                if (!numbers.nextReal(xyz[3LL * v + c])) throw ERR_UNEXPECTED_END;
            for (int m = 3; m < nv_; ++m)
                if (!numbers.nextReal(mesh->vertexFuncs[m - 3][v])) throw ERR_UNEXPECTED_END;
            lines_.readLine();
        }
    } else {
        lines_.startValues();
        for (int m = 0; m < nv_; ++m) {
            double* out = m < 3 ? xyz + m : mesh->vertexFuncs[m - 3];
            const int stride = m < 3 ? 3 : 1;
            for (int v = 0; v < zone.nodes; ++v) out[static_cast<long long>(v) * stride] = lines_.takeReal();
        }
    }

    mesh->cells = allocArray<int*>(KIND_COUNT);
    mesh->materials = allocArray<int*>(KIND_COUNT);
    mesh->cells[kind] = allocArray<int>(cellNumbers);
    mesh->materials[kind] = allocArray<int>(zone.elements);
    mesh->cellCount[kind] = zone.elements;
    int* cells = mesh->cells[kind];
    for (int e = 0; e < zone.elements; ++e) {
        TokenCursor numbers(lines_.line());
        // Node numbers are 1-based; 0 and negative ones become -1, which the data check refuses.
        for (int c = 0; c < n; ++c) {
            int node;
            if (!numbers.nextInt(node)) throw ERR_UNEXPECTED_END;
            cells[static_cast<long long>(e) * n + c] = node > 0 ? node - 1 : -1;
        }
        lines_.readLine();
    }
}

void TecplotReader::finish()
{
    QStringList& names = model_.nodeFunctionNames;
    const int coordinates = maxCoordinates_;
    names.erase(names.begin(), names.begin() + std::min<qsizetype>(coordinates, names.size()));
    QList<int> list;
    for (int m : cellCentred_)
        if (m - coordinates > 0) list.append(m - coordinates);

    int zonesFilled = 0;
    if (anyRecord_ && lastBlock_) model_.loadTecplotData(fileName_, list, patterns_, zonesFilled);
    QList<int> moved;
    for (int n : list)
        if (n >= 1 && n <= names.size()) {
            model_.cellFunctionNames.append(names[n - 1]);
            moved.append(n);
        }
    for (auto it = moved.crbegin(); it != moved.crend(); ++it) names.removeAt(*it - 1);
    model_.functionKind = !names.isEmpty() ? 1 : !model_.cellFunctionNames.isEmpty() ? 2 : 0;
    cellCentred_ = list;
    checkFunctions(coordinates, zonesFilled);
}

// Every zone ends with one vertex function per node-function name and one cell function per
// cell-function name, in their order. A zone that holds none gets zeroed ones; any other
// disagreement gives 8.
void TecplotReader::checkFunctions(int coordinates, int zonesFilled)
{
    const int nNode = static_cast<int>(model_.nodeFunctionNames.size());
    const int nCell = static_cast<int>(model_.cellFunctionNames.size());
    QList<int> expected;
    for (int m : cellCentred_) expected.append(m + coordinates);
    // The zeroed functions take no room in the files: bound their total by memory first.
    long long zeroed = 0;
    for (const ZoneLayout& layout : layouts_) {
        const BasicClass& zone = *layout.zone;
        if (zone.nVertexFuncs != 0 || zone.nCellFuncs != 0) continue;
        long long cells = 0;
        if (layout.grid) cells = gridCellCount(layout.grid->I, layout.grid->J, layout.grid->K);
        else
            for (int k = 0; k < KIND_COUNT; ++k) cells += layout.mesh->cellCount[k];
        zeroed = cappedSum(zeroed, cappedSum(cappedProduct(zone.nVertices, nNode), cappedProduct(cells, nCell)));
    }
    requireMemoryFor(zeroed, sizeof(double));
    for (const ZoneLayout& layout : layouts_) {
        BasicClass& zone = *layout.zone;
        if (layout.coordinates != coordinates) throw ERR_PRIMITIVE_TYPE;
        if (zone.nVertexFuncs == 0 && zone.nCellFuncs == 0) {
            replaceVertexFunctions(zone, nNode);
            if (nCell == 0) continue;
            if (layout.grid) {
                replaceCellFunctions(*layout.grid, nCell);
                continue;
            }
            MeshClass& mesh = *layout.mesh;
            mesh.cellFuncs = allocArray<double*>(KIND_COUNT);
            for (int k = 0; k < KIND_COUNT; ++k)
                if (mesh.cellCount[k] > 0) mesh.cellFuncs[k] = allocArray<double>(static_cast<long long>(mesh.cellCount[k]) * nCell);
            mesh.nCellFuncs = nCell;
            continue;
        }
        const bool fromCompanion = layout.grid && model_.grids.indexOf(layout.grid) < zonesFilled;
        if (!fromCompanion && layout.cellVariables != expected) throw ERR_PRIMITIVE_TYPE;
        if (zone.nVertexFuncs != nNode || zone.nCellFuncs != nCell) throw ERR_PRIMITIVE_TYPE;
    }
}

int ModelClass::loadTecplot(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) return ERR_OPEN_FILE;
    LineReader in(file);
    int counter = 0;
    TecplotReader reader(*this, fileName, in, counter);
    // Zones appended before a failure stay; the view drops the model on any non-zero result.
    return runReader(counter, [&] { reader.read(); });
}

void ModelClass::readDoubleValues(GridClass* grid, TecplotTokens& tokens, const QList<int>& cellCentred, int nv)
{
    // The variables before the zone's functions are the coordinates its caller read.
    const int first = nv - grid->nVertexFuncs - grid->nCellFuncs;
    const long long cells = gridCellCount(grid->I, grid->J, grid->K);
    int vertexFunction = 0, cellFunction = 0;
    for (int m = first; m < nv; ++m) {
        const bool centred = std::binary_search(cellCentred.begin(), cellCentred.end(), m + 1);
        if (centred ? cellFunction >= grid->nCellFuncs : vertexFunction >= grid->nVertexFuncs) throw ERR_UNKNOWN;
        double* values = centred ? grid->cellFunctions[cellFunction++] : grid->vertexFuncs[vertexFunction++];
        const long long count = centred ? cells : grid->nVertices;
        for (long long i = 0; i < count; ++i) values[i] = tokens.takeReal();
    }
}

int ModelClass::loadTecplotData(const QString& fileName, QList<int>& cellCentred, const TecplotPatterns& patterns, int& zonesFilled)
{
    if (!nodeFunctionNames.isEmpty() || !cellFunctionNames.isEmpty()) return ERR_UNKNOWN;
    cellCentred.clear();
    QFile file(companionFileName(fileName));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) return ERR_UNKNOWN;
    LineReader in(file);
    int counter = 0;
    TecplotTokens lines(in, counter);

    do {
        lines.readLine();
        if (lines.line().empty()) return ERR_NONE;
    } while (!containsNoCase(lines.line(), "VARIABLES"));
    // The names of one line only.
    for (;;) {
        const QString text = lines.lineText();
        if (lines.line().empty() || contains(text, "ZONE") || patterns.appendNames(text, nodeFunctionNames) > 0) break;
        lines.readLine();
    }
    const int nv = static_cast<int>(nodeFunctionNames.size());
    lines.readLine();
    if (lines.atEnd()) return ERR_NONE;

    QList<int> firstList;
    for (int z = 0;; ++z) {
        if (!containsNoCase(lines.line(), "ZONE")) lines.readLine();
        if (z >= grids.size()) break;
        GridClass* grid = grids[z];
        QString line = recordText(lines.line());
        while (!patterns.dimension[0].match(line).hasMatch()) {
            if (lines.atEnd()) return ERR_NONE;
            lines.readLine();
            line = recordText(lines.line());
        }
        const int dims[3] = {grid->I, grid->J, grid->K};
        for (int d = 0; d < 3; ++d) {
            if (!patterns.dimension[d].match(line).hasMatch()) break;
            if (patterns.countAfter(line, patterns.dimension[d]) != dims[d]) throw ERR_NO_POINTS;
        }
        readSettingsLines(lines, line, [&](const QString& text) {
            if (contains(text, "VARLOCATION")) patterns.readCellCentred(text, nv, cellCentred);
        });
        // Zones that placed their variables differently cannot share the names.
        if (z == 0) firstList = cellCentred;
        else if (cellCentred != firstList) throw ERR_PRIMITIVE_TYPE;

        const int nl = static_cast<int>(cellCentred.size());
        // The companion holds no coordinates: with every variable cell-centred a vertex
        // takes no number at all.
        const long long numbers = cappedSum(cappedProduct(grid->nVertices, nv - nl),
                                            cappedProduct(gridCellCount(grid->I, grid->J, grid->K), nl));
        requireTextFor(numbers, 2, lines.bytesAhead());
        replaceVertexFunctions(*grid, nv - nl);
        replaceCellFunctions(*grid, nl);
        ++zonesFilled;
        lines.startValues();
        readDoubleValues(grid, lines, cellCentred, nv);
        if (lines.atEnd()) break;
    }
    return ERR_NONE;
}

namespace {
// One output line built in place, each number followed by a blank, so that no number
// becomes a string of its own.
class LineText {
public:
    void real(double value)
    {
        reserve(kRealTextSize + 1);
        size_ += static_cast<size_t>(formatReal(static_cast<float>(value), text_.data() + size_));
        text_[size_++] = ' ';
    }
    void integer(long long value)
    {
        reserve(24);
        size_ = static_cast<size_t>(std::to_chars(text_.data() + size_, text_.data() + text_.size(), value).ptr - text_.data());
        text_[size_++] = ' ';
    }
    void endLine(QTextStream& out)
    {
        reserve(1);
        text_[size_++] = '\n';
        out << QLatin1StringView(text_.data(), static_cast<qsizetype>(size_));
        size_ = 0;
    }

private:
    void reserve(size_t more)
    {
        if (text_.size() < size_ + more) text_.resize(2 * (size_ + more));
    }
    std::vector<char> text_;
    size_t size_ = 0;
};

// One line a vertex: its coordinates, then its function values.
void writeVertexLines(QTextStream& out, const BasicClass& zone)
{
    LineText line;
    for (int v = 0; v < zone.nVertices; ++v) {
        for (int c = 0; c < 3; ++c) line.real(zone.xyz[3LL * v + c]);
        for (int f = 0; f < zone.nVertexFuncs; ++f) line.real(zone.vertexFuncs[f][v]);
        line.endLine(out);
    }
}

const char* elementType(int kind)
{
    switch (kind) {
    case KIND_TRIANGLE: return "FETRIANGLE\n";
    case KIND_QUAD: return "FEQUADRILATERAL\n";
    case KIND_TETRAHEDRON: return "FETETRAHEDRON\n";
    case KIND_HEXAHEDRON: return "FEBRICK\n";
    default: return nullptr;  // FEPOLYGON with the number of faces
    }
}
}  // namespace

int ModelClass::writeTecplotGridZones(QTextStream& out) const
{
    for (const GridClass* grid : grids) {
        out << "ZONE ";
        if (!grid->name.isEmpty()) out << " T=\"" << grid->name << '"';
        out << " I=" << grid->I << " J=" << grid->J << " K=" << grid->K << " DATAPACKING=POINT\n";
        writeVertexLines(out, *grid);
    }
    return ERR_NONE;
}

int ModelClass::saveDAT(const QString& fileName)
{
    return writeTextFile(outputFileName(fileName, ".dat"), [&](QTextStream& out) {
        out << "TITLE = \"" << getTitle() << "\"\n";
        out << "VARIABLES = \"x\" \"y\" \"z\"";
        for (const QString& name : nodeFunctionNames) out << " \"" << name << '"';
        out << '\n';
        // With any grid present, only the grids are written.
        if (!grids.isEmpty()) {
            writeTecplotGridZones(out);
            return;
        }
        for (const MeshClass* mesh : meshes)
            for (int kind = 0; kind < KIND_COUNT; ++kind) {
                const int n = nodesOfKind(kind);
                // A cell of no nodes has no last node to pad with: it gets no record.
                if (mesh->cellCount[kind] <= 0 || n <= 0) continue;
                out << "ZONE ";
                if (!mesh->name.isEmpty()) out << "T=\"" << mesh->name << '"';
                out << "NODES=" << mesh->nVertices << " ELEMENTS=" << mesh->cellCount[kind] << " DATAPACKING=POINT, ZONETYPE=";
                const char* type = elementType(kind);
                if (type) out << type;
                else out << "FEPOLYGON, FACES = " << mesh->cellCount[kind] << '\n';
                writeVertexLines(out, *mesh);
                const bool padded = kind != KIND_TRIANGLE && kind != KIND_QUAD && kind != KIND_TETRAHEDRON;
                const int written = padded ? std::max(n, 8) : n;
                const int* cells = mesh->cells[kind];
                LineText line;
                for (int e = 0; e < mesh->cellCount[kind]; ++e) {
                    const int* nodes = cells + static_cast<long long>(e) * n;
                    for (int c = 0; c < written; ++c) line.integer(nodes[std::min(c, n - 1)] + 1LL);
                    line.endLine(out);
                }
            }
    });
}
