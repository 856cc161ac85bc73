/*
 * Sizes and paints a report page as white paper with a shadow on a desk kDesk pixels wide, turning
 * paper millimetres into pixels through the screen's logical DPI and the zoom. A change of page or
 * zoom recomputes the fixed widget size and repaints. paintEvent hands drawing to the virtual
 * paintPaper and paintOverlay so a subclass can draw over the page. unitTransform gives the
 * mapping from report units at the margin corner to widget pixels.
 */
#include "paperwidget.h"

#include "report.h"
#include "reportrenderer.h"
#include "reportunits.h"

#include <QPainter>
#include <QPaintEvent>

namespace vexa {

PaperWidget::PaperWidget(QWidget *parent) : QWidget(parent)
{
    // Without a page the paper size is empty, so the widget starts as 32 × 32 pixels of desk.
    updatePaperSize();
}

void PaperWidget::setPage(const Report *page)
{
    m_page = page;
    updatePaperSize();
    update();
}

void PaperWidget::setZoom(double zoom)
{
    zoom = qBound(kMinZoom, zoom, kMaxZoom);
    // An unchanged zoom returns without emitting zoomChanged.
    if (qFuzzyCompare(zoom, m_zoom))
        return;
    m_zoom = zoom;
    updatePaperSize();
    update();
    Q_EMIT zoomChanged(m_zoom);
}

QSizeF PaperWidget::paperPixels(double zoom) const
{
    if (!m_page)
        return {};
    const QSizeF mm = m_page->pageSetup().paperSizeMm();
    // For example 210 mm at 96 DPI and zoom 1 is 210 / 25.4 × 96 ≈ 793.7 pixels.
    return QSizeF(mm.width() / ReportUnits::kMmPerInch * logicalDpiX() * zoom,
                  mm.height() / ReportUnits::kMmPerInch * logicalDpiY() * zoom);
}

double PaperWidget::fittingZoom(const QSize &area, bool wholePage) const
{
    const QSizeF atOne = paperPixels(1);
    // Without a page the current zoom is kept.
    if (atOne.isEmpty())
        return m_zoom;
    // The desk is taken off both sides: a 900 pixel area and a 793.7 pixel paper give (900 − 32) /
    // 793.7 ≈ 1.09.
    const double byWidth = (area.width() - 2 * kDesk) / atOne.width();
    const double byHeight = (area.height() - 2 * kDesk) / atOne.height();
    return qBound(kMinZoom, wholePage ? qMin(byWidth, byHeight) : byWidth, kMaxZoom);
}

QSizeF PaperWidget::pixelsPerUnit() const
{
    return QSizeF(logicalDpiX() / ReportUnits::kPerInch * m_zoom, logicalDpiY() / ReportUnits::kPerInch * m_zoom);
}

QRectF PaperWidget::paperRect() const
{
    return QRectF(QPointF(kDesk, kDesk), paperPixels(m_zoom));
}

QTransform PaperWidget::unitTransform() const
{
    QTransform t;
    // A point is shifted by the margins first, then scaled, then moved past the desk, since
    // QTransform applies the last added step first.
    t.translate(kDesk, kDesk);
    const QSizeF scale = pixelsPerUnit();
    t.scale(scale.width(), scale.height());
    if (m_page) {
        const QMarginsF &margins = m_page->pageSetup().marginsMm;
        t.translate(ReportUnits::fromMm(margins.left()), ReportUnits::fromMm(margins.top()));
    }
    return t;
}

QPointF PaperWidget::toUnits(const QPointF &pixel) const
{
    return unitTransform().inverted().map(pixel);
}

void PaperWidget::updatePaperSize()
{
    const QSizeF paper = paperPixels(m_zoom);
    // Rounded up so the paper never extends past the widget.
    setFixedSize(qCeil(paper.width()) + 2 * kDesk, qCeil(paper.height()) + 2 * kDesk);
}

void PaperWidget::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.fillRect(event->rect(), palette().color(QPalette::Dark));
    if (!m_page)
        return;
    const QRectF paper = paperRect();
    // The shadow is drawn first, 3 pixels down and right, so the paper covers most of it.
    painter.fillRect(paper.translated(3, 3), QColor(0, 0, 0, 70));
    painter.fillRect(paper, Qt::white);
    painter.save();
    painter.setClipRect(paper);
    painter.translate(paper.topLeft());
    painter.scale(m_zoom, m_zoom);
    paintPaper(painter);
    painter.restore();
    // Drawn after restore, so the overlay works in widget pixels.
    paintOverlay(painter);
}

void PaperWidget::paintPaper(QPainter &painter)
{
    ReportRenderer(RenderTarget::Screen).paint(painter, *m_page);
}

void PaperWidget::paintOverlay(QPainter &)
{
}

} // namespace vexa
