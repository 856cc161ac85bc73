#pragma once

#include <QStringList>
#include <QVariant>

namespace vexa {

// The rows a grid report prints: named columns and values by row and column.
// A query result, a dataset or a plain list can stand behind it.
class GridRowSource
{
public:
    virtual ~GridRowSource() = default;
    virtual QStringList columnNames() const = 0;
    virtual int rowCount() const = 0;
    virtual QVariant value(int row, int column) const = 0;
};

} // namespace vexa
