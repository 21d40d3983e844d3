/*
 * Serves bytes and 32-bit numbers from one buffer refilled from the device. Bytes from begin_ to
 * end_ are read but not yet taken; the reading methods call fill first and then advance begin_.
 * The number readers hand a decoding lambda to readRecords, which runs it on whole records in
 * place.
 */
#include "files/binary_reader.h"

#include "geometry/zone_vocabulary.h"

#include <QIODevice>
#include <QtEndian>

#include <algorithm>
#include <cstring>

// The floor of 16 bytes leaves room for a 4-byte record whatever size is passed.
BinaryReader::BinaryReader(QIODevice& device, qint64 chunkSize)
    : device_(device), chunkSize_(std::max<qint64>(chunkSize, 16)), buffer_(new char[static_cast<size_t>(chunkSize_)])
{
}

BinaryReader::~BinaryReader() = default;

bool BinaryReader::fill(qint64 bytes)
{
    if (end_ - begin_ >= bytes) return true;
    if (begin_ > 0) {  // keep only the untaken part at the front
        std::memmove(buffer_.get(), buffer_.get() + begin_, static_cast<size_t>(end_ - begin_));
        end_ -= begin_;
        begin_ = 0;
    }
    while (end_ < bytes) {
        // A device may deliver less than asked, hence the loop; a request above chunkSize_ would
        // run out of room and return false.
        const qint64 got = device_.read(buffer_.get() + end_, chunkSize_ - end_);
        if (got <= 0) return false;
        end_ += got;
    }
    return true;
}

qint64 BinaryReader::bytesRemaining() const
{
    // A sequential device has no meaningful size or position, so only what it has available now
    // counts.
    const qint64 unread = device_.isSequential() ? device_.bytesAvailable() : device_.size() - device_.pos();
    return std::max<qint64>(unread, 0) + (end_ - begin_);
}

void BinaryReader::skip(qint64 bytes)
{
    while (bytes > 0) {
        if (!fill(1)) throw ERR_UNEXPECTED_END;
        const qint64 taken = std::min(bytes, end_ - begin_);
        begin_ += taken;
        bytes -= taken;
    }
}

quint32 BinaryReader::readUInt32(ByteOrder order)
{
    quint32 value = 0;
    readRecords(1, 4, [&](const uchar* p) { value = word32At(p, order); });
    return value;
}

void BinaryReader::readFloat32(double* out, long long count, ByteOrder order)
{
    readRecords(count, 4, [&](const uchar* p) { *out++ = float32At(p, order); });
}

void BinaryReader::readInt32(int* out, long long count, ByteOrder order)
{
    readRecords(count, 4, [&](const uchar* p) { *out++ = static_cast<qint32>(word32At(p, order)); });
}
