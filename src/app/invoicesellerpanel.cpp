/*
 * Builds the seller panel in one grid: the seller block, four remark lines, the three signatories,
 * the row of codes and the background row. Every box is bound to titledst except the background
 * path, which is bound to fpdzdst. Picking a seller row copies it into the header. The background
 * path is posted to fpdzqry as soon as editing finishes or a file is chosen, rather than with the
 * invoice.
 */
#include "invoicesellerpanel.h"

#include "dbcheckbox.h"
#include "dblineedit.h"
#include "dblookupcombobox.h"
#include "errorguard.h"
#include "panelboxes.h"
#include "prompter.h"
#include "shareddatasets.h"
#include "unitpick.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace vexa {

using PanelBoxes::box;
using PanelBoxes::caption;

InvoiceSellerPanel::InvoiceSellerPanel(SharedDatasets &data, QWidget *parent) : QWidget(parent), m_data(data)
{
    setObjectName(QStringLiteral("footerPanel"));
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(4, 2, 4, 2);
    grid->setVerticalSpacing(2);
    grid->setHorizontalSpacing(3);
    DataSource &title = data.titledst;

    // Boxes are made in screen order, the order Tab and Enter follow.
    static const PanelBoxes::UnitBlockNames sellerNames{
        "名     称：", "DBLookupComboBox2", "SpeedButton2", "销货单位", 390,
        {"xhmc", "xhsbh", "xhdzdh", "xdh2", "xhyxzh", "xzh2"},
        {"销货单位名称", "销货纳税人识别号", "销货单位地址", "销电话2", "销货单位银行", "销帐号2"}};
    // The seller block takes the first columns from row 0. The remarks are placed in columns 4 and
    // 5 and the signatories in 6 and 7.
    PanelBoxes::addUnitBlock(grid, 0, title, data.xhdst, sellerNames,
                             {&xhmc, &DBLookupComboBox2, &SpeedButton2, &xhsbh, &xhdzdh, &xdh2, &xhyxzh, &xzh2}, this);
    // xsbh2 stays bound to "销识别号2" while hidden.
    xsbh2 = box(title, QStringLiteral("xsbh2"), QStringLiteral("销识别号2"), this);
    xsbh2->hide();

    // bz1 to bz4 fill rows 0 to 3 of column 5; only row 0 has the "备注：" caption, in column 4.
    for (int i = 0; i < 4; ++i) {
        bz[i] = box(title, QStringLiteral("bz%1").arg(i + 1), QStringLiteral("备注%1").arg(i + 1), this);
        if (i == 0)
            grid->addWidget(caption(QStringLiteral("备注："), bz[0], this), 0, 4);
        grid->addWidget(bz[i], i, 5);
    }
    skr = box(title, QStringLiteral("skr"), QStringLiteral("收款人"), this);
    fh = box(title, QStringLiteral("fh"), QStringLiteral("复核"), this);
    kpr = box(title, QStringLiteral("kpr"), QStringLiteral("开票人"), this);
    // row counts up through the three pairs: 收款人 in row 0, 复核 in row 1 and 开票人 in row 2, with the
    // caption in column 6 and the box in column 7.
    int row = 0;
    for (auto [text, edit] : {std::pair{QStringLiteral("收款人："), skr}, std::pair{QStringLiteral("复核："), fh},
                              std::pair{QStringLiteral("开票人："), kpr}}) {
        grid->addWidget(caption(text, edit, this), row, 6);
        grid->addWidget(edit, row++, 7);
    }

    // The three code boxes are bound to oth1 to oth3 and share row 4, spanning all eight columns.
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

    // Unlike the other boxes, fpdz is bound to fpdzdst.
    fpdz = box(data.fpdzdst, QStringLiteral("fpdz"), QStringLiteral("fpdz"), this);
    fpdzbtn = PanelBoxes::button(QStringLiteral("fpdzbtn"), QStringLiteral("..."), this);
    fpdzbtn->setToolTip(QStringLiteral("选择背景图片"));
    prnbg = new DbCheckBox(QStringLiteral("是否打印背景图片"), this);
    prnbg->setObjectName(QStringLiteral("prnbg"));
    // The print-background flag is a header column ("是否打印格式"), so it is saved with the invoice,
    // unlike the path.
    prnbg->bind(&title, QStringLiteral("是否打印格式"));
    auto *background = new QHBoxLayout;
    background->addWidget(caption(QStringLiteral("导入背景图片："), fpdz, this));
    background->addWidget(fpdz, 1);
    background->addWidget(fpdzbtn);
    background->addWidget(prnbg);
    grid->addLayout(background, 5, 0, 1, 8);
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
    // Copies the picked row of xhqry into the header as the seller.
    guarded([this] { copyUnit(m_data.titleqry, m_data.xhqry, InvoiceParty::Seller); });
}

void InvoiceSellerPanel::fpdzbtnClick()
{
    // The dialog starts from the current path, and a cancel (nullopt) changes nothing.
    const std::optional<QString> file =
        Prompter::instance().openPictureName(QStringLiteral("导入背景图片"), fpdz->text());
    if (!file)
        return;
    // saveBackground runs even when setting the value failed; it posts only if fpdzqry is in edit.
    guarded([&] { m_data.fpdzqry.setValue(QStringLiteral("fpdz"), *file); });
    saveBackground();
}

void InvoiceSellerPanel::saveBackground()
{
    guarded([this] {
        // Posting only while in edit means that finishing an edit with nothing pending writes
        // nothing.
        if (m_data.fpdzqry.isEditing())
            m_data.fpdzqry.post();
    });
}

} // namespace vexa
