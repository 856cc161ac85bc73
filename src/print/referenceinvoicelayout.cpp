/*
 * Builds the reference invoice layout as a Report: an A4 landscape page, a hidden form picture ptc
 * drawn by InvoiceFormPicture, named text objects for the header values, four cipher lines with
 * their code pictures, eight goods slots of eight cells each, and four small sign pictures.
 * InvoicePrintAssembly and InvoiceTemplates find objects by these names, so renaming one here cuts
 * it off from its value.
 */
#include "referenceinvoicelayout.h"

#include "invoiceformpicture.h"
#include "reportfonts.h"

#include <QPainter>

#include <functional>

namespace vexa {

namespace {

using HAlign = ReportObject::HAlign;

// Tops of the eight goods slots, about 15 units apart, all inside the goods box between the
// captions' bottom (221.0) and the totals row (344.7).
constexpr double kSlotTops[] = {223.99, 239.11, 254.01, 269.13, 284.02, 299.14, 314.26, 328.82};

struct SlotColumn
{
    const char *prefix;
    double left;
    double width;
    HAlign align;
};

// The prefixes match PrintLineBuffer::objectName, so H1..SE8 receive the buffered cells. Each
// column lies inside its form column; for example, H runs from 64.25 to 249.45, within 37.8 to
// 256.0.
constexpr SlotColumn kSlotColumns[] = {
    {"H", 64.25, 185.20, HAlign::Left},    {"G", 262.79, 86.93, HAlign::Left},
    {"DW", 359.06, 37.80, HAlign::Center}, {"SL", 404.41, 64.25, HAlign::Right},
    {"DJ", 472.22, 83.15, HAlign::Right},  {"JE", 563.15, 102.05, HAlign::Right},
    {"S", 675.54, 30.24, HAlign::Center},  {"SE", 718.11, 98.27, HAlign::Right},
};

struct TextPlace
{
    const char *name;
    double left, top, width, height;
};

// The party rows step by 18.9 units like the form's captions; gmc at 124.72 sits beside the first
// buyer caption.
constexpr TextPlace kTexts[] = {
    {"fpno", 627.40, 52.91, 120.94, 18.90},   {"m6", 752.01, 64.25, 102.05, 15.12},
    {"m7", 752.01, 79.37, 102.05, 15.12},     {"m8", 128.39, 64.25, 94.49, 18.90},
    {"kprq", 691.65, 94.49, 128.50, 18.90},   {"jym", 60.47, 98.27, 272.13, 18.90},
    {"gmc", 185.20, 124.72, 309.92, 18.90},   {"gnsno", 185.20, 143.62, 309.92, 18.90},
    {"gdzdh", 185.20, 162.52, 124.72, 18.90}, {"gyhzh", 185.20, 181.42, 124.72, 18.90},
    {"gdzdh2", 309.92, 162.52, 192.76, 18.90}, {"gyhzh2", 309.92, 181.42, 192.76, 18.90},
    {"JEHJ", 585.83, 348.72, 79.37, 15.12},   {"SEHJ", 737.01, 348.72, 79.37, 15.12},
    {"DXJE", 291.02, 371.39, 313.70, 22.68},  {"XXJE", 680.32, 373.17, 128.50, 18.90},
    {"XMC", 185.20, 395.07, 309.92, 18.90},   {"XNSNO", 185.20, 413.97, 309.92, 18.90},
    {"XDZDH", 185.20, 432.87, 124.72, 18.90}, {"XYHZH", 185.20, 451.76, 124.72, 18.90},
    {"XDZDH2", 321.26, 434.65, 181.42, 18.90}, {"XYHZH2", 321.26, 453.54, 181.42, 18.90},
    {"BZ1", 525.35, 393.07, 298.58, 18.90},   {"BZ2", 525.35, 411.97, 298.58, 18.90},
    {"BZ3", 525.35, 430.87, 298.58, 18.90},   {"BZ4", 525.35, 449.76, 298.58, 18.90},
    {"SKR", 136.06, 472.44, 109.61, 18.90},   {"FH", 336.38, 472.44, 109.61, 18.90},
    {"KPR", 510.24, 472.44, 109.61, 18.90},
};

ReportObject text(const QString &name, const QRectF &rect, HAlign align = HAlign::Left)
{
    ReportObject o;
    o.name = name;
    o.rect = rect;
    // Every text object starts at 13-pixel 宋体, left-aligned unless told otherwise, and centred
    // vertically.
    o.font = ReportFont{QStringLiteral("宋体"), 13};
    o.hAlign = align;
    o.vAlign = ReportObject::VAlign::Center;
    return o;
}

ReportObject picture(const QString &name, const QRectF &rect, const QImage &image = QImage())
{
    ReportObject o;
    o.kind = ReportObject::Kind::Picture;
    o.name = name;
    o.rect = rect;
    // A null image leaves the picture empty, as the code pictures are until printing loads them.
    if (!image.isNull())
        o.picture = ReportPicture::fromImage(image);
    return o;
}

// A fixed sign drawn as a small picture, as the layout has it, four times its
// size for a clean print.
QImage signPicture(const QSizeF &units, const std::function<void(QPainter &)> &paint)
{
    // toSize rounds, so 18.9 x 18.9 units become a 76 x 76 image.
    QImage image((units * 4).toSize(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // Scaling by four lets paint draw in report units.
    painter.scale(4, 4);
    paint(painter);
    return image;
}

QImage circledCross()
{
    return signPicture(QSizeF(18.9, 18.9), [](QPainter &p) {
        p.setPen(QPen(Qt::black, 1.2));
        const QRectF circle(2.5, 2.5, 13.9, 13.9);
        p.drawEllipse(circle);
        // The radius, 6.95, times 0.7071 is about 4.91, so each arm of the cross ends on the
        // circle at 45 degrees.
        const double d = circle.width() / 2 * 0.7071;
        const QPointF c = circle.center();
        p.drawLine(c + QPointF(-d, -d), c + QPointF(d, d));
        p.drawLine(c + QPointF(-d, d), c + QPointF(d, -d));
    });
}

QImage yenSign()
{
    return signPicture(QSizeF(15.12, 22.68), [](QPainter &p) {
        p.setPen(QPen(Qt::black, 1.3));
        // Two arms meet at (7.56, 12), the middle of the 15.12-wide picture, above a stem down to
        // 19 that two bars cross.
        p.drawLine(QPointF(3, 5), QPointF(7.56, 12));
        p.drawLine(QPointF(12.1, 5), QPointF(7.56, 12));
        p.drawLine(QPointF(7.56, 12), QPointF(7.56, 19));
        p.drawLine(QPointF(4, 12.5), QPointF(11.1, 12.5));
        p.drawLine(QPointF(4, 15.5), QPointF(11.1, 15.5));
    });
}

} // namespace

Report ReferenceInvoiceLayout::build()
{
    ReportFonts::installSubstitutions();
    Report report;
    PageSetup &page = report.pageSetup();
    page.paper = QPageSize::A4;
    page.orientation = QPageLayout::Landscape;
    page.marginsMm = QMarginsF(10, 10, 0, 0);

    QList<ReportObject> &objects = report.objects();
    // The picture covers the whole 907.09 x 529.13 unit form from the origin; it stays hidden
    // here, and the A4 templates show it.
    ReportObject form = picture(QStringLiteral("ptc"), QRectF(0, 0, 907.09, 529.13),
                                InvoiceFormPicture::draw(kFormDpi));
    form.visible = false;
    objects.append(form);

    for (const TextPlace &t : kTexts)
        objects.append(text(QString::fromLatin1(t.name), QRectF(t.left, t.top, t.width, t.height)));
    // XXJE is the only object given a display format.
    objects[report.indexOf(QStringLiteral("XXJE"))].displayFormat = QStringLiteral("%2.2n");

    // The cipher lines step by 18.9 units from just under the buyer box's top; the code pictures
    // start 71.81 wide and are resized when printed in picture mode.
    const double cipherTops[] = {122.72, 141.62, 160.52, 179.42};
    const double codeLefts[] = {520.58, 595.17, 669.76, 745.57};
    for (int n = 0; n < 4; ++n) {
        ReportObject cipher = text(QStringLiteral("m%1").arg(n + 1), QRectF(521.58, cipherTops[n], 291.02, 18.90));
        cipher.font = ReportFont{QStringLiteral("Courier New"), 16};
        objects.append(cipher);
        objects.append(picture(QStringLiteral("em%1").arg(n + 1), QRectF(codeLefts[n], 123.72, 71.81, 18.90)));
    }

    // m5 exists so that its binding finds an object, but it is neither shown nor printed.
    ReportObject areaCode = text(QStringLiteral("m5"), QRectF(846.50, 457.32, 18.90, 11.34));
    areaCode.visible = false;
    areaCode.printable = false;
    objects.append(areaCode);

    for (int k = 0; k < 8; ++k) {
        for (const SlotColumn &column : kSlotColumns) {
            objects.append(text(QString::fromLatin1(column.prefix) + QString::number(k + 1),
                                QRectF(column.left, kSlotTops[k], column.width, 15.12), column.align));
        }
    }

    objects.append(picture(QStringLiteral("Picture1"), QRectF(270.13, 372.17, 18.90, 18.90), circledCross()));
    // One yen image serves all three currency pictures.
    const QImage yen = yenSign();
    objects.append(picture(QStringLiteral("Picture2"), QRectF(570.93, 345.72, 15.12, 22.68), yen));
    objects.append(picture(QStringLiteral("Picture3"), QRectF(721.89, 347.72, 15.12, 22.68), yen));
    objects.append(picture(QStringLiteral("Picture4"), QRectF(665.20, 370.39, 15.12, 22.68), yen));
    return report;
}

} // namespace vexa
