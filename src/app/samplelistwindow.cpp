/*
 * A maximised dialog that shows a rendered sample sales list as a pixmap, with a red label placed
 * over it. The picture is rendered on the first showing and kept for later ones. A left click
 * accepts the dialog.
 */
#include "samplelistwindow.h"

#include "imageexporter.h"
#include "report.h"
#include "saleslist.h"

#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace vexa {

SampleListWindow::SampleListWindow(const QString &objectName, SalesListKind kind, int labelLeft, QWidget *parent)
    : QDialog(parent), m_kind(kind)
{
    setObjectName(objectName);
    setWindowTitle(QStringLiteral("清单"));
    setWindowState(Qt::WindowMaximized);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("Image1"));
    picture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // With the Ignored policy the pixmap's size neither grows nor shrinks the dialog; a larger
    // picture is cut at the window's edge.
    picture->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    layout->addWidget(picture);

    demoLabel = new QLabel(QStringLiteral("演 示"), picture);
    demoLabel->setObjectName(QStringLiteral("Label1"));
    QFont font(QStringLiteral("宋体"));
    font.setPixelSize(21);
    demoLabel->setFont(font);
    QPalette palette = demoLabel->palette();
    palette.setColor(QPalette::WindowText, Qt::red);
    demoLabel->setPalette(palette);
    demoLabel->adjustSize();
    // The label is a child of the picture, so labelLeft and 72 are measured from the picture's
    // top-left corner.
    demoLabel->move(labelLeft, 72);
}

void SampleListWindow::showEvent(QShowEvent *event)
{
    // Drawn when first shown, so start-up does not wait for four pictures.
    if (picture->pixmap().isNull())
        picture->setPixmap(QPixmap::fromImage(ImageExporter::toImage(SalesList::sample(m_kind).first(), 96)));
    QDialog::showEvent(event);
}

void SampleListWindow::mousePressEvent(QMouseEvent *event)
{
    // The press still goes on to QDialog after accept().
    if (event->button() == Qt::LeftButton)
        accept();
    QDialog::mousePressEvent(event);
}

} // namespace vexa
