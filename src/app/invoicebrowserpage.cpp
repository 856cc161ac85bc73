/*
 * Builds the invoice browser page: a fixed-height header grid bound to titledst, and below it a
 * line grid bound to detaildst that fills the rest. The column table sets each header column's
 * width, title button, shown title, hiding and centring. The line grid sums quantity, amount and
 * tax in its footer. Clicks, title buttons, column changes and mouse presses on the header grid
 * all post and refresh detailqry, so the lines follow the header the cursor stands on.
 */
#include "invoicebrowserpage.h"

#include "dbgrid.h"
#include "errorguard.h"
#include "shareddatasets.h"

#include <QEvent>
#include <QVBoxLayout>

namespace vexa {

InvoiceBrowserPage::InvoiceBrowserPage(SharedDatasets &data, QWidget *parent) : QWidget(parent), m_data(data)
{
    setObjectName(QStringLiteral("TabSheet2"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);

    DBGridEh2 = new DbGrid(this);
    DBGridEh2->setObjectName(QStringLiteral("DBGridEh2"));
    DBGridEh2->setFixedHeight(264);
    DBGridEh2->bind(&data.titledst);
    DBGridEh2->setToolTip(QStringLiteral("按 每栏标题 可以排序"));
    // The members after titleButton have defaults, so most rows of the table give only field,
    // width and title button.
    struct Column
    {
        const char *field;
        int width;
        bool titleButton;
        const char *title = "";
        bool hidden = false;
        bool centred = false;
    };
    static const Column columns[] = {
        {"位数", 50, false},
        {"发票号码", 100, true},
        {"开票日期", 100, true},
        {"是否收款", 50, true},
        {"小写金额", 100, true, "", true},
        {"购货单位名称", 100, true},
        {"购货单位银行", 112, true, "购货单位银行、帐号"},
        {"购帐号2", 70, false, "", false, true},
        {"购货纳税人识别号", 100, true},
        {"购识别号2", 70, false, "", false, true},
        {"购货单位地址", 100, true, "购货单位地址、电话"},
        {"购电话2", 70, false, "", false, true},
        {"销货单位名称", 100, true},
        {"销货单位银行", 100, true, "销货单位银行、帐号"},
        {"销帐号2", 70, false, "", false, true},
        {"销货纳税人识别号", 100, true},
        {"销识别号2", 70, false, "", false, true},
        {"销货单位地址", 100, true, "销货单位地址、电话"},
        {"销电话2", 70, false, "", false, true},
        {"收款人", 100, true},
        {"大写金额", 100, true, "", true},
        {"复核", 100, true},
        {"开票人", 100, true},
        {"备注", 100, true},
    };
    // Each row becomes a GridColumn. For example, the 购帐号2 row gives width 70, no title button, an
    // empty title, shown, and centred.
    QList<GridColumn> headers;
    for (const Column &c : columns) {
        headers.append({.field = QString::fromUtf8(c.field), .title = QString::fromUtf8(c.title), .width = c.width,
                        .alignment = c.centred ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter,
                        .hidden = c.hidden, .titleButton = c.titleButton});
    }
    DBGridEh2->setColumns(headers);

    DBGridEh3 = new DbGrid(this);
    DBGridEh3->setObjectName(QStringLiteral("DBGridEh3"));
    DBGridEh3->bind(&data.detaildst);
    const QColor navy(0, 0, 128);
    // A line column sets only its field, its width and centring.
    const auto line = [](const char *field, int width) {
        return GridColumn{.field = QString::fromUtf8(field), .width = width, .alignment = Qt::AlignCenter};
    };
    // Builds the sum footers, navy and centred, for 数量, 金额 and 税额.
    const auto summed = [&](const char *field, int width) {
        GridColumn c = line(field, width);
        c.footer = GridColumn::Footer::Sum;
        c.footerColor = navy;
        c.footerAlignment = Qt::AlignCenter;
        return c;
    };
    // The name column's footer carries the red label beside the sums.
    GridColumn name = line("货物应税名称", 300);
    name.footer = GridColumn::Footer::Text;
    name.footerText = QStringLiteral("合  计：");
    name.footerColor = Qt::red;
    // The field 其它4 is shown under the title 含税单价.
    GridColumn grossPrice = line("其它4", 86);
    grossPrice.title = QStringLiteral("含税单价");
    DBGridEh3->setColumns({name, line("规格型号", 109), line("单位", 50), summed("数量", 76), grossPrice,
                           line("单价", 105), summed("金额", 106), line("税率", 50), summed("税额", 110)});
    for (DbGrid *grid : {DBGridEh2, DBGridEh3}) {
        grid->setReadOnly(true);
        grid->setAlternateRowColor(DbGrid::moneyGreen());
    }
    layout->addWidget(DBGridEh2);
    // Stretch 1 gives the line grid all the height left below the 264-pixel header grid.
    layout->addWidget(DBGridEh3, 1);

    connect(DBGridEh2, &DbGrid::titleButtonClicked, this, &InvoiceBrowserPage::DBGridEh2TitleBtnClick);
    connect(DBGridEh2, &QAbstractItemView::clicked, this, &InvoiceBrowserPage::DBGridEh2CellClick);
    connect(DBGridEh2, &DbGrid::selectedColumnChanged, this, &InvoiceBrowserPage::DBGridEh2ColExit);
    connect(DBGridEh2, &QAbstractItemView::doubleClicked, this, &InvoiceBrowserPage::DBGridEh2DblClick);
    // A filter on the viewport sees each press before the grid does, so the lines reload on every
    // press, even where no click signal follows.
    DBGridEh2->viewport()->installEventFilter(this);
}

bool InvoiceBrowserPage::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == DBGridEh2->viewport() && event->type() == QEvent::MouseButtonPress)
        DBGridEh2MouseDown();
    // Returns the base result, so the press still reaches the grid.
    return QWidget::eventFilter(watched, event);
}

void InvoiceBrowserPage::reopenLines()
{
    // The lines are read again for the header the cursor stands on; a line
    // still being typed is stored first rather than dropped by the close.
    guarded([&] {
        Dataset &lines = m_data.detailqry;
        // A closed detailqry is left closed; nothing is opened here.
        if (!lines.isOpen())
            return;
        lines.post();
        lines.refresh();
    });
}

void InvoiceBrowserPage::DBGridEh2TitleBtnClick()
{
    reopenLines();
}

void InvoiceBrowserPage::DBGridEh2CellClick()
{
    reopenLines();
}

void InvoiceBrowserPage::DBGridEh2ColExit()
{
    reopenLines();
}

void InvoiceBrowserPage::DBGridEh2MouseDown()
{
    reopenLines();
}

void InvoiceBrowserPage::DBGridEh2DblClick()
{
    // This only signals; the switch to the other page is made by whoever connects to it.
    Q_EMIT invoicePageRequested();
}

} // namespace vexa
