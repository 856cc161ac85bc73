#pragma once

#include <QWidget>

namespace vexa {

class DbGrid;
class SharedDatasets;

// The page "发票浏览": every invoice header in one grid, the current header's
// lines in another. Both are read-only views of the main window's datasets.
class InvoiceBrowserPage : public QWidget
{
    Q_OBJECT

public:
    InvoiceBrowserPage(SharedDatasets &data, QWidget *parent = nullptr);

    DbGrid *DBGridEh2;
    DbGrid *DBGridEh3;
};

} // namespace vexa
