#include "xlsreader.h"

#include "celltext.h"
#include "error.h"

#include <QFile>

#include <freexl.h>

#include <cerrno>
#include <sys/wait.h>
#include <unistd.h>

namespace vexa {

namespace {

// FreeXL can crash inside its open call on a damaged workbook (fuzzing found a
// bad free there), which would end the program and lose what the user typed.
// So the file is first opened by a forked child: when the child dies, the
// file is refused with a message and the program goes on.
void checkOpensSafely(const QString &fileName)
{
    const QByteArray path = QFile::encodeName(fileName);
    const pid_t child = fork();
    if (child < 0)
        return; // no child to try it in: read it here, as without the check
    if (child == 0) {
        const void *handle = nullptr;
        if (freexl_open(path.constData(), &handle) == FREEXL_OK && handle)
            freexl_close(handle);
        _exit(0);
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFSIGNALED(status))
        throw Error(QStringLiteral("文件已损坏，程序无法安全读取它（读取时出错，信号%1）").arg(WTERMSIG(status)));
}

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

} // namespace

SheetTable XlsReader::read(const QString &fileName, const QString &sheetName)
{
    checkOpensSafely(fileName);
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

    SheetBuilder sheet(sheetName);
    // FreeXL gives counts, not last indexes.
    for (unsigned int r = 0; r < rows; ++r) {
        for (unsigned short c = 0; c < columns; ++c) {
            FreeXL_CellValue cell;
            if (freexl_get_cell_value(xls.get(), r, c, &cell) != FREEXL_OK)
                throw Error(QStringLiteral("文件已损坏，无法读取第%1行第%2列").arg(r + 1).arg(c + 1));
            sheet.setCell(int(r) + 1, c, cellText(cell));
        }
        sheet.endRow();
    }
    return sheet.take();
}

} // namespace vexa
