// Differential target: the line reader, the tokeniser and the number conversions against
// what Qt makes of the same bytes (a text stream in text mode, readLine, trimmed, toInt,
// toDouble). Qt also strips non-ASCII spaces from line ends, which our lines keep: lines are
// compared after that trim, and tokens are taken from our line on both sides. One more
// difference is ours by choice: a NUL inside a token makes it 0, where Qt's toInt stops there.
#include "files/line_reader.h"
#include "files/text_numbers.h"
#include "files/text_tokens.h"

#include <QBuffer>
#include <QStringDecoder>
#include <QStringList>
#include <QTextStream>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {
bool isAsciiSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

QString decode(std::string_view bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    return decoder.decode(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

bool sameReal(double a, double b)
{
    return (std::isnan(a) && std::isnan(b)) || (a == b && std::signbit(a) == std::signbit(b));
}

void require(bool ok, const char* what, int line, std::string_view text)
{
    if (ok) return;
    std::fprintf(stderr, "mismatch in %s at line %d: [%.*s]\n", what, line, static_cast<int>(text.size()), text.data());
    std::abort();
}

QStringList qtTokens(const QString& line)
{
    QStringList tokens;
    qsizetype start = -1;
    for (qsizetype i = 0; i <= line.size(); ++i) {
        const bool separator = i == line.size() || line[i] == u' ' || line[i] == u'\t';
        if (separator && start >= 0) {
            tokens.append(line.mid(start, i - start));
            start = -1;
        } else if (!separator && start < 0) {
            start = i;
        }
    }
    return tokens;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    // Qt's stream drops an incomplete UTF-8 sequence at the very end of the file, and with it
    // a last line that holds nothing else; we keep that line. A final newline on Qt's side
    // makes both see it.
    const auto startsWithMark = [](const QByteArray& text) {
        return text.startsWith("\xEF\xBB\xBF") || text.startsWith("\xFF\xFE") || text.startsWith("\xFE\xFF") ||
               text.startsWith(QByteArray("\0\0\xFE\xFF", 4));
    };
    // A UTF-16 or UTF-32 byte-order mark makes Qt decode another encoding; model files are 8-bit.
    if (!bytes.startsWith("\xEF\xBB\xBF") && startsWithMark(bytes)) return 0;
    QByteArray theirBytes = bytes;
    theirBytes.replace('\r', QByteArray());
    // Qt's device drops carriage returns before its stream looks for a mark, so it takes one
    // that followed them for a mark. A mark is one only at the file's first byte: a mark of
    // Qt's own in front makes it decode that one as text, as we do.
    if (!startsWithMark(bytes) && startsWithMark(theirBytes)) theirBytes.prepend("\xEF\xBB\xBF");
    if (theirBytes != "\xEF\xBB\xBF" && !theirBytes.isEmpty() && !theirBytes.endsWith('\n')) theirBytes.append('\n');
    QBuffer theirDevice;
    theirDevice.setData(theirBytes);
    theirDevice.open(QIODevice::ReadOnly | QIODevice::Text);
    QTextStream stream(&theirDevice);
    QBuffer ourDevice;
    ourDevice.setData(bytes);
    ourDevice.open(QIODevice::ReadOnly);
    LineReader reader(ourDevice, 16);  // a small chunk puts many lines across chunk ends

    // As the line readers do: the first line is read even from an empty file.
    for (int lineNumber = 1;; ++lineNumber) {
        const QString theirLine = stream.readLine().trimmed();
        const std::string_view line = reader.readLine();
        require(line.empty() || (!isAsciiSpace(line.front()) && !isAsciiSpace(line.back())), "line ends", lineNumber, line);
        // Invalid UTF-8 decodes differently in a stream than line by line; such a line is
        // not compared as text (its tokens still are).
        const QString ourLine = decode(line).trimmed();
        if (!ourLine.contains(QChar::ReplacementCharacter) && !theirLine.contains(QChar::ReplacementCharacter))
            require(ourLine == theirLine, "line", lineNumber, line);

        const QStringList theirTokens = qtTokens(decode(line));
        TokenCursor tokens(line), reals(line), ints(line);
        require(tokens.countRest() == theirTokens.size(), "token count", lineNumber, line);
        int i = 0;
        for (std::string_view ours; tokens.next(ours); ++i) {
            const QString token = decode(ours);
            require(token == theirTokens[i], "token", lineNumber, ours);
            // Qt's toInt stops at a NUL and reads "1\0x" as 1; a NUL makes our token 0.
            const bool hasNul = ours.find('\0') != std::string_view::npos;
            const int expectedInt = hasNul ? 0 : token.toInt();
            const double expectedReal = token.toDouble();
            require(toInt(ours) == expectedInt, "toInt", lineNumber, ours);
            require(sameReal(toReal(ours), expectedReal), "toReal", lineNumber, ours);
            int integer = 0;
            double real = 0;
            require(ints.nextInt(integer) && integer == expectedInt, "nextInt", lineNumber, ours);
            require(reals.nextReal(real) && sameReal(real, expectedReal), "nextReal", lineNumber, ours);
        }
        const bool theirEnd = stream.atEnd();
        require(theirEnd == reader.atEnd(), "end of file", lineNumber, "");
        if (theirEnd) break;
    }
    return 0;
}
