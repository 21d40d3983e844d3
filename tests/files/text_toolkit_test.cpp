/*
 * Runs the text helpers over tables of input and expected result, from single tokens up to lines
 * read from a device. The number tests fix what one token means, and a later test holds the
 * cursor's direct readers to the same answers. Line reading is checked with a small and a large
 * chunk, which must not differ. The last tests cover the limits on counts and the hand-over of a
 * filled array.
 */
#include "files/count_bounds.h"
#include "files/growing_array.h"
#include "files/line_reader.h"
#include "files/text_numbers.h"
#include "files/text_tokens.h"

#include <gtest/gtest.h>

#include <QBuffer>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

TEST(TextNumbers, IntegersReadAsWholeTokens)
{
    // 0 is also the answer for a token that is not an integer or does not fit 32 bits: 2147483647
    // is kept, while 2147483648 gives 0 and is not clamped.
    const struct { const char* token; int value; } cases[] = {
        {"42", 42}, {"-17", -17}, {"+5", 5}, {"07", 7}, {"3.0", 0}, {"1,5", 0}, {"1e3", 0},
        {"2147483647", 2147483647}, {"2147483648", 0}, {"-2147483648", -2147483647 - 1},
        {"-2147483649", 0}, {"99999999999999999999", 0}, {"0000000000000000000000000005", 5},
        {" 5\v", 5}, {"--5", 0}, {"+-5", 0}, {"-", 0}, {"", 0}, {"0x10", 0}, {"5x", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(toInt(c.token), c.value) << "[" << c.token << "]";
    // The explicit length keeps the NUL byte, where a plain C string would end; 5 followed by NUL
    // is not a number.
    EXPECT_EQ(toInt(std::string_view("5\0", 2)), 0);
}

TEST(TextNumbers, RealsReadAsWholeTokens)
{
    const double inf = std::numeric_limits<double>::infinity();
    // Overflow gives an infinity, while 1e-310 survives as a subnormal and 1e-400 drops to 0. Some
    // literals are split after a hex escape because a following digit would be taken into the
    // escape.
    const struct { const char* token; double value; } cases[] = {
        {"1e-3", 0.001}, {".5", 0.5}, {"5.", 5}, {"-.5", -0.5}, {"+.5", 0.5}, {"1.5E+05", 150000},
        {"1e05", 100000}, {"1e0000000000000000000005", 100000}, {"inf", inf}, {"INF", inf},
        {"-inf", -inf}, {"+Inf", inf}, {"infinity", 0}, {"-nan", 0}, {"+nan", 0}, {"1e400", inf},
        {"-1e400", -inf}, {"1e-400", 0}, {"-1e-400", 0}, {"1e-310", 1e-310}, {"1,5", 0}, {"1e", 0},
        {"e5", 0}, {".", 0}, {"-.", 0}, {"1..2", 0}, {"0x1p3", 0}, {"5d", 0}, {" 2.5\t", 2.5},
        {"\xC2\xA0" "2.5\xE3\x80\x80", 2.5}, {"\xE2\x80\x8B" "5", 0}, {"+-5", 0}, {"\xFF", 0},
        {"1.7976931348623157e308", 1.7976931348623157e308}, {"123456789012345678901234567890", 1.2345678901234568e+29},
    };
    for (const auto& c : cases) EXPECT_EQ(toReal(c.token), c.value) << "[" << c.token << "]";
    // NaN differs from itself and -0 equals 0, so the table's comparison could confirm neither.
    EXPECT_TRUE(std::isnan(toReal("nan")));
    EXPECT_TRUE(std::isnan(toReal("NaN")));
    EXPECT_TRUE(std::signbit(toReal("-0")));
    EXPECT_EQ(toReal(std::string_view("5\0", 2)), 0);
}

TEST(TextTokens, SplitAtRunsOfSpacesAndTabs)
{
    // A vertical tab stays inside a token here, although the number conversions trim it.
    const struct { const char* line; std::vector<std::string> tokens; } cases[] = {
        {"", {}}, {" \t ", {}}, {"3 0 1 2", {"3", "0", "1", "2"}}, {"1\t2\t\t3", {"1", "2", "3"}},
        {"  a \t b  ", {"a", "b"}}, {"x\vy z", {"x\vy", "z"}},
    };
    for (const auto& c : cases) {
        TokenCursor cursor(c.line);
        // Counting must leave the cursor where it is, since the loop below still expects every
        // token.
        EXPECT_EQ(cursor.countRest(), static_cast<int>(c.tokens.size()));
        std::vector<std::string> got;
        for (std::string_view token; cursor.next(token);) got.emplace_back(token);
        EXPECT_EQ(got, c.tokens) << "[" << c.line << "]";
        EXPECT_TRUE(cursor.atEnd());
    }
}

TEST(TextTokens, NumberReadersAgreeWithTheWholeTokenConversions)
{
    const char* line = "12 -3 +4 1e5 5\v 007 3.9 -.5 1e400 inf nan -0 1234567890 2147483648 0x10 1,5 9\xC2\xA0 1e-400";
    // Three cursors walk the same line in step, so a direct reader must use up a whole token even
    // when it is no number, such as 0x10.
    TokenCursor tokens(line), reals(line), ints(line);
    for (std::string_view token; tokens.next(token);) {
        // No token here converts to -1, so a reader that leaves its output untouched shows up.
        double real = -1;
        int integer = -1;
        ASSERT_TRUE(reals.nextReal(real));
        ASSERT_TRUE(ints.nextInt(integer));
        const double expected = toReal(token);
        EXPECT_TRUE(real == expected || (std::isnan(real) && std::isnan(expected))) << token;
        EXPECT_EQ(std::signbit(real), std::signbit(expected)) << token;
        EXPECT_EQ(integer, toInt(token)) << token;
    }
    double rest;
    EXPECT_FALSE(reals.nextReal(rest));
}

std::vector<std::string> readAllLines(QByteArray bytes, qint64 chunk)
{
    QBuffer device(&bytes);
    device.open(QIODevice::ReadOnly);
    LineReader reader(device, chunk);
    std::vector<std::string> lines;
    while (!reader.atEnd()) lines.emplace_back(reader.readLine());
    EXPECT_EQ(reader.readLine(), "");  // reading on at the end gives empty lines
    return lines;
}

TEST(LineReader, LinesAsATextStreamTrimsThem)
{
    const std::string longLine(1000, 'x');
    // Carriage returns vanish wherever they stand, and a final line break adds no empty line.
    const struct { QByteArray bytes; std::vector<std::string> lines; } cases[] = {
        {"", {}},
        {"\n\n\n", {"", "", ""}},
        {"a\nb", {"a", "b"}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\rb\n", {"ab"}},
        {" \t x y \v\f\n", {"x y"}},
        {"a \r\r\n", {"a"}},
        {"\xEF\xBB\xBFOFF\n\xEF\xBB\xBFx", {"OFF", "\xEF\xBB\xBFx"}},
        {"\xEF\xBB\xBF\r\r\n", {""}},
        // A mark is one only at the first byte: after carriage returns it is text.
        {QByteArray(15, '\r') + "\xEF\xBB\xBF" + QByteArray(16, '\r') + "\n\n# t", {"\xEF\xBB\xBF", "", "# t"}},
        {"\r\xEF\xBB\xBFOFF\n", {"\xEF\xBB\xBFOFF"}},
        {QByteArray("a\0b\n", 4), {std::string("a\0b", 3)}},
        {QByteArray::fromStdString("1\n" + longLine + "\n2\n" + longLine), {"1", longLine, "2", longLine}},
    };
    for (const auto& c : cases) {
        // With 16, the fifteen carriage returns leave the first byte of the mark in one chunk and
        // the other two in the next; the larger size holds each input whole.
        for (qint64 chunk : {16, 1 << 16}) EXPECT_EQ(readAllLines(c.bytes, chunk), c.lines) << c.bytes.toStdString();
    }
}

TEST(LineReader, BytesRemainingCountsWhatFollowsTheLastLine)
{
    QByteArray bytes = QByteArray("OFF\n3 1 0\n") + QByteArray(100, '0');
    QBuffer device(&bytes);
    device.open(QIODevice::ReadOnly);
    LineReader reader(device, 16);
    EXPECT_EQ(reader.bytesRemaining(), bytes.size());
    reader.readLine();
    reader.readLine();
    // The first two lines take 10 bytes, so bytes already fetched in the first chunk of 16 must
    // still count as remaining.
    EXPECT_EQ(reader.bytesRemaining(), 100);
    reader.readLine();
    EXPECT_EQ(reader.bytesRemaining(), 0);
}

TEST(CountBounds, CountsMustFitTheBytesLeftAndTheIndexRange)
{
    EXPECT_NO_THROW(requireBytesFor(10, 6, 60));
    EXPECT_NO_THROW(requireBytesFor(-5, 6, 0));  // a negative count reads nothing
    EXPECT_THROW(requireBytesFor(11, 6, 60), errors);
    EXPECT_THROW(requireBytesFor(3000000000LL, 2, 5999999999LL), errors);  // sizes beyond 32 bits
    EXPECT_EQ(requireIndexRange(2147483647LL), 2147483647);
    // A try block instead of EXPECT_THROW, because the code carried by the exception matters too.
    try {
        requireIndexRange(2147483648LL);
        ADD_FAILURE();
    } catch (errors e) {
        EXPECT_EQ(e, ERR_NO_MEMORY);
    }
}

TEST(GrowingArray, HandsOverItsContentsExactly)
{
    GrowingArray<int> empty;
    EXPECT_EQ(empty.takeExact(), nullptr);
    GrowingArray<int> values;
    const int n = 3 << 20;  // several release blocks
    for (int i = 0; i < n; ++i) values.push(i * 7);
    int* out = values.takeExact();
    EXPECT_EQ(values.size(), 0);
    bool same = true;
    for (int i = 0; i < n; ++i) same = same && out[i] == i * 7;
    EXPECT_TRUE(same);
    // takeExact gives the array away, so the caller frees it with delete[].
    delete[] out;
}

}  // namespace
