#pragma once

#include "fieldlink.h"

#include <QLineEdit>

namespace vexa {

// A one-line box bound to a field of a data source's current row. Typing puts
// the dataset into edit (an insert when it is empty) and assigns the field as
// the user types; any change of the row or field shows the value again. The
// field's text width limits the length of the input.
class DbLineEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit DbLineEdit(QWidget *parent = nullptr);

    // Shows and edits field of source's current row; nullptr unbinds.
    void bind(DataSource *source, const QString &field) { m_link->bind(source, field); }

private:
    void showValue();
    void finishTyping();

    FieldLink *m_link;
};

} // namespace vexa
