#pragma once

#include "fieldlink.h"

#include <QCheckBox>

namespace vexa {

// A check box bound to a yes/no field of a data source's current row. A click
// stores "True" or "False", which the dataset turns into the field's kind (a
// yes/no column holds true/false, a text column the text itself); a null
// field shows as clear.
class DbCheckBox : public QCheckBox
{
    Q_OBJECT

public:
    explicit DbCheckBox(const QString &text = QString(), QWidget *parent = nullptr);

    // Shows and edits field of source's current row; nullptr unbinds.
    void bind(DataSource *source, const QString &field) { m_link->bind(source, field); }

private:
    void showValue();

    FieldLink *m_link;
};

} // namespace vexa
