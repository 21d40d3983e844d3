#include "files/binary_reader.h"

#include "geometry/zone_vocabulary.h"

#include <QIODevice>
#include <QtEndian>

#include <algorithm>
#include <cstring>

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
        const qint64 got = device_.read(buffer_.get() + end_, chunkSize_ - end_);
        if (got <= 0) return false;
        end_ += got;
    }
    return true;
}

qint64 BinaryReader::bytesRemaining() const
{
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

template <typename Put>
void BinaryReader::readWords(long long count, ByteOrder order, Put&& put)
{
    long long done = 0;
    while (done < count) {
        if (!fill(4)) throw ERR_UNEXPECTED_END;
        const long long ready = std::min<long long>(count - done, (end_ - begin_) / 4);
        const uchar* in = reinterpret_cast<const uchar*>(buffer_.get() + begin_);
        if (order == ByteOrder::Little)
            for (long long i = 0; i < ready; ++i) put(done + i, qFromLittleEndian<quint32>(in + 4 * i));
        else
            for (long long i = 0; i < ready; ++i) put(done + i, qFromBigEndian<quint32>(in + 4 * i));
        begin_ += 4 * ready;
        done += ready;
    }
}

quint32 BinaryReader::readUInt32(ByteOrder order)
{
    quint32 value = 0;
    readWords(1, order, [&](long long, quint32 word) { value = word; });
    return value;
}

void BinaryReader::readFloat32(double* out, long long count, ByteOrder order)
{
    readWords(count, order, [out](long long i, quint32 word) {
        float value;
        std::memcpy(&value, &word, sizeof value);
        out[i] = value;
    });
}

void BinaryReader::readInt32(int* out, long long count, ByteOrder order)
{
    readWords(count, order, [out](long long i, quint32 word) { out[i] = static_cast<qint32>(word); });
}
