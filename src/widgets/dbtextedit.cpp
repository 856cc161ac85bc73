/*
 * Binds a plain text edit to a field: each text change is cut to the field's width and passed to
 * the link as typed text, the link's changed signal reloads the text, and losing focus writes any
 * text the link held back. m_showing marks changes the widget makes itself, so they are not sent
 * back as typing.
 */
#include "dbtextedit.h"

#include "fieldlink.h"
#include "fieldtext.h"

#include <QScopedValueRollback>
#include <QTextCursor>

#include <algorithm>

namespace vexa {

DbTextEdit::DbTextEdit(QWidget *parent) : QPlainTextEdit(parent), m_link(new FieldLink(this))
{
    connect(m_link, &FieldLink::changed, this, &DbTextEdit::showValue);
    connect(this, &QPlainTextEdit::textChanged, this, &DbTextEdit::onTextChanged);
}

void DbTextEdit::showValue()
{
    const QString shown = FieldText::display(m_link->value());
    if (shown == toPlainText())
        return;
    // setPlainText emits textChanged; m_showing stops that from being treated as typing.
    const QScopedValueRollback showing(m_showing, true);
    setPlainText(shown);
}

void DbTextEdit::onTextChanged()
{
    if (m_showing)
        return;
    dropBeyondWidth();
    if (!m_link->typed(toPlainText()))
        showValue();
}

// Like a one-line box's maximum length: what goes beyond the field's width is
// the text just typed or pasted before the cursor, so that is what is dropped.
void DbTextEdit::dropBeyondWidth()
{
    const int width = m_link->width();
    const int excess = width > 0 ? int(toPlainText().size()) - width : 0;
    if (excess <= 0)
        return;
    const QScopedValueRollback showing(m_showing, true);
    QTextCursor cursor = textCursor();
    // Example: width 10, 13 characters and the cursor at 5 after a paste give excess 3, so the
    // three characters before the cursor go; the count is capped at the cursor position.
    cursor.movePosition(QTextCursor::Left, QTextCursor::KeepAnchor, std::min(excess, cursor.position()));
    cursor.removeSelectedText();
    // When the cursor stood too near the start to drop all the excess, the rest is cut from the
    // end, so the text stays within the width.
    if (int(toPlainText().size()) > width) {
        cursor.setPosition(width);
        cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
    }
}

void DbTextEdit::focusOutEvent(QFocusEvent *event)
{
    QPlainTextEdit::focusOutEvent(event);
    // Losing focus ends typing here, as editingFinished does for a line edit.
    m_link->finishTyping(toPlainText());
    showValue();
}

} // namespace vexa
