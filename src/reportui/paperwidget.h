#pragma once

#include <QTransform>
#include <QWidget>

namespace vexa {

class Report;

// A report page drawn on a grey desk at a zoom; at 100 % the paper has its
// true size on the screen, whatever the screen's scaling. The preview shows
// pages in it; the designer's canvas builds on it.
class PaperWidget : public QWidget
{
    Q_OBJECT

public:
    static constexpr double kMinZoom = 0.1;
    static constexpr double kMaxZoom = 8;
    static constexpr int kDesk = 16;  // pixels of desk around the paper

    explicit PaperWidget(QWidget *parent = nullptr);

    // The page is not owned; nullptr shows an empty desk.
    void setPage(const Report *page);
    const Report *page() const { return m_page; }

    double zoom() const { return m_zoom; }
    void setZoom(double zoom);
    // The zoom at which the paper fits area: its width, or all of it.
    double fittingZoom(const QSize &area, bool wholePage) const;

    // Maps report units from the top-left margin corner (where objects are
    // placed) to widget pixels.
    QTransform unitTransform() const;
    QPointF toWidget(const QPointF &units) const { return unitTransform().map(units); }
    QRectF toWidget(const QRectF &units) const { return unitTransform().mapRect(units); }
    QPointF toUnits(const QPointF &pixel) const;
    // Widget pixels per report unit, across and down.
    QSizeF pixelsPerUnit() const;
    QRectF paperRect() const;

    // Sizes the widget to the paper; call when the page's paper changes.
    void updatePaperSize();

Q_SIGNALS:
    void zoomChanged(double zoom);

protected:
    void paintEvent(QPaintEvent *event) override;
    // Draws the page; the painter's origin is the paper's corner and its
    // transform only the zoom, as ReportRenderer wants it.
    virtual void paintPaper(QPainter &painter);
    // Draws over the page in widget pixels.
    virtual void paintOverlay(QPainter &painter);

private:
    QSizeF paperPixels(double zoom) const;

    const Report *m_page = nullptr;
    double m_zoom = 1;
};

} // namespace vexa
