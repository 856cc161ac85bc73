#pragma once

#include "sheettable.h"

#include <QByteArray>
#include <QString>

#include <initializer_list>

namespace vexa {

// The cells of a sheet sent through a pipe from the process that reads the
// workbook to the one that keeps them: cells and row ends as they are read,
// then either the end of the sheet or the reason reading failed. Both ends
// run on one machine, so numbers travel in the machine's own form.
class CellPipeWriter
{
public:
    explicit CellPipeWriter(int fd);

    // The same calls as SheetBuilder, so a reader can fill either.
    void setCell(int row, int column, const QString &text);
    void endRow();
    // Ends the sheet: finished, or failed for reason.
    void finish();
    void fail(const QString &reason);

private:
    void putRecord(char kind, std::initializer_list<qint32> numbers, const QString &text);
    void flush();

    int m_fd;
    QByteArray m_buffer;
};

class CellPipeReader
{
public:
    enum class Outcome { Finished, Failed, Broken };

    explicit CellPipeReader(int fd) : m_fd(fd) {}

    // Reads cells into sheet until the writer ends the sheet (Finished, or
    // Failed with reason()) or the pipe ends without that (Broken: the
    // writer died). Throws what sheet throws.
    Outcome readInto(SheetBuilder &sheet);
    QString reason() const { return m_reason; }

private:
    bool fill(qsizetype bytes);
    qint32 takeInt(); // -1 when the pipe ends first
    bool takeText(QString &text);

    int m_fd;
    QByteArray m_buffer;
    qsizetype m_at = 0;
    QString m_reason;
};

} // namespace vexa
