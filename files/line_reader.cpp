#include "files/line_reader.h"

#include <QIODevice>

#include <algorithm>
#include <cstring>

namespace {
bool isAsciiSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
}  // namespace

LineReader::LineReader(QIODevice& device, qint64 chunkSize)
    : device_(device), chunkSize_(std::max<qint64>(chunkSize, 16))
{
}

LineReader::~LineReader() = default;

bool LineReader::fill()
{
    if (deviceAtEnd_) return false;
    if (begin_ > 0) {  // keep only the unread part at the front
        std::memmove(buffer_.get(), buffer_.get() + begin_, static_cast<size_t>(end_ - begin_));
        end_ -= begin_;
        begin_ = 0;
    }
    if (capacity_ - end_ < chunkSize_) {
        // Grow only when a single line no longer fits; doubling keeps long lines linear.
        const qint64 capacity = std::max(capacity_ * 2, end_ + chunkSize_);
        std::unique_ptr<char[]> grown(new char[static_cast<size_t>(capacity)]);
        if (end_ > 0) std::memcpy(grown.get(), buffer_.get(), static_cast<size_t>(end_));
        buffer_ = std::move(grown);
        capacity_ = capacity;
    }
    qint64 got = device_.read(buffer_.get() + end_, capacity_ - end_);
    if (got <= 0) {
        deviceAtEnd_ = true;
        return false;
    }
    bool mark = false;
    if (startOfFile_) {
        // Only the file's first three bytes can be a mark, so they are looked at before any
        // carriage return is dropped: a mark after carriage returns is text.
        startOfFile_ = false;
        while (got < 3) {
            const qint64 more = device_.read(buffer_.get() + got, capacity_ - got);
            if (more <= 0) break;
            got += more;
        }
        mark = got >= 3 && std::memcmp(buffer_.get(), "\xEF\xBB\xBF", 3) == 0;
    }
    // Text mode drops carriage returns wherever they stand, so they never reach a line.
    char* const chunk = buffer_.get() + end_;
    char* out = static_cast<char*>(std::memchr(chunk, '\r', static_cast<size_t>(got)));
    if (out) {
        for (const char* in = out; in < chunk + got; ++in)
            if (*in != '\r') *out++ = *in;
        got = out - chunk;
    }
    end_ += got;
    if (mark) begin_ = 3;  // the first fill: nothing was scanned yet
    return true;
}

bool LineReader::atEnd()
{
    while (begin_ == end_)
        if (!fill()) return true;
    return false;
}

std::string_view LineReader::readLine()
{
    qint64 scanned = begin_;
    const char* newline = nullptr;
    for (;;) {
        if (end_ > scanned) {
            newline = static_cast<const char*>(
                std::memchr(buffer_.get() + scanned, '\n', static_cast<size_t>(end_ - scanned)));
            if (newline) break;
        }
        const qint64 unscanned = end_ - begin_;  // offsets move when fill() compacts
        if (!fill()) break;
        scanned = begin_ + unscanned;
    }
    const char* first = buffer_.get() + begin_;
    const char* last = newline ? newline : buffer_.get() + end_;
    begin_ = newline ? (newline - buffer_.get()) + 1 : end_;

    while (first < last && isAsciiSpace(*first)) ++first;
    while (last > first && isAsciiSpace(last[-1])) --last;
    return std::string_view(first, static_cast<size_t>(last - first));
}

qint64 LineReader::bytesRemaining() const
{
    const qint64 unread = device_.isSequential() ? device_.bytesAvailable() : device_.size() - device_.pos();
    return std::max<qint64>(unread, 0) + (end_ - begin_);
}
