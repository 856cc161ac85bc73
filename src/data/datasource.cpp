/*
 * Turns one dataset's signals into dataChanged and stateChanged, so that bound widgets hear only
 * about the current row.
 */
#include "datasource.h"

namespace vexa {

DataSource::DataSource(Dataset &dataset, QObject *parent) : QObject(parent), m_dataset(dataset)
{
    connect(&dataset, &Dataset::wasReset, this, [this] { Q_EMIT dataChanged(QString()); });
    connect(&dataset, &Dataset::currentChanged, this, [this] { Q_EMIT dataChanged(QString()); });
    connect(&dataset, &Dataset::rowChanged, this, [this](int row, int column) {
        // Changes to other rows are dropped, and a whole-row change (column -1) sends an empty
        // field name.
        if (row != m_dataset.currentRow())
            return;
        Q_EMIT dataChanged(column < 0 ? QString() : m_dataset.field(column).name);
    });
    connect(&dataset, &Dataset::stateChanged, this, &DataSource::stateChanged);
}

} // namespace vexa
