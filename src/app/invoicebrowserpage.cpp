#include "invoicebrowserpage.h"

#include "dbgrid.h"
#include "shareddatasets.h"

#include <QVBoxLayout>

namespace vexa {

InvoiceBrowserPage::InvoiceBrowserPage(SharedDatasets &data, QWidget *parent) : QWidget(parent)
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
    for (DbGrid *grid : {DBGridEh2, DBGridEh3}) {
        grid->setReadOnly(true);
        grid->setAlternateRowColor(DbGrid::moneyGreen());
    }
    layout->addWidget(DBGridEh2);
    layout->addWidget(DBGridEh3, 1);
}

} // namespace vexa
