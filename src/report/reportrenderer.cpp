/*
 * Paints report pages onto any QPainter. paint() saves the painter, lets beginPage() scale it from
 * report units to device pixels and shift it by the printer offset, and then moves the origin to
 * the top-left margin corner. Each object is drawn as filledObject() gives it, so written values
 * override the template. Objects that are not printable are skipped for paper and file targets.
 * The painter is restored at the end, so the caller's transform survives.
 */
#include "reportrenderer.h"

#include "report.h"
#include "reportfonts.h"
#include "reportunits.h"

#include <QPainter>
#include <QPaintDevice>

namespace vexa {

namespace {

// Combines both alignments into Qt flags and adds word wrap when it is set; for example, Right
// with Center gives AlignRight | AlignVCenter.
int textFlags(const ReportObject &o)
{
    int flags = 0;
    switch (o.hAlign) {
    case ReportObject::HAlign::Left: flags |= Qt::AlignLeft; break;
    case ReportObject::HAlign::Center: flags |= Qt::AlignHCenter; break;
    case ReportObject::HAlign::Right: flags |= Qt::AlignRight; break;
    case ReportObject::HAlign::Justify: flags |= Qt::AlignJustify; break;
    }
    switch (o.vAlign) {
    case ReportObject::VAlign::Top: flags |= Qt::AlignTop; break;
    case ReportObject::VAlign::Center: flags |= Qt::AlignVCenter; break;
    case ReportObject::VAlign::Bottom: flags |= Qt::AlignBottom; break;
    }
    if (o.wordWrap)
        flags |= Qt::TextWordWrap;
    return flags;
}

void paintPicture(QPainter &painter, const ReportObject &o)
{
    const QImage &image = o.picture.image();
    if (image.isNull() || o.rect.isEmpty())
        return;
    if (!o.stretch) {
        // Natural size, one picture pixel per report unit, cut at the rectangle.
        const QSizeF shown = o.rect.size().boundedTo(QSizeF(image.size()));
        painter.drawImage(QRectF(o.rect.topLeft(), shown), image, QRectF(QPointF(0, 0), shown));
        return;
    }
    QRectF target = o.rect;
    // The whole image is fitted inside the rectangle and centred: a 200×100 image in a 100×100
    // rectangle is drawn 100×50, 25 units below the top.
    if (o.keepAspect) {
        const QSizeF size = QSizeF(image.size()).scaled(o.rect.size(), Qt::KeepAspectRatio);
        target = QRectF(QPointF(0, 0), size);
        target.moveCenter(o.rect.center());
    }
    painter.drawImage(target, image);
}

} // namespace

ReportRenderer::ReportRenderer(RenderTarget target, const QString &printerName)
    : m_target(target), m_printerName(printerName)
{
}

QPointF ReportRenderer::offsetMm(const Report &page) const
{
    // Screen and file output get no offset; only paper uses the offset that printOffsets() gives
    // for this printer name.
    if (m_target != RenderTarget::Paper)
        return {};
    return page.printOffsets().offsetFor(m_printerName);
}

void ReportRenderer::beginPage(QPainter &painter, const Report &page) const
{
    const QPaintDevice *device = painter.device();
    // From here on the painter draws in report units: at 300 dpi, one unit becomes 300 / 96 =
    // 3.125 device pixels.
    painter.scale(device->logicalDpiX() / ReportUnits::kPerInch,
                  device->logicalDpiY() / ReportUnits::kPerInch);
    const QPointF offset = offsetMm(page);
    // The offset is converted from mm after scaling, so it is applied in report units; 2 mm moves
    // the origin by about 7.56 units.
    painter.translate(ReportUnits::fromMm(offset.x()), ReportUnits::fromMm(offset.y()));
}

void ReportRenderer::paint(QPainter &painter, const Report &page) const
{
    painter.save();
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    beginPage(painter, page);
    const QMarginsF &margins = page.pageSetup().marginsMm;
    // Margins are added on top of the printer offset, and object rectangles are measured from this
    // corner.
    painter.translate(ReportUnits::fromMm(margins.left()), ReportUnits::fromMm(margins.top()));
    for (int i = 0; i < page.objects().size(); ++i) {
        const ReportObject &object = page.objects()[i];
        // Printability comes from the template object because the fill holds no printable flag.
        if (!object.printable && m_target != RenderTarget::Screen)
            continue;
        // Visibility comes from the fill, which can hide or show an object.
        const ReportObject filled = page.filledObject(i);
        if (filled.visible)
            paintObject(painter, filled);
    }
    painter.restore();
}

void ReportRenderer::paintObject(QPainter &painter, const ReportObject &o) const
{
    switch (o.kind) {
    case ReportObject::Kind::Text:
        if (o.text.isEmpty())
            return;
        // The font is built for the device's vertical dpi so that, under beginPage's scale, its
        // size comes out in report units.
        painter.setFont(ReportFonts::font(o.font, painter.device()));
        painter.setPen(o.color);
        painter.drawText(o.rect, textFlags(o), o.text);
        return;
    case ReportObject::Kind::Picture:
        paintPicture(painter, o);
        return;
    case ReportObject::Kind::Line:
        painter.setPen(QPen(o.color, o.lineWidth));
        // A line uses only two corners, so a horizontal line is a rectangle of height 0.
        painter.drawLine(o.rect.topLeft(), o.rect.bottomRight());
        return;
    case ReportObject::Kind::Frame:
        painter.setPen(QPen(o.color, o.lineWidth));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(o.rect);
        return;
    }
}

} // namespace vexa
