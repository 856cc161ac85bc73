#include "invoicesellerpanel.h"

#include "dbcheckbox.h"
#include "dblineedit.h"
#include "dblookupcombobox.h"
#include "errorguard.h"
#include "prompter.h"
#include "shareddatasets.h"
#include "unitpick.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace vexa {

namespace {

DbLineEdit *box(DataSource &source, const QString &name, const QString &field, QWidget *parent)
{
    auto *edit = new DbLineEdit(parent);
    edit->setObjectName(name);
    edit->bind(&source, field);
    return edit;
}

QLabel *caption(const QString &text, QWidget *buddy, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setBuddy(buddy);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

} // namespace

InvoiceSellerPanel::InvoiceSellerPanel(SharedDatasets &data, QWidget *parent) : QWidget(parent), m_data(data)
{
    setObjectName(QStringLiteral("footerPanel"));
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(4, 2, 4, 2);
    grid->setVerticalSpacing(2);
    grid->setHorizontalSpacing(3);
    DataSource &title = data.titledst;

    // Boxes are made in screen order, the order Tab and Enter follow.
    xhmc = box(title, QStringLiteral("xhmc"), QStringLiteral("销货单位名称"), this);
    DBLookupComboBox2 = new DbLookupComboBox(this);
    DBLookupComboBox2->setObjectName(QStringLiteral("DBLookupComboBox2"));
    DBLookupComboBox2->setList(&data.xhdst, QStringLiteral("单位名称"));
    DBLookupComboBox2->setDropDownWidth(390, Qt::AlignRight);
    DBLookupComboBox2->setFixedWidth(22);
    SpeedButton2 = new QPushButton(QStringLiteral("销货单位"), this);
    SpeedButton2->setObjectName(QStringLiteral("SpeedButton2"));
    SpeedButton2->setAutoDefault(false);
    grid->addWidget(caption(QStringLiteral("名     称："), xhmc, this), 0, 0);
    auto *name = new QHBoxLayout;
    name->setSpacing(0);
    name->addWidget(xhmc, 1);
    name->addWidget(DBLookupComboBox2);
    name->addSpacing(3);
    name->addWidget(SpeedButton2);
    grid->addLayout(name, 0, 1, 1, 3);
    xhsbh = box(title, QStringLiteral("xhsbh"), QStringLiteral("销货纳税人识别号"), this);
    grid->addWidget(caption(QStringLiteral("纳税人识别号："), xhsbh, this), 1, 0);
    grid->addWidget(xhsbh, 1, 1, 1, 3);
    xhdzdh = box(title, QStringLiteral("xhdzdh"), QStringLiteral("销货单位地址"), this);
    xdh2 = box(title, QStringLiteral("xdh2"), QStringLiteral("销电话2"), this);
    grid->addWidget(caption(QStringLiteral("地址："), xhdzdh, this), 2, 0);
    grid->addWidget(xhdzdh, 2, 1);
    grid->addWidget(caption(QStringLiteral("电话:"), xdh2, this), 2, 2);
    grid->addWidget(xdh2, 2, 3);
    xhyxzh = box(title, QStringLiteral("xhyxzh"), QStringLiteral("销货单位银行"), this);
    xzh2 = box(title, QStringLiteral("xzh2"), QStringLiteral("销帐号2"), this);
    grid->addWidget(caption(QStringLiteral("开户行："), xhyxzh, this), 3, 0);
    grid->addWidget(xhyxzh, 3, 1);
    grid->addWidget(caption(QStringLiteral("帐号:"), xzh2, this), 3, 2);
    grid->addWidget(xzh2, 3, 3);
    xsbh2 = box(title, QStringLiteral("xsbh2"), QStringLiteral("销识别号2"), this);
    xsbh2->hide();

    for (int i = 0; i < 4; ++i) {
        bz[i] = box(title, QStringLiteral("bz%1").arg(i + 1), QStringLiteral("备注%1").arg(i + 1), this);
        if (i == 0)
            grid->addWidget(caption(QStringLiteral("备注："), bz[0], this), 0, 4);
        grid->addWidget(bz[i], i, 5);
    }
    skr = box(title, QStringLiteral("skr"), QStringLiteral("收款人"), this);
    fh = box(title, QStringLiteral("fh"), QStringLiteral("复核"), this);
    kpr = box(title, QStringLiteral("kpr"), QStringLiteral("开票人"), this);
    int row = 0;
    for (auto [text, edit] : {std::pair{QStringLiteral("收款人："), skr}, std::pair{QStringLiteral("复核："), fh},
                              std::pair{QStringLiteral("开票人："), kpr}}) {
        grid->addWidget(caption(text, edit, this), row, 6);
        grid->addWidget(edit, row++, 7);
    }

    DBEdit1 = box(title, QStringLiteral("DBEdit1"), QStringLiteral("oth1"), this);
    DBEdit2 = box(title, QStringLiteral("DBEdit2"), QStringLiteral("oth2"), this);
    DBEdit3 = box(title, QStringLiteral("DBEdit3"), QStringLiteral("oth3"), this);
    auto *codes = new QHBoxLayout;
    for (auto [text, edit] : {std::pair{QStringLiteral("专用发票代码："), DBEdit1},
                              std::pair{QStringLiteral("代开企业税号："), DBEdit2},
                              std::pair{QStringLiteral("代开企业名称："), DBEdit3}}) {
        codes->addWidget(caption(text, edit, this));
        codes->addWidget(edit, 1);
    }
    grid->addLayout(codes, 4, 0, 1, 8);

    fpdz = box(data.fpdzdst, QStringLiteral("fpdz"), QStringLiteral("fpdz"), this);
    fpdzbtn = new QPushButton(QStringLiteral("..."), this);
    fpdzbtn->setObjectName(QStringLiteral("fpdzbtn"));
    fpdzbtn->setToolTip(QStringLiteral("选择背景图片"));
    fpdzbtn->setAutoDefault(false);
    prnbg = new DbCheckBox(QStringLiteral("是否打印背景图片"), this);
    prnbg->setObjectName(QStringLiteral("prnbg"));
    prnbg->bind(&title, QStringLiteral("是否打印格式"));
    auto *background = new QHBoxLayout;
    background->addWidget(caption(QStringLiteral("导入背景图片："), fpdz, this));
    background->addWidget(fpdz, 1);
    background->addWidget(fpdzbtn);
    background->addWidget(prnbg);
    grid->addLayout(background, 5, 0, 1, 8);
    grid->setColumnStretch(1, 3);
    grid->setColumnStretch(3, 2);
    grid->setColumnStretch(5, 4);
    grid->setColumnStretch(7, 2);
    grid->setRowStretch(6, 1);

    connect(DBLookupComboBox2, &DbLookupComboBox::picked, this, &InvoiceSellerPanel::DBLookupComboBox2Click);
    connect(SpeedButton2, &QPushButton::clicked, this, &InvoiceSellerPanel::sellerRegisterRequested);
    connect(fpdzbtn, &QPushButton::clicked, this, &InvoiceSellerPanel::fpdzbtnClick);
    // The path is no part of an invoice: no invoice save would write it, so it is written when typed.
    connect(fpdz, &QLineEdit::editingFinished, this, &InvoiceSellerPanel::saveBackground);
}

void InvoiceSellerPanel::DBLookupComboBox2Click()
{
    guarded([this] { copyUnit(m_data.titleqry, m_data.xhqry, InvoiceParty::Seller); });
}

void InvoiceSellerPanel::fpdzbtnClick()
{
    const std::optional<QString> file =
        Prompter::instance().openPictureName(QStringLiteral("导入背景图片"), fpdz->text());
    if (!file)
        return;
    guarded([&] { m_data.fpdzqry.setValue(QStringLiteral("fpdz"), *file); });
    saveBackground();
}

void InvoiceSellerPanel::saveBackground()
{
    guarded([this] {
        if (m_data.fpdzqry.isEditing())
            m_data.fpdzqry.post();
    });
}

} // namespace vexa
