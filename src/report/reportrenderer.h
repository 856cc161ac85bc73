#pragma once

#include <QPointF>
#include <QString>

class QPainter;

namespace vexa {

class Report;
struct ReportObject;

// Where a page goes. Objects that are not printable show on the screen only;
// the printer offset applies on paper only.
enum class RenderTarget { Screen, Paper, File };

// The one renderer: paints a filled report page at its true size on any paint
// device (preview, printer, PDF, picture). The painter's origin must be the
// paper's top-left corner and its transform may only add a zoom; one report
// unit becomes device->logicalDpi() / 96 device pixels, whatever the screen's
// scaling.
class ReportRenderer
{
public:
    explicit ReportRenderer(RenderTarget target, const QString &printerName = QString());

    void paint(QPainter &painter, const Report &page) const;

    // Scales the painter to report units and moves the origin by the printer
    // offset when printing on paper. The calibration page shares it.
    void beginPage(QPainter &painter, const Report &page) const;
    // The offset in mm this renderer applies to page.
    QPointF offsetMm(const Report &page) const;

private:
    void paintObject(QPainter &painter, const ReportObject &object) const;

    RenderTarget m_target;
    QString m_printerName;
};

} // namespace vexa
