/*
 * Keeps a check box in step with a field through a FieldLink: the link's changes redraw the tick,
 * and a click stores tick text, redrawing the stored value when the write fails.
 */
#include "dbcheckbox.h"

#include "fieldlink.h"
#include "fieldtext.h"

namespace vexa {

DbCheckBox::DbCheckBox(const QString &text, QWidget *parent) : QCheckBox(text, parent), m_link(new FieldLink(this))
{
    connect(m_link, &FieldLink::changed, this, &DbCheckBox::showValue);
    connect(this, &QCheckBox::clicked, this, [this](bool ticked) {
        if (!m_link->write(FieldText::tickText(ticked)))
            showValue();
    });
}

void DbCheckBox::showValue()
{
    setChecked(FieldText::isTicked(m_link->value()));
}

} // namespace vexa
