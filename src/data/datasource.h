#pragma once

#include "dataset.h"

#include <QObject>

namespace vexa {

// Relays one dataset's changes to bound widgets and to handlers: dataChanged
// with the field that changed, or an empty name when the row or the rows changed.
class DataSource : public QObject
{
    Q_OBJECT

public:
    explicit DataSource(Dataset &dataset, QObject *parent = nullptr);

    Dataset &dataset() const { return m_dataset; }

Q_SIGNALS:
    void dataChanged(const QString &field);
    void stateChanged(vexa::Dataset::State state);

private:
    Dataset &m_dataset;
};

} // namespace vexa
