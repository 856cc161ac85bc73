/*
 * Shows a picture field as an image stretched to the box and edits it through copy, paste and
 * delete actions attached to the widget. The link's changed signal drives showValue, which decodes
 * the field's bytes into m_image, updates which actions are enabled and repaints. Paste and clear
 * write through store, which then calls showValue itself, because the link emits no changed for
 * its own writes. Copy depends only on a picture being shown; paste and clear depend on the box
 * being editable and the link being active.
 */
#include "dbimage.h"

#include "fieldlink.h"
#include "prompter.h"

#include <QAction>
#include <QBuffer>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QImageReader>
#include <QMimeData>
#include <QPainter>
#include <QUrl>

namespace vexa {

DbImage::DbImage(QWidget *parent)
    : QFrame(parent),
      m_link(new FieldLink(this)),
      m_copy(new QAction(QStringLiteral("复制"), this)),
      m_paste(new QAction(QStringLiteral("粘贴"), this)),
      m_clear(new QAction(QStringLiteral("清除"), this))
{
    setFrameShape(QFrame::StyledPanel);
    setFocusPolicy(Qt::StrongFocus);
    setContextMenuPolicy(Qt::ActionsContextMenu);
    m_copy->setShortcut(QKeySequence::Copy);
    m_paste->setShortcut(QKeySequence::Paste);
    m_clear->setShortcut(QKeySequence::Delete);
    for (QAction *action : {m_copy, m_paste, m_clear}) {
        // WidgetShortcut keeps Ctrl+V and Delete from firing while another control of the same
        // window has focus; StrongFocus above lets the box take that focus.
        action->setShortcutContext(Qt::WidgetShortcut);
        addAction(action);
    }
    connect(m_copy, &QAction::triggered, this, &DbImage::copy);
    connect(m_paste, &QAction::triggered, this, &DbImage::paste);
    connect(m_clear, &QAction::triggered, this, &DbImage::clear);
    connect(m_link, &FieldLink::changed, this, &DbImage::showValue);
    updateActions();
}

void DbImage::setReadOnly(bool readOnly)
{
    m_readOnly = readOnly;
    updateActions();
}

void DbImage::showValue()
{
    // Bytes that do not decode, including a null or empty field, leave m_image null, so only the
    // frame is painted and copy is disabled.
    m_image = QImage::fromData(m_link->value().toByteArray());
    updateActions();
    update();
}

void DbImage::updateActions()
{
    const bool editable = !m_readOnly && m_link->isActive();
    m_copy->setEnabled(!m_image.isNull());
    m_paste->setEnabled(editable);
    m_clear->setEnabled(editable);
}

// The clipboard's picture as stored bytes: a picture file copied in a file
// manager keeps its own format, an image copied from a program becomes PNG.
QByteArray DbImage::pictureBytes(const QMimeData *data)
{
    if (!data)
        return QByteArray();
    // Only a single local file is read as stored; several URLs or a remote one fall through to the
    // clipboard's image data.
    if (data->hasUrls() && data->urls().size() == 1 && data->urls().front().isLocalFile()) {
        QFile file(data->urls().front().toLocalFile());
        // The reader may move the file position while checking the format, so seek(0) puts it back
        // at the start before readAll takes every byte.
        if (QImageReader(&file).canRead() && file.seek(0))
            return file.readAll();
    }
    if (!data->hasImage())
        return QByteArray();
    const QImage image = qvariant_cast<QImage>(data->imageData());
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // A null image or a failed encode gives empty bytes, which paste reports as no picture.
    if (image.isNull() || !image.save(&buffer, "PNG"))
        return QByteArray();
    return bytes;
}

bool DbImage::paste()
{
    if (m_readOnly)
        return false;
    const QByteArray bytes = pictureBytes(QGuiApplication::clipboard()->mimeData());
    if (bytes.isEmpty()) {
        Prompter::instance().inform(QStringLiteral("剪贴板中没有可以粘贴的图片。"), QStringLiteral("提示信息"),
                                    Prompter::Icon::Information);
        return false;
    }
    return store(bytes);
}

void DbImage::copy() const
{
    if (!m_image.isNull())
        QGuiApplication::clipboard()->setImage(m_image);
}

void DbImage::clear()
{
    if (!m_readOnly)
        store(QVariant());
}

bool DbImage::store(const QVariant &picture)
{
    const bool stored = m_link->write(picture);
    // The link emits no changed for its own write, so the field is reloaded here; after a refused
    // write the old picture is shown again.
    showValue();
    return stored;
}

void DbImage::paintEvent(QPaintEvent *event)
{
    QFrame::paintEvent(event);
    if (m_image.isNull())
        return;
    QPainter painter(this);
    painter.drawImage(contentsRect(), m_image);
}

} // namespace vexa
