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
    // The sum of a column's numbers (NumberFormat::toNumber) over every row;
    // other values add nothing. Reads every row through value(); a source
    // that can add its rows faster overrides it.
    virtual long double sum(int column) const;
};

} // namespace vexa
