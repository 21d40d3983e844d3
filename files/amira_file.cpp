// Amira: binary surfaces read into one zone of triangles, the model named and coloured
// after the anatomical words of the file's name; scripts give the surfaces they load.
#include "files/binary_reader.h"
#include "files/count_bounds.h"
#include "files/growing_array.h"
#include "files/line_reader.h"
#include "files/reader_shape.h"
#include "files/script_entries.h"
#include "geometry/array_buffer.h"
#include "geometry/mesh_class.h"
#include "model/model_class.h"

#include <QDebug>
#include <QFile>
#include <QRegularExpression>

#include <climits>
#include <memory>
#include <string_view>
#include <utility>

namespace {
// The decimal count at the start of the rest of a keyword's line, which is read up to and
// including its line feed: blanks, an optional sign, digits. No digits give 0; a count too
// long for 64 bits saturates, so that it fails the bounds like any count too large.
long long readCountLine(BinaryReader& in)
{
    int b = in.readByte();
    while (b == ' ' || b == '\t' || b == '\r' || b == '\v' || b == '\f') b = in.readByte();
    bool negative = false;
    if (b == '+' || b == '-') {
        negative = b == '-';
        b = in.readByte();
    }
    long long count = 0;
    for (; b >= '0' && b <= '9'; b = in.readByte())
        count = count > (LLONG_MAX - (b - '0')) / 10 ? LLONG_MAX : count * 10 + (b - '0');
    while (b >= 0 && b != '\n') b = in.readByte();
    return negative ? -count : count;
}

// The keyword scan of the format's readers: byte by byte, the byte that breaks a partial
// keyword is consumed (so a doubled first letter hides it), and a count of 0 goes on to the
// next occurrence. False when the data end first.
bool scanForCount(BinaryReader& in, std::string_view keyword, long long& count)
{
    for (;;) {
        int b;
        do {
            b = in.readByte();
            if (b < 0) return false;
        } while (b != keyword[0]);
        size_t matched = 1;
        for (b = in.readByte(); matched < keyword.size() && b == keyword[matched]; b = in.readByte()) ++matched;
        if (b < 0) return false;
        if (matched < keyword.size()) continue;
        count = b == '\n' ? 0 : readCountLine(in);  // b is the separator
        if (count != 0) return true;
    }
}

// A count from the file, checked before anything is read or allocated for it.
long long boundedCount(long long count, BinaryReader& in)
{
    if (count < 0) throw ERR_NO_MEMORY;  // no meaning: refused like a failed allocation
    requireBytesFor(count, 12, in.bytesRemaining());
    return count;
}

void readSurf(BinaryReader& in, MeshClass& zone)
{
    long long n = 0;
    if (scanForCount(in, "Vertices", n)) {
        zone.nVertices = requireIndexRange(boundedCount(n, in));
        zone.xyz = allocArray<double>(3 * n);
        in.readFloat32(zone.xyz, 3 * n, ByteOrder::Big);
    }
    zone.cells = allocArray<int*>(KIND_COUNT);
    GrowingArray<int> corners;
    constexpr int kBatch = 3 * 1024;
    int batch[kBatch];
    long long m = 0;
    while (scanForCount(in, "Triangles", m)) {
        long long left = 3 * boundedCount(m, in);
        requireIndexRange(corners.size() + left);
        while (left > 0) {
            const int now = static_cast<int>(std::min<long long>(left, kBatch));
            in.readInt32(batch, now, ByteOrder::Big);
            for (int i = 0; i < now; ++i) {
                if (batch[i] < 1 || batch[i] > n) throw ERR_PRIMITIVE_TYPE;  // names no vertex of the block
                corners.push(batch[i] - 1);
            }
            left -= now;
        }
    }
    zone.cellCount[KIND_TRIANGLE] = static_cast<int>(corners.size() / 3);
    zone.cells[KIND_TRIANGLE] = corners.takeExact();
}

// The naming rules, tried in order on the name without ".surf"; the first whose keyword
// occurs in it (in any case) applies. Its pattern is a case-sensitive expression, or a
// plain word replaced in any case.
struct NamingRule {
    const char* keywords[4];
    const char* pattern;
    bool plainWord;
    const char* replacement;
    int rgb[3];
};
const NamingRule kNamingRules[] = {
    {{"opukhol", "opykhol", "opuhol", "opykol"}, "[oO]p[uy]k?hol", false, QT_TRANSLATE_NOOP("ModelClass", "Obrazovanie"), {164, 5, 207}},
    {{"krov", "blood"}, "(krov|KROV|blood|BLOOD)", false, QT_TRANSLATE_NOOP("ModelClass", "Arteria"), {198, 30, 25}},
    {{"vena", "pochk", "kidney"}, "(vena|pochki|pochka|kidney)", false, QT_TRANSLATE_NOOP("ModelClass", "Vena"), {108, 159, 237}},
    {{"bone"}, "bone", true, QT_TRANSLATE_NOOP("ModelClass", "Bone"), {255, 255, 255}},
    {{"kamni", "stone"}, "(kamni|stone|stones)", false, QT_TRANSLATE_NOOP("ModelClass", "Kamni"), {255, 255, 255}},
    {{"lokhanki", "lohanki"}, "[lL]ok?hanki", false, QT_TRANSLATE_NOOP("ModelClass", "Lokhanki"), {207, 156, 48}},
    {{"skin"}, "skin", true, QT_TRANSLATE_NOOP("ModelClass", "Skin"), {255, 229, 187}},
    {{"bad"}, "bad", true, QT_TRANSLATE_NOOP("ModelClass", "BAD"), {0, 229, 0}},
    {{"parenhima"}, "parenhima", true, QT_TRANSLATE_NOOP("ModelClass", "Parenhima"), {255, 191, 213}},
    {{"piramida"}, "piramida", true, QT_TRANSLATE_NOOP("ModelClass", "Piramida"), {205, 192, 165}},
};

const NamingRule* namingRuleFor(const QString& name)
{
    for (const NamingRule& rule : kNamingRules)
        for (const char* keyword : rule.keywords)
            if (keyword && name.contains(QLatin1String(keyword), Qt::CaseInsensitive)) return &rule;
    return nullptr;
}

// A script line and how much of its front has been cut: it loads a surface while its last
// "[ load $" and its last ".surf" both still lie behind the cut. Cutting moves an offset and
// an entry ends at the first " ] " after it, so a long line of many loads stays linear.
class LoadLine {
public:
    void reset(QString text)
    {
        text_ = std::move(text);
        cut_ = 0;
        end_ = -2;
        lastLoad_ = text_.lastIndexOf(QLatin1String("[ load $"), -1, Qt::CaseInsensitive);
        lastSurface_ = text_.lastIndexOf(QLatin1String(".surf"), -1, Qt::CaseInsensitive);
    }
    bool loads() const { return cut_ <= lastLoad_ && cut_ <= lastSurface_; }
    // Cuts the command's 20 characters; the path is what follows, up to " ] ". The entry
    // shares the line. The next " ] " is found once for all the cuts before it.
    void cutEntry(ScriptEntries& entries)
    {
        cut_ += 20;
        if (end_ != -1 && end_ < cut_) end_ = -2;
        if (end_ == -2) end_ = text_.indexOf(QLatin1String(" ] "), std::min(cut_, text_.size()));
        entries.append(text_, std::min(cut_, text_.size()), end_ < 0 ? -1 : end_ - cut_);
    }

private:
    QString text_;
    qsizetype cut_ = 0;
    qsizetype end_ = -2;  // the " ] " the cut has not passed, -1 for none, -2 not searched yet
    qsizetype lastLoad_ = -1;
    qsizetype lastSurface_ = -1;
};
}  // namespace

int ModelClass::loadSurf(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) return ERR_OPEN_FILE;
    auto zone = std::make_unique<MeshClass>();
    zone->zoneNumber = 0;
    BinaryReader in(file);
    const int result = runUncountedReader([&] { readSurf(in, *zone); });
    if (result == ERR_NONE) meshes.append(zone.release());

    // Named and coloured whatever the result: a set of surfaces shows by anatomy.
    QString base = name;
    base.chop(5);
    if (const NamingRule* rule = namingRuleFor(base)) {
        const QString replacement = tr(rule->replacement);
        if (rule->plainWord) base.replace(QLatin1String(rule->pattern), replacement, Qt::CaseInsensitive);
        else base.replace(QRegularExpression(QLatin1String(rule->pattern)), replacement);
        setName(base);
        setColor(rule->rgb[0], rule->rgb[1], rule->rgb[2]);
    }
    return result;
}

int ModelClass::readHxLoadList(const QString& fileName, ScriptEntries* files)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) return ERR_OPEN_FILE;
    LineReader in(file);
    int counter = 0;
    return runUncountedReader([&] {
        LoadLine line;
        while (!in.atEnd()) {
            while (!in.atEnd() && !line.loads()) {
                const std::string_view next = readDataLine(in, counter);
                line.reset(QString::fromUtf8(next.data(), static_cast<qsizetype>(next.size())));
            }
            // A shortened line that still loads a surface gives one more entry.
            if (line.loads()) line.cutEntry(*files);
        }
        qDebug() << "endOfFile";
    });
}
