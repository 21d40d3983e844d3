/*
 * Feeds hand-written bytes from memory through a BinaryReader with a chunk size of 16. One test
 * reads a mixed stream to its exact end, and the other asks for more bytes than there are and
 * expects an error.
 */
#include "files/binary_reader.h"
#include "geometry/zone_vocabulary.h"

#include <gtest/gtest.h>

#include <QBuffer>

#include <vector>

namespace {

TEST(BinaryReader, DecodesBothByteOrdersAcrossChunks)
{
    // 1.5f is 3F C0 00 00; -2 as an int32 is FF FF FF FE.
    QByteArray bytes = "xyz";
    for (int i = 0; i < 10; ++i) bytes += QByteArray("\x00\x00\xC0\x3F", 4);
    for (int i = 0; i < 10; ++i) bytes += QByteArray("\xFF\xFF\xFF\xFE", 4);
    bytes += QByteArray("\x2A\0\0\0", 4);
    QBuffer device(&bytes);
    device.open(QIODevice::ReadOnly);
    BinaryReader in(device, 16);  // every array crosses chunk ends

    EXPECT_EQ(in.readByte(), 'x');
    in.skip(2);
    // The stream has 3 + 40 + 40 + 4 = 87 bytes, and 3 are gone. The odd start makes the fourth
    // float cover bytes 15 to 18, across the first chunk end.
    EXPECT_EQ(in.bytesRemaining(), 84);
    std::vector<double> reals(10);
    in.readFloat32(reals.data(), 10, ByteOrder::Little);
    EXPECT_EQ(reals, std::vector<double>(10, 1.5));
    std::vector<int> ints(10);
    in.readInt32(ints.data(), 10, ByteOrder::Big);
    EXPECT_EQ(ints, std::vector<int>(10, -2));
    EXPECT_EQ(in.readUInt32(ByteOrder::Little), 42u);
    EXPECT_TRUE(in.atEnd());
    // At the end a single byte gives -1 instead of throwing.
    EXPECT_EQ(in.readByte(), -1);
}

TEST(BinaryReader, MissingBytesFailWithUnexpectedEnd)
{
    QByteArray bytes(10, '\0');
    QBuffer device(&bytes);
    device.open(QIODevice::ReadOnly);
    BinaryReader in(device, 16);
    std::vector<double> values(3);
    // Three floats need 12 bytes and 10 are there.
    EXPECT_THROW(in.readFloat32(values.data(), 3, ByteOrder::Big), errors);
    QBuffer again(&bytes);
    again.open(QIODevice::ReadOnly);
    BinaryReader skipper(again, 16);
    try {
        skipper.skip(11);
        FAIL() << "skipped past the end";
    } catch (errors e) {
        EXPECT_EQ(e, ERR_UNEXPECTED_END);
    }
}

}  // namespace
