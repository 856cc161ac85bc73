/*
 * Keeps a line edit in step with one field: the link's changed signal reloads the text and the
 * length limit, each user edit goes to the link as typed text, and the end of editing writes any
 * text the link could not convert yet.
 */
#include "dblineedit.h"

#include "fieldlink.h"
#include "fieldtext.h"

namespace vexa {

namespace {
constexpr int kUnlimitedLength = 32767; // QLineEdit's own default
}

DbLineEdit::DbLineEdit(QWidget *parent) : QLineEdit(parent), m_link(new FieldLink(this))
{
    connect(m_link, &FieldLink::changed, this, &DbLineEdit::showValue);
    connect(this, &QLineEdit::textEdited, this, [this](const QString &text) {
        // Input the link refuses is replaced at once by the field's value.
        if (!m_link->typed(text))
            showValue();
    });
    connect(this, &QLineEdit::editingFinished, this, &DbLineEdit::finishTyping);
}

void DbLineEdit::showValue()
{
    const int width = m_link->width();
    // A width of 0, such as for a number field, restores the default rather than keeping a limit
    // from an earlier binding.
    setMaxLength(width > 0 ? width : kUnlimitedLength);
    const QString shown = FieldText::display(m_link->value());
    // An equal text is left alone, so the cursor and undo history survive while the user types.
    if (shown == text())
        return;
    setText(shown);
    if (!hasFocus())
        setCursorPosition(0);
}

void DbLineEdit::finishTyping()
{
    m_link->finishTyping(text());
    showValue();
}

} // namespace vexa
