/*
 * Paints a calibration sheet. The renderer's beginPage runs first, then a millimetre grid is drawn
 * over the whole paper. The origin then moves to the top-left margin corner, where the objects are
 * placed. Each visible, printable object that is not a line gets red crosshairs at its four
 * corners and its name. The painter is saved and restored around all of it, so the caller's pen,
 * font and transform come back unchanged.
 */
#include "calibrationpage.h"

#include "report.h"
#include "reportfonts.h"
#include "reportrenderer.h"
#include "reportunits.h"

#include <QPainter>

namespace vexa {

namespace {

using ReportUnits::fromMm;

// Draws a line at every whole millimetre: every fifth in a darker, thicker pen and every tenth in
// the darkest. Labels go every 10 mm, leaving out 0 and the far edge.
void paintGrid(QPainter &painter, const QSizeF &paperMm)
{
    const QPen fine(QColor(190, 190, 190), fromMm(0.05));
    const QPen half(QColor(130, 130, 130), fromMm(0.1));
    const QPen whole(QColor(40, 40, 40), fromMm(0.15));
    auto penFor = [&](int mm) -> const QPen & {
        return mm % 10 == 0 ? whole : (mm % 5 == 0 ? half : fine);
    };
    // int() truncates the paper size. A 210 mm side gives 211 lines, from 0 to 210, and a 297.5 mm
    // side stops at 297.
    for (int x = 0; x <= int(paperMm.width()); ++x) {
        painter.setPen(penFor(x));
        painter.drawLine(QPointF(fromMm(x), 0), QPointF(fromMm(x), fromMm(paperMm.height())));
    }
    for (int y = 0; y <= int(paperMm.height()); ++y) {
        painter.setPen(penFor(y));
        painter.drawLine(QPointF(0, fromMm(y)), QPointF(fromMm(paperMm.width()), fromMm(y)));
    }
    ReportFont labelFont;
    labelFont.pixelSize = fromMm(2.2);
    painter.setFont(ReportFonts::font(labelFont, painter.device()));
    painter.setPen(Qt::black);
    for (int x = 10; x < int(paperMm.width()); x += 10)
        painter.drawText(QPointF(fromMm(x + 0.5), fromMm(3)), QString::number(x));
    for (int y = 10; y < int(paperMm.height()); y += 10)
        painter.drawText(QPointF(fromMm(0.5), fromMm(y - 0.5)), QString::number(y));
}

void paintCrosshair(QPainter &painter, const QPointF &at)
{
    const double arm = fromMm(3);
    painter.drawLine(at - QPointF(arm, 0), at + QPointF(arm, 0));
    painter.drawLine(at - QPointF(0, arm), at + QPointF(0, arm));
}

} // namespace

void CalibrationPage::paint(QPainter &painter, const Report &page, const ReportRenderer &renderer)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.beginPage(painter, page);
    paintGrid(painter, page.pageSetup().paperSizeMm());

    const QMarginsF &margins = page.pageSetup().marginsMm;
    // The grid is drawn from the paper corner, but object rects count from the margin corner, so
    // the origin moves by the margins before the objects are marked.
    painter.translate(fromMm(margins.left()), fromMm(margins.top()));
    ReportFont nameFont;
    nameFont.pixelSize = fromMm(2);
    painter.setFont(ReportFonts::font(nameFont, painter.device()));
    for (int i = 0; i < page.objects().size(); ++i) {
        // Uses the filled object, so the marks show the positions and names the filled page
        // prints.
        const ReportObject o = page.filledObject(i);
        if (!o.visible || !o.printable || o.kind == ReportObject::Kind::Line)
            continue;
        painter.setPen(QPen(Qt::red, fromMm(0.15)));
        for (const QPointF &corner : {o.rect.topLeft(), o.rect.topRight(), o.rect.bottomLeft(),
                                      o.rect.bottomRight()})
            paintCrosshair(painter, corner);
        painter.setPen(Qt::darkRed);
        painter.drawText(o.rect.topLeft() + QPointF(fromMm(0.5), fromMm(2)), o.name);
    }
    painter.restore();
}

} // namespace vexa
