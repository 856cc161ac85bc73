#pragma once

#include <QFileDialog>

class QLabel;

namespace vexa {

// A file chooser for pictures that shows the picture under the cursor beside
// the file list, scaled to fit, with its size in pixels.
class PictureFileDialog : public QFileDialog
{
    Q_OBJECT

public:
    PictureFileDialog(QWidget *parent, const QString &caption, const QString &start, const QString &filter);

private:
    void showPreview(const QString &file);

    QLabel *m_preview;
};

} // namespace vexa
