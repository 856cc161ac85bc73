#pragma once

#include <QImage>
#include <QLineF>
#include <QList>
#include <QRectF>
#include <QString>

namespace vexa {

// The VAT invoice form drawn by our own code, 240 x 140 mm: the frame, the
// buyer, cipher, goods, totals, seller and remarks boxes and their labels,
// placed so that every object of the reference invoice layout sits inside
// its box. Geometry is in report units from the form's top-left corner.
class InvoiceFormPicture
{
public:
    struct Label
    {
        QRectF rect;
        QString text;
        double pixelSize;
        Qt::Alignment align;
    };

    static constexpr double kWidthMm = 240;
    static constexpr double kHeightMm = 140;

    static QList<QLineF> lines();
    static QList<Label> labels();
    // The form as a picture at dpi dots per inch.
    static QImage draw(double dpi);
};

} // namespace vexa
