/*
 * Draws the blank VAT invoice form as an image. lines() gives the box rules and labels() gives the
 * printed captions, both in report units built from shared edge constants, so moving one edge
 * moves every rule and caption that uses it. draw() scales a painter from report units to the
 * requested dpi and paints both onto a white page of the form's size.
 */
#include "invoiceformpicture.h"

#include "reportfonts.h"
#include "reportobject.h"
#include "reportunits.h"

#include <QPainter>
#include <cmath>

namespace vexa {

namespace {

// Edges of the boxes, in report units; the value objects of the reference
// layout lie between them.
constexpr double kLeft = 37.8;
constexpr double kRight = 831.5;
constexpr double kTop = 120.9;             // buyer box
constexpr double kBuyerBottom = 201.3;     // goods captions below
constexpr double kCaptionBottom = 221.0;   // goods lines below
constexpr double kGoodsBottom = 344.7;     // totals row below
constexpr double kTotalsBottom = 370.0;    // total in words below
constexpr double kInWordsBottom = 393.6;   // seller box below
constexpr double kBottom = 472.4;
constexpr double kSideLabelRight = 62.0;   // "购货单位" / "销货单位" column
constexpr double kCipherLabelLeft = 505.0; // "密码区" / "备注" column
constexpr double kCipherLabelRight = 519.5;
// Right edges of the first seven goods columns; the eighth column ends at kRight, so eight
// captions need only seven dividers.
constexpr double kGoodsColumns[] = {256.0, 354.0, 400.5, 470.5, 559.5, 670.5, 712.5};

const QColor kInk(150, 60, 40);

QLineF horizontal(double y, double x1 = kLeft, double x2 = kRight)
{
    return QLineF(x1, y, x2, y);
}

QLineF vertical(double x, double y1, double y2)
{
    return QLineF(x, y1, x, y2);
}

} // namespace

QList<QLineF> InvoiceFormPicture::lines()
{
    // The frame, the five full-width rules between boxes, and the short verticals of the
    // side-label and cipher-label columns, which run inside the buyer and seller boxes only; the
    // last vertical splits the total-in-words row from its caption.
    QList<QLineF> lines{
        horizontal(kTop), horizontal(kBottom), vertical(kLeft, kTop, kBottom), vertical(kRight, kTop, kBottom),
        horizontal(kBuyerBottom), horizontal(kCaptionBottom), horizontal(kGoodsBottom),
        horizontal(kTotalsBottom), horizontal(kInWordsBottom),
        vertical(kSideLabelRight, kTop, kBuyerBottom), vertical(kSideLabelRight, kInWordsBottom, kBottom),
        vertical(kCipherLabelLeft, kTop, kBuyerBottom), vertical(kCipherLabelRight, kTop, kBuyerBottom),
        vertical(kCipherLabelLeft, kInWordsBottom, kBottom), vertical(kCipherLabelRight, kInWordsBottom, kBottom),
        vertical(kGoodsColumns[0], kTotalsBottom, kInWordsBottom),
    };
    // Goods dividers run from the captions' top down to the totals row's bottom, so they cross
    // both the caption row and the totals row.
    for (double x : kGoodsColumns)
        lines.append(vertical(x, kBuyerBottom, kTotalsBottom));
    return lines;
}

QList<InvoiceFormPicture::Label> InvoiceFormPicture::labels()
{
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
    const Qt::Alignment centre = Qt::AlignCenter;
    auto sideLabel = [](double top, double bottom, const QString &text) {
        // The column is kSideLabelRight - kLeft = 24.2 units wide; the newlines stack the
        // characters into a vertical caption.
        return Label{QRectF(kLeft, top, kSideLabelRight - kLeft, bottom - top), text, 13, Qt::AlignCenter};
    };
    auto cipherLabel = [](double top, double bottom, const QString &text) {
        return Label{QRectF(kCipherLabelLeft, top, kCipherLabelRight - kCipherLabelLeft, bottom - top), text, 12,
                     Qt::AlignCenter};
    };
    // Four rows 18.9 units apart from firstTop: 124.72 gives 124.72, 143.62, 162.52 and 181.42,
    // the tops of the buyer's value objects in the reference layout.
    auto fieldLabels = [&](double firstTop, QList<Label> &into) {
        const char *const names[] = {"名　　称：", "纳税人识别号：", "地 址、电 话：", "开户行及账号："};
        for (int i = 0; i < 4; ++i)
            into.append({QRectF(66, firstTop + i * 18.9, 116, 18.9), QString::fromUtf8(names[i]), 13, left});
    };
    // Goods column captions, each centred over its column.
    const char *const captions[] = {"货物或应税劳务名称", "规格型号", "单位", "数 量", "单 价", "金 额", "税率", "税 额"};
    QList<Label> labels{
        {QRectF(300, 30, 307, 34), QStringLiteral("增值税专用发票"), 26, centre},
        {QRectF(590, 52.91, 36, 18.9), QStringLiteral("No"), 15, left},
        {QRectF(620, 94.49, 70, 18.9), QStringLiteral("开票日期："), 13, left},
        {QRectF(6, 98.27, 54, 18.9), QStringLiteral("校验码"), 13, left},
        sideLabel(kTop, kBuyerBottom, QStringLiteral("购\n货\n单\n位")),
        cipherLabel(kTop, kBuyerBottom, QStringLiteral("密\n码\n区")),
        sideLabel(kInWordsBottom, kBottom, QStringLiteral("销\n货\n单\n位")),
        cipherLabel(kInWordsBottom, kBottom, QStringLiteral("备\n\n注")),
        {QRectF(kLeft, kGoodsBottom, kGoodsColumns[0] - kLeft, kTotalsBottom - kGoodsBottom),
         QStringLiteral("合　　计"), 13, centre},
        {QRectF(kLeft, kTotalsBottom, kGoodsColumns[0] - kLeft, kInWordsBottom - kTotalsBottom),
         QStringLiteral("价税合计（大写）"), 13, centre},
        {QRectF(608, 372, 56, 20), QStringLiteral("（小写）"), 13, left},
        {QRectF(80, 472.44, 56, 18.9), QStringLiteral("收款人："), 13, left},
        {QRectF(290, 472.44, 46, 18.9), QStringLiteral("复核："), 13, left},
        {QRectF(455, 472.44, 55, 18.9), QStringLiteral("开票人："), 13, left},
        {QRectF(640, 472.44, 160, 18.9), QStringLiteral("销货单位：（章）"), 13, left},
    };
    fieldLabels(124.72, labels);
    fieldLabels(395.07, labels);
    double columnLeft = kLeft;
    // Each caption spans from the previous divider to the next: i = 0 covers 37.8 to 256.0, and i
    // = 7 runs from 712.5 to kRight, 831.5.
    for (int i = 0; i < 8; ++i) {
        const double columnRight = i < 7 ? kGoodsColumns[i] : kRight;
        labels.append({QRectF(columnLeft, kBuyerBottom, columnRight - columnLeft, kCaptionBottom - kBuyerBottom),
                       QString::fromUtf8(captions[i]), 13, centre});
        columnLeft = columnRight;
    }
    return labels;
}

QImage InvoiceFormPicture::draw(double dpi)
{
    // Millimetres divided by millimetres per inch give inches, and inches times dpi give pixels:
    // at 300 dpi, 240 mm becomes 2835 and 140 mm becomes 1654 after rounding.
    const QSize size(int(std::lround(kWidthMm / ReportUnits::kMmPerInch * dpi)),
                     int(std::lround(kHeightMm / ReportUnits::kMmPerInch * dpi)));
    QImage image(size, QImage::Format_RGB32);
    // The image carries its resolution in dots per metre; 300 dpi gives 300 / 0.0254 = 11811.
    const int dotsPerMeter = int(std::lround(dpi / 0.0254));
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    // A new QImage's pixels are uninitialised, so the page is whitened before anything is painted.
    image.fill(Qt::white);

    ReportFonts::installSubstitutions();
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    // From here on every coordinate is in report units, so lines() and labels() are drawn as they
    // stand, and the 1.2 pen width scales with them.
    painter.scale(dpi / ReportUnits::kPerInch, dpi / ReportUnits::kPerInch);
    painter.setPen(QPen(kInk, 1.2));
    for (const QLineF &line : lines())
        painter.drawLine(line);
    // The title's double rule, as on the printed form.
    painter.drawLine(QLineF(330, 66, 577, 66));
    painter.drawLine(QLineF(330, 69, 577, 69));
    for (const Label &label : labels()) {
        // Only labels above 20 pixels, here just the 26-pixel title, get true as the font's third
        // field.
        ReportFont font{QStringLiteral("宋体"), label.pixelSize, label.pixelSize > 20};
        painter.setFont(ReportFonts::font(font, &image));
        painter.drawText(label.rect, int(label.align), label.text);
    }
    return image;
}

} // namespace vexa
