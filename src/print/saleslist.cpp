/*
 * Builds the three shipped sales-list grid templates, maps each kind to its template file name,
 * and fills a template with rows and header texts through GridReportBuilder. pages() first stores
 * a pending invoice line, then reads the detail dataset and turns each line into print texts in
 * the column order fields() gives. It takes the values for the bracketed names in the header and
 * footer texts from the title dataset. sample() feeds the same layout path with eight made-up
 * lines and fixed variable values. The field names of build()'s columns are the names fields()
 * lists, so a row's values land in the matching columns.
 */
#include "saleslist.h"

#include "error.h"
#include "gridreportbuilder.h"
#include "gridreportfile.h"
#include "invoiceprintassembly.h"
#include "listrowsource.h"
#include "money.h"
#include "numbertext.h"
#include "report.h"
#include "shareddatasets.h"

#include <QDir>
#include <QFileInfo>

namespace vexa {

namespace {

using HAlign = ReportObject::HAlign;

// Only summed columns get the "0.00" format, so every column with a total prints two decimals.
// Other columns keep GridReportColumn's default format.
GridReportColumn column(const char *field, const char *caption, double widthMm, HAlign align = HAlign::Left,
                  bool sum = false)
{
    GridReportColumn c;
    c.field = QString::fromUtf8(field);
    c.caption = QString::fromUtf8(caption);
    c.widthMm = widthMm;
    c.align = align;
    if (sum) {
        c.format = QStringLiteral("0.00");
        c.sum = true;
    }
    return c;
}

// The variables the templates' texts use, from the header as it stands.
QHash<QString, QString> headerVariables(const Dataset &header)
{
    // Pairs each variable name used in build()'s texts with the header field that supplies it.
    // Values are read as text once, at the time of the call, so a later change to the header is
    // not seen.
    static const std::pair<const char *, const char *> names[] = {
        {"fpno", "发票号码"}, {"kprq", "中文日期"}, {"gmc", "购货单位名称"}, {"gnsno", "购货纳税人识别号"},
        {"xmc", "销货单位名称"}, {"xnsno", "销货纳税人识别号"}, {"dxje", "大写金额"}, {"xxje", "小写金额"},
        {"bz", "备注1"},
    };
    QHash<QString, QString> variables;
    for (const auto &[name, field] : names)
        variables.insert(QString::fromLatin1(name), header.value(QString::fromUtf8(field)).toString());
    return variables;
}

// Picks the print text by field name. A null value gives an empty text. Amount and tax are read as
// Money and printed with two decimals. The rate is printed in general number form followed by a
// percent sign.
QVariant lineText(const QVariant &value, const QString &field)
{
    if (value.isNull())
        return QString();
    if (field == u"金额" || field == u"税额")
        return fixed2Text(value.value<Money>().yuan());
    if (field == u"税率")
        return generalText(value.toDouble()) + u'%';
    // Quantity and unit price use the general number form. Any other field prints its value's
    // toString().
    if (field == u"数量" || field == u"单价")
        return generalText(value.toDouble());
    return value.toString();
}

} // namespace

// This order is the order in which kindOf tests file names and writeAll writes the files.
const QList<SalesList::Kind> &SalesList::all()
{
    static const QList<Kind> kinds{Kind::GoodsAndServices, Kind::SpecialInvoice, Kind::TaxableGoods};
    return kinds;
}

// The return after the switch is reached only for a value outside the enum, and gives an empty
// name.
QString SalesList::fileName(Kind kind)
{
    switch (kind) {
    case Kind::GoodsAndServices: return QStringLiteral("xsqd.prt");
    case Kind::SpecialInvoice: return QStringLiteral("zyqd.prt");
    case Kind::TaxableGoods: return QStringLiteral("ysqd.prt");
    }
    return {};
}

// Compares only the file-name part, ignoring the folder and case. For example, "C:/a/XSQD.PRT"
// gives GoodsAndServices, and any unknown name gives nullopt.
std::optional<SalesList::Kind> SalesList::kindOf(const QString &path)
{
    const QString name = QFileInfo(path).fileName();
    for (Kind kind : all()) {
        if (name.compare(fileName(kind), Qt::CaseInsensitive) == 0)
            return kind;
    }
    return std::nullopt;
}

// Column order of every row appended to a ListRowSource. pages() and sample() both append values
// in exactly this order, and the first value is the 1-based row number.
QStringList SalesList::fields()
{
    return {QStringLiteral("序号"), QStringLiteral("货物应税名称"), QStringLiteral("规格型号"), QStringLiteral("单位"),
            QStringLiteral("数量"), QStringLiteral("单价"), QStringLiteral("金额"), QStringLiteral("税率"),
            QStringLiteral("税额")};
}

GridReport SalesList::build(Kind kind)
{
    GridReport list;
    list.page.paper = QPageSize::A4;
    list.page.orientation = QPageLayout::Portrait;
    list.page.marginsMm = QMarginsF(12, 15, 12, 15);
    list.titleFont.pixelSize = 22;
    list.font.pixelSize = 12;
    list.rowHeightMm = 6.5;
    // Widths total 10+42+20+11+16+20+22+12+22 = 175 mm, inside the 186 mm left on A4 portrait
    // after the two 12 mm side margins. Only the amount and tax columns are summed.
    list.columns = {
        column("序号", "序号", 10, HAlign::Center),
        column("货物应税名称", "货物(劳务)名称", 42),
        column("规格型号", "规格型号", 20),
        column("单位", "单位", 11, HAlign::Center),
        column("数量", "数量", 16, HAlign::Right),
        column("单价", "单价", 20, HAlign::Right),
        column("金额", "金额", 22, HAlign::Right, true),
        column("税率", "税率", 12, HAlign::Center),
        column("税额", "税额", 22, HAlign::Right, true),
    };
    switch (kind) {
    // Only this kind sets pageSumCaption, so only it prints a subtotal on each page as well as the
    // total.
    case Kind::GoodsAndServices:
        list.title = QStringLiteral("销售货物或者提供应税劳务清单");
        list.headerTexts = {QStringLiteral("购买方名称：[gmc]"), QStringLiteral("销售方名称：[xmc]"),
                            QStringLiteral("所属增值税专用发票号码：[fpno]      共 [pages] 页  第 [page] 页")};
        list.pageSumCaption = QStringLiteral("小计");
        list.sumCaption = QStringLiteral("总计");
        list.footerTexts = {QStringLiteral("备注：[bz]"),
                            QStringLiteral("销货方(章)：                              填开日期：[kprq]")};
        list.pageFooter.clear();
        break;
    case Kind::SpecialInvoice:
        list.title = QStringLiteral("增值税专用发票销货清单");
        list.headerTexts = {QStringLiteral("购货单位名称：[gmc]"),
                            QStringLiteral("专用发票号码：[fpno]      专用发票代码："),
                            QStringLiteral("共 [pages] 页  第 [page] 页")};
        list.sumCaption = QStringLiteral("合计");
        list.footerTexts = {QStringLiteral("价税合计(大写)：[dxje]      (小写)￥[xxje]"),
                            QStringLiteral("销货单位（章）：[xmc]      开票日期：[kprq]")};
        list.pageFooter.clear();
        break;
    // Unlike the other two kinds, this one leaves pageFooter as GridReport sets it by default, and
    // its header texts carry no page count.
    case Kind::TaxableGoods:
        list.title = QStringLiteral("增值税应税货物或劳务销货清单");
        list.headerTexts = {QStringLiteral("附件一"), QStringLiteral("购货单位名称：[gmc]"),
                            QStringLiteral("增值税专用发票号码：[fpno]")};
        list.sumCaption = QStringLiteral("合计");
        list.footerTexts = {QStringLiteral("备注：代开企业税号：[xnsno]    代开企业名称：[xmc]"),
                            QStringLiteral("销货单位（章）：                              开票日期：[kprq]")};
        break;
    }
    return list;
}

// Writes every kind's template under its fileName inside folder.
void SalesList::writeAll(const QString &folder)
{
    for (Kind kind : all())
        GridReportFile::write(build(kind), QDir(folder).filePath(fileName(kind)));
}

QList<Report> SalesList::layOut(const GridReport &list, const ListRowSource &rows,
                                const QHash<QString, QString> &variables)
{
    return GridReportBuilder(list, variables).build(rows);
}

// storePendingLine runs before fetchAll and before rowCount is read, so a line still being entered
// is counted and printed like the stored ones.
QList<Report> SalesList::pages(const GridReport &list, SharedDatasets &data)
{
    Dataset &lines = data.detailqry;
    if (!lines.isOpen())
        lines.open();
    InvoicePrintAssembly::storePendingLine(lines);
    lines.fetchAll();
    const QStringList names = fields();
    ListRowSource rows(names);
    for (int row = 0; row < lines.rowCount(); ++row) {
        // The first value is the running row number, not a value read from the dataset. The other
        // columns are looked up by field name for each row.
        QVariantList values{row + 1};
        for (qsizetype c = 1; c < names.size(); ++c)
            values.append(lineText(lines.value(row, lines.fieldIndex(names[c])), names[c]));
        rows.append(values);
    }
    // Header and footer texts take their values from the title dataset as it stands when the pages
    // are laid out.
    return layOut(list, rows, headerVariables(data.titleqry));
}

// Line k has quantity k+2 and price 50+25k. For example, k=0 gives 2 × 50 = 100.00 with tax 17.00,
// and k=7 gives 9 × 225 = 2025.00 with tax 344.25. The texts are made here directly, not through
// lineText.
QList<Report> SalesList::sample(Kind kind)
{
    static const char *const goods[] = {"办公桌", "办公椅", "文件柜", "复印纸", "碳粉盒", "订书机", "白板", "投影幕"};
    ListRowSource rows(fields());
    for (int k = 0; k < 8; ++k) {
        const double quantity = k + 2;
        const double price = 50 + 25 * k;
        const double amount = quantity * price;
        rows.append({k + 1, QString::fromUtf8(goods[k]), QStringLiteral("XZ-%1").arg(k + 1), QStringLiteral("个"),
                     generalText(quantity), generalText(price), fixed2Text(amount), QStringLiteral("17%"),
                     fixed2Text(amount * 0.17)});
    }
    // Fixed sample values for the template variables. bz and xxje are left empty, so those
    // placeholders print as empty texts.
    const QHash<QString, QString> variables{
        {QStringLiteral("gmc"), QStringLiteral("示例购货单位有限公司")},
        {QStringLiteral("xmc"), QStringLiteral("示例销货单位有限公司")},
        {QStringLiteral("xnsno"), QStringLiteral("110000000000000")},
        {QStringLiteral("fpno"), QStringLiteral("00000000")},
        {QStringLiteral("kprq"), QStringLiteral("二〇二四年一月一日")},
        {QStringLiteral("bz"), QString()},
        {QStringLiteral("dxje"), QStringLiteral("示例")},
        {QStringLiteral("xxje"), QString()},
    };
    // Lays out the built-in template for kind, not a template loaded from file.
    return layOut(build(kind), rows, variables);
}

} // namespace vexa
