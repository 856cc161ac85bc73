#pragma once

#include "fieldlink.h"

#include <QPlainTextEdit>

namespace vexa {

// A multi-line box bound to a text field of a data source's current row; it
// edits like DbLineEdit and keeps the input within the field's text width.
class DbTextEdit : public QPlainTextEdit
{
    Q_OBJECT

public:
    explicit DbTextEdit(QWidget *parent = nullptr);

    // Shows and edits field of source's current row; nullptr unbinds.
    void bind(DataSource *source, const QString &field) { m_link->bind(source, field); }

protected:
    void focusOutEvent(QFocusEvent *event) override;

private:
    void showValue();
    void onTextChanged();
    void dropBeyondWidth();

    FieldLink *m_link;
    bool m_showing = false;
};

} // namespace vexa
