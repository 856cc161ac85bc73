/*
 * Fills an invoice template from the shared datasets in two passes. FillPrintLineBuffer ends any
 * pending line edit, formats up to eight lines and sums every line into the PrintLineBuffer;
 * FillInvoiceReport then copies header columns, cipher lines and the buffered cells into the
 * template objects of the same names. The Binding tables map object names to header columns and
 * fix the fill order. The buffer must be filled before FillInvoiceReport, which only reads it, and
 * ApplyBackgroundPicture handles the ptc form picture on its own.
 */
#include "invoiceprintassembly.h"

#include "error.h"
#include "money.h"
#include "numbertext.h"
#include "programfolder.h"
#include "report.h"
#include "shareddatasets.h"

namespace vexa {

namespace {

// Pairs a template object name with the header column whose text it receives.
struct Binding
{
    const char *object;
    const char *field;
};

// Header objects and the header columns whose boxes they print, in the
// order they are filled: the buyer's side before the cipher area, the
// seller's side and the signatures after the totals.
constexpr Binding kBuyerSide[] = {
    {"fpno", "发票号码"}, {"jym", "检验码"}, {"kprq", "中文日期"},
    {"gmc", "购货单位名称"}, {"gnsno", "购货纳税人识别号"}, {"gdzdh", "购货单位地址"},
    {"gyhzh", "购货单位银行"}, {"gdzdh2", "购电话2"}, {"gyhzh2", "购帐号2"},
};
// Four more cipher texts, written after the m1..m4 lines.
constexpr Binding kCipherExtras[] = {{"m5", "密码5"}, {"m6", "密码6"}, {"m7", "密码7"}, {"m8", "密码8"}};
constexpr Binding kSellerSide[] = {
    {"XMC", "销货单位名称"}, {"XNSNO", "销货纳税人识别号"}, {"XDZDH", "销货单位地址"},
    {"XYHZH", "销货单位银行"}, {"XDZDH2", "销电话2"}, {"XYHZH2", "销帐号2"},
    {"BZ1", "备注1"}, {"BZ2", "备注2"}, {"BZ3", "备注3"}, {"BZ4", "备注4"},
    {"SKR", "收款人"}, {"FH", "复核"}, {"KPR", "开票人"},
};

// The line columns of the buffer's cells, in cell order.
constexpr const char *kLineColumns[PrintLineBuffer::kCells] = {
    "货物应税名称", "规格型号", "单位", "数量", "单价", "金额", "税率", "税额"};

QString u8(const char *text)
{
    return QString::fromUtf8(text);
}

// A template may lack any object, so every optional write goes through this check.
void setTextIfPresent(Report &report, const QString &name, const QString &text)
{
    if (report.contains(name))
        report.setText(name, text);
}

Money moneyOf(const QVariant &value)
{
    return value.isNull() ? Money() : value.value<Money>();
}

// Quantities and prices use general number text, and the rate gets a percent sign appended. Amount
// and tax are read as Money and written through fixed2Text; every other cell is the value's plain
// text.
QString cellText(PrintLineBuffer::Cell cell, const QVariant &value)
{
    switch (cell) {
    case PrintLineBuffer::Quantity:
    case PrintLineBuffer::UnitPrice:
        return generalText(value.toDouble());
    case PrintLineBuffer::TaxRate:
        return generalText(value.toDouble()) + u'%';
    case PrintLineBuffer::Amount:
    case PrintLineBuffer::Tax:
        return fixed2Text(moneyOf(value).yuan());
    default:
        return value.toString();
    }
}

// A new line nothing was typed into holds no value but its keys.
bool isUntouchedNewLine(const Dataset &lines)
{
    if (lines.state() != Dataset::State::Insert)
        return false;
    for (int c = 0; c < lines.fieldCount(); ++c) {
        const ColumnDef &column = lines.field(c);
        // Auto-key columns and any column whose nameKey is cid are skipped, so a row holding only
        // keys still counts as untouched.
        if (column.kind == ColumnKind::AutoKey || Report::nameKey(column.name) == QLatin1String("cid"))
            continue;
        if (!lines.value(lines.currentRow(), c).isNull())
            return false;
    }
    return true;
}

} // namespace

QString InvoicePrintAssembly::header(const QString &field) const
{
    return m_data.titleqry.value(field).toString();
}

void InvoicePrintAssembly::storePendingLine(Dataset &lines)
{
    // Cancelling an untouched insert keeps a blank row from being posted and printed.
    if (isUntouchedNewLine(lines))
        lines.cancel();
    else
        lines.post();
}

void InvoicePrintAssembly::FillPrintLineBuffer()
{
    // The print settings tables are only opened: a database lacking one fails here.
    for (Dataset *settings : {&m_data.set1qry, &m_data.set2qry, &m_data.set3qry}) {
        if (!settings->isOpen())
            settings->open();
    }
    Dataset &lines = m_data.detailqry;
    if (!lines.isOpen())
        lines.open();
    // The edit is ended before fetchAll, so the row count and the values read below include it.
    storePendingLine(lines);
    lines.fetchAll();

    m_buffer.ClearPrintLineBuffer();
    m_buffer.lineCount = lines.rowCount();
    int columns[PrintLineBuffer::kCells];
    for (int c = 0; c < PrintLineBuffer::kCells; ++c)
        columns[c] = lines.fieldIndex(u8(kLineColumns[c]));
    Money amountSum, taxSum;
    // Totals run over every row, while only rows 0..7 are formatted: with 10 lines both sums
    // include all 10, and the slots hold the first eight.
    for (int row = 0; row < m_buffer.lineCount; ++row) {
        amountSum += moneyOf(lines.value(row, columns[PrintLineBuffer::Amount]));
        taxSum += moneyOf(lines.value(row, columns[PrintLineBuffer::Tax]));
        if (row >= PrintLineBuffer::kSlots)
            continue;
        for (int c = 0; c < PrintLineBuffer::kCells; ++c) {
            const QVariant value = lines.value(row, columns[c]);
            if (!value.isNull())
                m_buffer.setCell(row, PrintLineBuffer::Cell(c), cellText(PrintLineBuffer::Cell(c), value));
        }
    }
    m_buffer.amountTotal = fixed2Text(amountSum.yuan());
    m_buffer.taxTotal = fixed2Text(taxSum.yuan());
    if (m_buffer.lineCount > 0)
        lines.setCurrentRow(m_buffer.lineCount - 1);
}

void InvoicePrintAssembly::FillInvoiceReport(Report &report) const
{
    for (const Binding &b : kBuyerSide)
        setTextIfPresent(report, u8(b.object), header(u8(b.field)));
    // The cipher lines come between the buyer's side and the extra cipher texts, keeping the
    // Binding tables' order.
    fillCipherLines(report);
    for (const Binding &b : kCipherExtras)
        setTextIfPresent(report, u8(b.object), header(u8(b.field)));
    // All eight slots are written, so slots past the last line receive empty text.
    for (int slot = 0; slot < PrintLineBuffer::kSlots; ++slot) {
        for (int c = 0; c < PrintLineBuffer::kCells; ++c) {
            const auto cell = PrintLineBuffer::Cell(c);
            setTextIfPresent(report, PrintLineBuffer::objectName(slot, cell), m_buffer.cell(slot, cell));
        }
    }
    setTextIfPresent(report, QStringLiteral("JEHJ"), m_buffer.amountTotal);
    setTextIfPresent(report, QStringLiteral("SEHJ"), m_buffer.taxTotal);
    setTextIfPresent(report, QStringLiteral("DXJE"), header(QStringLiteral("大写金额")));
    if (report.contains(QStringLiteral("XXJE"))) {
        // The total box normally holds the "0.00" text; anything else is re-read
        // as a number, and a new invoice without lines has none to print.
        const QString total = header(QStringLiteral("小写金额")).trimmed();
        QString text;
        if (!total.isEmpty()) {
            try {
                text = fixed2Text(parseNumber(total));
            } catch (const Error &) {
                // The parse failure is replaced by a message quoting the trimmed total.
                throw Error(QStringLiteral("价税合计（小写）“%1”不是数字，无法打印。").arg(total));
            }
        }
        report.setText(QStringLiteral("XXJE"), text);
    }
    for (const Binding &b : kSellerSide)
        setTextIfPresent(report, u8(b.object), header(u8(b.field)));
}

void InvoicePrintAssembly::fillCipherLines(Report &report) const
{
    const QVariant stored = m_data.titleqry.value(QStringLiteral("大小"));
    // A null size falls back to kDefaultCodeSize; a stored value that does not convert to a
    // number, such as text, stops printing with an error.
    double size = kDefaultCodeSize;
    if (!stored.isNull()) {
        bool ok = false;
        size = stored.toDouble(&ok);
        if (!ok)
            throw Error(QStringLiteral("二维码大小“%1”不是数字，无法打印。").arg(stored.toString()));
    }
    // Picture mode applies only when the 位数 column holds exactly 二维码; any other value prints the
    // cipher as text.
    const bool pictures = header(QStringLiteral("位数")) == QStringLiteral("二维码");
    for (int n = 1; n <= 4; ++n) {
        const QString picture = QStringLiteral("em%1").arg(n);
        const QString text = QStringLiteral("m%1").arg(n);
        // Without the emN picture, the matching mN text is not written either.
        if (!report.contains(picture))
            continue;
        if (pictures) {
            // The code pictures lie in the program folder, wherever the process stands.
            report.loadPicture(picture, ProgramFolder::file(QStringLiteral("mm%1.bmp").arg(n)));
            // The pictures are made square, with size units on each edge.
            report.setWidth(picture, size);
            report.setHeight(picture, size);
            // The text line is blanked, since in the reference layout it shares its place with the
            // picture.
            setTextIfPresent(report, text, QString());
        } else {
            setTextIfPresent(report, text, header(QStringLiteral("密码%1").arg(n)));
            report.setVisible(picture, false);
        }
    }
}

void InvoicePrintAssembly::ApplyBackgroundPicture(Report &report) const
{
    const QString ptc = QStringLiteral("ptc");
    if (!report.contains(ptc))
        return;
    // The flag sets visibility even when the path is empty; the picture then stays whatever the
    // template held.
    const bool shown = m_data.titleqry.value(QStringLiteral("是否打印格式")).toBool();
    const QString path = m_data.fpdzqry.value(QStringLiteral("fpdz")).toString().trimmed();
    // A hidden background is not read, so a moved picture file does not stop
    // printing on stationery.
    if (shown && !path.isEmpty())
        report.loadPicture(ptc, path);
    report.setVisible(ptc, shown);
}

} // namespace vexa
