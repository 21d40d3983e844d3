#pragma once
// Reads binary data straight from a file's bytes, in fixed chunks: single bytes for the
// keyword scans, and arrays of 32-bit numbers decoded from the buffer in either byte order.
// Data that end before the bytes asked for fail with ERR_UNEXPECTED_END.
#include "geometry/zone_vocabulary.h"

#include <QtEndian>
#include <QtGlobal>

#include <algorithm>
#include <cstring>
#include <memory>

class QIODevice;

enum class ByteOrder { Little, Big };

inline quint32 word32At(const uchar* p, ByteOrder order)
{
    return order == ByteOrder::Little ? qFromLittleEndian<quint32>(p) : qFromBigEndian<quint32>(p);
}

inline float float32At(const uchar* p, ByteOrder order)
{
    const quint32 word = word32At(p, order);
    float value;
    std::memcpy(&value, &word, sizeof value);
    return value;
}

class BinaryReader {
public:
    static constexpr qint64 kChunkSize = 1 << 16;

    // The device must be open for reading; the reader does not own it.
    explicit BinaryReader(QIODevice& device, qint64 chunkSize = kChunkSize);
    BinaryReader(const BinaryReader&) = delete;
    BinaryReader& operator=(const BinaryReader&) = delete;
    ~BinaryReader();

    // The next byte, or -1 at the end of the data.
    int readByte()
    {
        if (begin_ == end_ && !fill(1)) return -1;
        return static_cast<unsigned char>(buffer_[static_cast<size_t>(begin_++)]);
    }
    bool atEnd() { return begin_ == end_ && !fill(1); }
    // Bytes not yet taken.
    qint64 bytesRemaining() const;

    void skip(qint64 bytes);
    quint32 readUInt32(ByteOrder order);
    // 32-bit floats widened to doubles, and 32-bit signed integers.
    void readFloat32(double* out, long long count, ByteOrder order);
    void readInt32(int* out, long long count, ByteOrder order);

    // Hands `count` records of `bytes` bytes each (at most a chunk) to record(first byte),
    // straight from the buffer.
    template <typename Record>
    void readRecords(long long count, qint64 bytes, Record&& record)
    {
        while (count > 0) {
            if (!fill(bytes)) throw ERR_UNEXPECTED_END;
            const uchar* p = reinterpret_cast<const uchar*>(buffer_.get() + begin_);
            const long long ready = std::min<long long>(count, (end_ - begin_) / bytes);
            for (long long i = 0; i < ready; ++i) record(p + i * bytes);
            begin_ += ready * bytes;
            count -= ready;
        }
    }

private:
    // At least `bytes` (at most one chunk) ready from begin_; false when the data end first.
    bool fill(qint64 bytes);
    QIODevice& device_;
    qint64 chunkSize_;
    std::unique_ptr<char[]> buffer_;
    qint64 begin_ = 0;  // first byte not yet taken
    qint64 end_ = 0;    // end of the bytes read so far
};
