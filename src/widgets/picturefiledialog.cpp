/*
 * Adds a fixed square preview label to Qt's own file dialog layout and refreshes it from
 * currentChanged. Each refresh decodes the file scaled to fit the label, or shows a text when it
 * cannot be read, and puts the picture's unscaled pixel size in the tooltip.
 */
#include "picturefiledialog.h"

#include <QGridLayout>
#include <QImageReader>
#include <QLabel>

namespace vexa {

namespace {
// Side of the square preview label, in pixels.
constexpr int kPreviewSide = 220;
}

PictureFileDialog::PictureFileDialog(QWidget *parent, const QString &caption, const QString &start,
                                     const QString &filter)
    : QFileDialog(parent, caption, start, filter), m_preview(new QLabel(this))
{
    // The platform's own chooser cannot take the preview.
    setOption(QFileDialog::DontUseNativeDialog);
    // Only one existing file can be accepted.
    setFileMode(QFileDialog::ExistingFile);
    m_preview->setObjectName(QStringLiteral("preview"));
    m_preview->setFixedSize(kPreviewSide, kPreviewSide);
    m_preview->setAlignment(Qt::AlignCenter);
    m_preview->setFrameShape(QFrame::StyledPanel);
    // The label goes into a new column right of the dialog's widgets, spanning all rows; if the
    // layout is not a QGridLayout the preview is not added.
    if (auto *grid = qobject_cast<QGridLayout *>(layout()))
        grid->addWidget(m_preview, 0, grid->columnCount(), grid->rowCount(), 1);
    connect(this, &QFileDialog::currentChanged, this, &PictureFileDialog::showPreview);
}

void PictureFileDialog::showPreview(const QString &file)
{
    QImageReader reader(file);
    reader.setAutoTransform(true);
    // The size comes from the file's header before any decoding; it is invalid for a directory or
    // an unreadable file.
    const QSize size = reader.size();
    if (size.isValid())
        reader.setScaledSize(size.scaled(kPreviewSide - 8, kPreviewSide - 28, Qt::KeepAspectRatio));
    const QImage image = reader.read();
    // A directory or an unreadable file replaces the picture with text, and the earlier tooltip
    // stays.
    if (image.isNull()) {
        m_preview->setText(QStringLiteral("无法预览"));
        return;
    }
    m_preview->setPixmap(QPixmap::fromImage(image));
    // The tooltip shows the unscaled size, e.g. "1000 × 500".
    m_preview->setToolTip(QStringLiteral("%1 × %2").arg(size.width()).arg(size.height()));
}

} // namespace vexa
