#include "xlsreader.h"

#include "cellpipe.h"
#include "celltext.h"
#include "error.h"

#include <QFile>

#include <freexl.h>

#include <cerrno>
#include <fcntl.h>
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace vexa {

namespace {

// Owns an open FreeXL handle.
class FreeXlHandle
{
public:
    explicit FreeXlHandle(const QString &fileName)
    {
        const int rc = freexl_open(QFile::encodeName(fileName).constData(), &m_handle);
        if (rc != FREEXL_OK) {
            if (m_handle)
                freexl_close(m_handle);
            m_handle = nullptr;
            throw Error(rc == FREEXL_FILE_NOT_FOUND ? QStringLiteral("无法打开文件")
                                                    : QStringLiteral("文件已损坏，或不是Excel 97-2003工作簿（错误%1）").arg(rc));
        }
    }
    ~FreeXlHandle()
    {
        if (m_handle)
            freexl_close(m_handle);
    }
    FreeXlHandle(const FreeXlHandle &) = delete;
    FreeXlHandle &operator=(const FreeXlHandle &) = delete;

    const void *get() const { return m_handle; }

private:
    const void *m_handle = nullptr;
};

unsigned int info(const void *handle, unsigned short what)
{
    unsigned int value = 0;
    if (freexl_get_info(handle, what, &value) != FREEXL_OK)
        throw Error(QStringLiteral("文件已损坏，无法读取工作簿信息"));
    return value;
}

QString cellText(const FreeXL_CellValue &cell)
{
    switch (cell.type) {
    case FREEXL_CELL_INT:
        return QString::number(cell.value.int_value);
    case FREEXL_CELL_DOUBLE:
        return CellText::number(cell.value.double_value);
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT:
    case FREEXL_CELL_DATE:
    case FREEXL_CELL_DATETIME:
    case FREEXL_CELL_TIME:
        return cell.value.text_value ? QString::fromUtf8(cell.value.text_value) : QString();
    default:
        return QString();
    }
}

// Everything FreeXL does for one read: opens the workbook, finds the sheet
// and hands sink (a SheetBuilder or a CellPipeWriter) every cell, row by row.
template <class Sink>
void readCells(const QString &fileName, const QString &sheetName, Sink &sink)
{
    FreeXlHandle xls(fileName);
    if (info(xls.get(), FREEXL_BIFF_PASSWORD) == FREEXL_BIFF_OBFUSCATED)
        throw Error(QStringLiteral("工作簿设有密码保护，无法读取；请在Excel中取消密码后再导入"));

    const unsigned int count = info(xls.get(), FREEXL_BIFF_SHEET_COUNT);
    QStringList names;
    int index = -1;
    for (unsigned int i = 0; i < count && i <= 0xFFFF; ++i) {
        const char *name = nullptr;
        if (freexl_get_worksheet_name(xls.get(), static_cast<unsigned short>(i), &name) != FREEXL_OK)
            throw Error(QStringLiteral("文件已损坏，无法读取工作表名称"));
        names.append(name ? QString::fromUtf8(name) : QString());
        if (index < 0 && names.last() == sheetName)
            index = int(i);
    }
    if (sheetName.isEmpty() || index < 0)
        throw Error(QStringLiteral("工作簿中没有名为“%1”的工作表；工作簿中的工作表：%2")
                        .arg(sheetName, names.isEmpty() ? QStringLiteral("（无）") : names.join(QStringLiteral("、"))));

    if (freexl_select_active_worksheet(xls.get(), static_cast<unsigned short>(index)) != FREEXL_OK)
        throw Error(QStringLiteral("文件已损坏，无法读取工作表“%1”").arg(sheetName));
    unsigned int rows = 0;
    unsigned short columns = 0;
    if (freexl_worksheet_dimensions(xls.get(), &rows, &columns) != FREEXL_OK)
        throw Error(QStringLiteral("文件已损坏，无法读取工作表“%1”的大小").arg(sheetName));

    // FreeXL gives counts, not last indexes.
    for (unsigned int r = 0; r < rows; ++r) {
        for (unsigned short c = 0; c < columns; ++c) {
            FreeXL_CellValue cell;
            if (freexl_get_cell_value(xls.get(), r, c, &cell) != FREEXL_OK)
                throw Error(QStringLiteral("文件已损坏，无法读取第%1行第%2列").arg(r + 1).arg(c + 1));
            sink.setCell(int(r) + 1, c, cellText(cell));
        }
        sink.endRow();
    }
}

// A child process reading the workbook, and the pipe its cells come through.
// FreeXL can crash on a damaged workbook (fuzzing found a bad free inside its
// open call), which would end the program and lose what the user typed; in
// the child such a crash only ends the child, and the file is refused with a
// message. The child reads while this process keeps the cells, so the file is
// parsed once, on both processor cores.
class ReadingChild
{
public:
    ReadingChild(const QString &fileName, const QString &sheetName)
    {
        int fds[2];
        if (pipe(fds) != 0)
            return;
        // A roomier pipe lets the child read on while this side catches up.
        fcntl(fds[1], F_SETPIPE_SZ, 1 << 20);
        m_pid = fork();
        if (m_pid == 0) {
            ::close(fds[0]);
            CellPipeWriter writer(fds[1]);
            try {
                readCells(fileName, sheetName, writer);
                writer.finish();
            } catch (const Error &e) {
                writer.fail(e.message());
            } catch (...) {
                _exit(1); // nothing of this process's own may run on in the child
            }
            _exit(0);
        }
        ::close(fds[1]);
        if (m_pid < 0)
            ::close(fds[0]);
        else
            m_fd = fds[0];
    }
    ~ReadingChild()
    {
        if (m_pid > 0) {
            // Stopped early (this side failed): the child's work is not wanted.
            kill(m_pid, SIGKILL);
            reap();
        }
    }
    ReadingChild(const ReadingChild &) = delete;
    ReadingChild &operator=(const ReadingChild &) = delete;

    // False when no child could be started.
    bool started() const { return m_pid > 0; }

    SheetTable read(const QString &sheetName)
    {
        SheetBuilder sheet(sheetName);
        CellPipeReader cells(m_fd);
        const CellPipeReader::Outcome outcome = cells.readInto(sheet);
        const int status = reap();
        if (outcome == CellPipeReader::Outcome::Failed)
            throw Error(cells.reason());
        if (outcome == CellPipeReader::Outcome::Broken) {
            if (WIFSIGNALED(status))
                throw Error(QStringLiteral("文件已损坏，程序无法安全读取它（读取时出错，信号%1）").arg(WTERMSIG(status)));
            throw Error(QStringLiteral("文件已损坏，程序无法安全读取它"));
        }
        return sheet.take();
    }

private:
    int reap()
    {
        ::close(m_fd);
        int status = 0;
        while (waitpid(m_pid, &status, 0) < 0 && errno == EINTR) {
        }
        m_pid = -1;
        return status;
    }

    pid_t m_pid = -1;
    int m_fd = -1;
};

} // namespace

SheetTable XlsReader::read(const QString &fileName, const QString &sheetName)
{
    ReadingChild child(fileName, sheetName);
    if (child.started())
        return child.read(sheetName);
    // No child to read in: read here, as without the guard.
    SheetBuilder sheet(sheetName);
    readCells(fileName, sheetName, sheet);
    return sheet.take();
}

} // namespace vexa
