#pragma once

#include <QWidget>

namespace vexa {

class DbGrid;
class SharedDatasets;

// The page "发票浏览": every invoice header in one grid, the current header's
// lines in another. Both are read-only views of the main window's datasets;
// the header grid sorts by its title buttons, and a double-click asks for the
// page "发票明细".
class InvoiceBrowserPage : public QWidget
{
    Q_OBJECT

public:
    InvoiceBrowserPage(SharedDatasets &data, QWidget *parent = nullptr);

    DbGrid *DBGridEh2;
    DbGrid *DBGridEh3;

    // Event handlers, public so tests can drive them as the events would.
    void DBGridEh2TitleBtnClick();
    void DBGridEh2CellClick();
    void DBGridEh2ColExit();
    void DBGridEh2MouseDown();
    void DBGridEh2DblClick();

Q_SIGNALS:
    void invoicePageRequested();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void reopenLines();

    SharedDatasets &m_data;
};

} // namespace vexa
