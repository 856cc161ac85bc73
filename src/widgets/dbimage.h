#pragma once

#include "fieldlink.h"

#include <QFrame>
#include <QImage>

class QAction;
class QMimeData;

namespace vexa {

// A picture box bound to a picture field of a data source's current row. It
// shows the stored picture stretched to the box and
// takes a new one from the clipboard: Ctrl+V or "粘贴" in its context menu.
// A pasted image is stored as PNG; a copied picture file keeps its own bytes.
class DbImage : public QFrame
{
    Q_OBJECT

public:
    explicit DbImage(QWidget *parent = nullptr);

    // Shows and edits field of source's current row; nullptr unbinds.
    void bind(DataSource *source, const QString &field) { m_link->bind(source, field); }

    void setReadOnly(bool readOnly);
    bool isReadOnly() const { return m_readOnly; }

    // The picture shown; null when the field is empty or not a readable picture.
    QImage image() const { return m_image; }

    // Stores the clipboard's picture; when it holds none, says so and returns false.
    bool paste();
    void copy() const;
    // Empties the field.
    void clear();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void showValue();
    void updateActions();
    bool store(const QVariant &picture);
    static QByteArray pictureBytes(const QMimeData *data);

    FieldLink *m_link;
    QImage m_image;
    bool m_readOnly = false;
    QAction *m_copy;
    QAction *m_paste;
    QAction *m_clear;
};

} // namespace vexa
