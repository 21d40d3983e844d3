#pragma once
// Reads a text file line by line straight from its bytes, in fixed chunks. Each line comes
// back as a view of the reader's buffer, valid until the next read, and reads as a Qt text
// stream in text mode would give it after trimming: '\n' ends a line, every '\r' is dropped,
// ASCII white space at both ends is stripped and a UTF-8 byte-order mark in the file's
// first three bytes is skipped (one after carriage returns is text). The buffer grows only to hold the longest line.
#include <QtGlobal>

#include <memory>
#include <string_view>

class QIODevice;

class LineReader {
public:
    static constexpr qint64 kChunkSize = 1 << 16;

    // The device must be open for reading; the reader does not own it.
    explicit LineReader(QIODevice& device, qint64 chunkSize = kChunkSize);
    LineReader(const LineReader&) = delete;
    LineReader& operator=(const LineReader&) = delete;
    ~LineReader();

    // The next line; empty at the end of the file.
    std::string_view readLine();
    bool atEnd();
    // Bytes after the last line returned (carriage returns already read are not counted):
    // what is left to hold the data still to come.
    qint64 bytesRemaining() const;

private:
    bool fill();  // reads one more chunk; false at the end of the device

    QIODevice& device_;
    qint64 chunkSize_;
    std::unique_ptr<char[]> buffer_;
    qint64 capacity_ = 0;
    qint64 begin_ = 0;  // first byte not yet returned
    qint64 end_ = 0;    // end of the bytes read so far
    bool deviceAtEnd_ = false;
    bool startOfFile_ = true;
};
