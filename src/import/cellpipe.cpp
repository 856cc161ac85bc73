/*
 * Frames sheet cells as records on a byte stream. The writer appends each record to a buffer and
 * writes it to the descriptor once about 64 KiB have gathered. The reader pulls bytes back into
 * its own buffer and replays them into a SheetBuilder. A cell record is a kind byte, row, column,
 * length and UTF-16 units; a failure has the kind, length and text; row ends and the finish mark
 * are the kind byte alone. Only finish and fail flush the tail, and the reader reports Broken for
 * a stream that stops without either.
 */
#include "cellpipe.h"

#include <cerrno>
#include <cstring>
#include <initializer_list>
#include <unistd.h>

namespace vexa {

namespace {

// Any other byte at a record's start makes the reader report Broken.
enum Record : char { kCell = 'c', kRowEnd = 'r', kFinished = 'f', kFailed = 'e' };

// The writer flushes at this size, and the reader asks for at least this much per read.
constexpr qsizetype kChunk = 64 * 1024;

} // namespace

CellPipeWriter::CellPipeWriter(int fd) : m_fd(fd)
{
    // The buffer is flushed once it reaches kChunk, so it stays under twice that unless one record
    // is itself larger.
    m_buffer.reserve(2 * kChunk);
}

void CellPipeWriter::putRecord(char kind, std::initializer_list<qint32> numbers, const QString &text)
{
    // One record written in place: its kind, its numbers, the text's length and UTF-16.
    const qsizetype textBytes = text.size() * qsizetype(sizeof(char16_t));
    const qsizetype at = m_buffer.size();
    // Room for the kind byte, four bytes per number plus four for the length, then the text: a
    // cell holding "ab" takes 1 + 12 + 4 = 17 bytes.
    m_buffer.resize(at + 1 + qsizetype((numbers.size() + 1) * sizeof(qint32)) + textBytes);
    char *out = m_buffer.data() + at;
    *out++ = kind;
    for (const qint32 number : numbers) {
        std::memcpy(out, &number, sizeof number);
        out += sizeof number;
    }
    const qint32 length = qint32(text.size());
    std::memcpy(out, &length, sizeof length);
    std::memcpy(out + sizeof length, text.utf16(), size_t(textBytes));
    // Flushing only after whole records still lets a record straddle two writes; the reader's fill
    // copes with that.
    if (m_buffer.size() >= kChunk)
        flush();
}

void CellPipeWriter::setCell(int row, int column, const QString &text)
{
    putRecord(kCell, {row, column}, text);
}

void CellPipeWriter::endRow()
{
    // A row end is not flushed alone; it goes out with the next record or with finish.
    m_buffer.append(kRowEnd);
}

void CellPipeWriter::finish()
{
    m_buffer.append(kFinished);
    flush();
}

void CellPipeWriter::fail(const QString &reason)
{
    putRecord(kFailed, {}, reason);
    flush();
}

void CellPipeWriter::flush()
{
    // A reader that has gone away ends the writer's process (SIGPIPE) or
    // leaves the bytes unread; either way there is nobody left to tell.
    qsizetype written = 0;
    while (written < m_buffer.size()) {
        const ssize_t n = ::write(m_fd, m_buffer.constData() + written, size_t(m_buffer.size() - written));
        // An interrupted write is retried; any other error, or nothing written, drops the rest of
        // the buffer.
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        written += n;
    }
    m_buffer.resize(0);
}

bool CellPipeReader::fill(qsizetype bytes)
{
    // Loops until at least bytes unread bytes sit after m_at.
    while (m_buffer.size() - m_at < bytes) {
        // The unread rest moves to the front, and the pipe fills the room after it.
        if (m_at > 0) {
            m_buffer.remove(0, m_at);
            m_at = 0;
        }
        const qsizetype size = m_buffer.size();
        // A read takes at least kChunk, or the whole wanted size when a record is larger.
        m_buffer.resize(size + std::max(kChunk, bytes));
        const ssize_t n = ::read(m_fd, m_buffer.data() + size, size_t(m_buffer.size() - size));
        // The buffer shrinks back to what actually arrived, so a failed read leaves no stale bytes
        // counted as data.
        m_buffer.resize(size + std::max<ssize_t>(n, 0));
        if (n < 0 && errno == EINTR)
            continue;
        // Zero means the writer's end is closed.
        if (n <= 0)
            return false;
    }
    return true;
}

qint32 CellPipeReader::takeInt()
{
    qint32 value = -1;
    if (!fill(sizeof value))
        return value;
    std::memcpy(&value, m_buffer.constData() + m_at, sizeof value);
    m_at += sizeof value;
    return value;
}

bool CellPipeReader::takeText(QString &text)
{
    const qint32 size = takeInt();
    const qsizetype bytes = qsizetype(size) * qsizetype(sizeof(char16_t));
    // size < 0 covers both a negative length on the stream and takeInt's -1 at its end.
    if (size < 0 || !fill(bytes))
        return false;
    text = QString(size, Qt::Uninitialized);
    std::memcpy(text.data(), m_buffer.constData() + m_at, size_t(bytes));
    m_at += bytes;
    return true;
}

CellPipeReader::Outcome CellPipeReader::readInto(SheetBuilder &sheet)
{
    while (fill(1)) {
        switch (m_buffer.at(m_at++)) {
        case kCell: {
            // If the stream ends here these become -1, but takeText then fails too, so setCell
            // never sees them.
            const qint32 row = takeInt();
            const qint32 column = takeInt();
            QString text;
            if (!takeText(text))
                return Outcome::Broken;
            sheet.setCell(row, column, std::move(text));
            break;
        }
        case kRowEnd:
            sheet.endRow();
            break;
        case kFinished:
            return Outcome::Finished;
        case kFailed:
            // A failure record cut short counts as Broken, not Failed.
            return takeText(m_reason) ? Outcome::Failed : Outcome::Broken;
        default:
            return Outcome::Broken;
        }
    }
    // The stream ended between records without a finish or failure mark.
    return Outcome::Broken;
}

} // namespace vexa
