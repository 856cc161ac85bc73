/*
 * Builds the goods register dialog: a search box, six action buttons, a grid over spdst and a
 * status bar with the pick hint. Rows are changed through spqry; 增加 and 修改 unlock the grid, and 保存
 * locks it again and posts. Each keystroke in the search box replaces spqry's SQL and reopens it
 * with the typed text as a pattern. A hidden label holds the mode cz, and a double-click copies
 * the current goods row into detailqry only in mode "xz".
 */
#include "tspform.h"

#include "dbgrid.h"
#include "errorguard.h"
#include "handlerbutton.h"
#include "goodspick.h"
#include "prompter.h"
#include "shareddatasets.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

namespace vexa {

namespace {

const QString kPickHint = QStringLiteral("从购货明细打开，才可以双击鼠标选择商品！");

} // namespace

TSpForm::TSpForm(SharedDatasets &data, QProgressBar *pgb)
    : m_data(data), m_opd(QStringLiteral("导入商品"), pgb)
{
    setObjectName(QStringLiteral("SpForm"));
    setWindowTitle(QStringLiteral("商品资料----导入Excel资料格式及资料页名称要求，请看帮助"));
    resize(920, 560);

    // The mode starts as "xg", so the window behaves as maintenance until an opener sets cz.
    m_cz = new QLabel(QStringLiteral("xg"), this);
    m_cz->setObjectName(QStringLiteral("cz"));
    m_cz->hide();

    auto *findLabel = new QLabel(QStringLiteral("查找："), this);
    locedit = new QLineEdit(this);
    locedit->setObjectName(QStringLiteral("locedit"));
    findLabel->setBuddy(locedit);
    connect(locedit, &QLineEdit::textChanged, this, [this] { guarded([this] { loceditChange(); }); });

    BitBtn1 = handlerButton(this, QStringLiteral("&A增加"), "BitBtn1", &TSpForm::BitBtn1Click);
    BitBtn2 = handlerButton(this, QStringLiteral("&E修改"), "BitBtn2", &TSpForm::BitBtn2Click);
    BitBtn3 = handlerButton(this, QStringLiteral("&S保存"), "BitBtn3", &TSpForm::BitBtn3Click);
    BitBtn4 = handlerButton(this, QStringLiteral("&D删除"), "BitBtn4", &TSpForm::BitBtn4Click);
    BitBtn6 = handlerButton(this, QStringLiteral("&I导入商品"), "BitBtn6", &TSpForm::BitBtn6Click);
    BitBtn5 = handlerButton(this, QStringLiteral("&X关闭"), "BitBtn5", &TSpForm::BitBtn5Click);

    auto *top = new QHBoxLayout;
    top->addWidget(findLabel);
    top->addWidget(locedit, 1);
    for (QPushButton *b : {BitBtn1, BitBtn2, BitBtn3, BitBtn4, BitBtn6, BitBtn5})
        top->addWidget(b);

    spgrid = new DbGrid(this);
    spgrid->setObjectName(QStringLiteral("spgrid"));
    // Field, title and width of each column; only 名称 is given a title here.
    const struct { const char *field; const char *title; int width; } columns[] = {
        {"商品编号", "", 100}, {"名称", "商品名称", 200}, {"产地", "", 100}, {"规格型号", "", 130},
        {"单位", "", 50}, {"单价", "", 110}, {"含税单价", "", 100},
    };
    QList<GridColumn> gridColumns;
    for (const auto &c : columns) {
        gridColumns.append(GridColumn{.field = QString::fromUtf8(c.field), .title = QString::fromUtf8(c.title),
                                      .width = c.width});
    }
    spgrid->setColumns(gridColumns);
    spgrid->bind(&data.spdst);
    // Starts read-only; only 增加 and 修改 unlock it.
    spgrid->setReadOnly(true);
    spgrid->setToolTip(kPickHint);
    connect(spgrid, &QAbstractItemView::doubleClicked, this, [this] { guarded([this] { spgridDblClick(); }); });

    RzStatusBar1 = new QStatusBar(this);
    RzStatusBar1->setSizeGripEnabled(false);
    auto *hintLabel = new QLabel(QStringLiteral("提示："), RzStatusBar1);
    hintLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    RzStatusBar1->addWidget(hintLabel);
    RzStatusBar1->addWidget(new QLabel(kPickHint, RzStatusBar1), 1);
    // This bar is not the one m_opd reports to; that is the pgb passed in.
    ProgressBar1 = new QProgressBar(RzStatusBar1);
    ProgressBar1->setTextVisible(false);
    RzStatusBar1->addWidget(ProgressBar1);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(top);
    layout->addWidget(spgrid, 1);
    layout->addWidget(RzStatusBar1);
}

QString TSpForm::cz() const
{
    return m_cz->text();
}

void TSpForm::setCz(const QString &mode)
{
    m_cz->setText(mode);
}

void TSpForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The base handler runs first; FormActivate then opens spqry only if it is closed, so a query
    // left open by a search keeps its filter.
    guarded([this] { FormActivate(); });
}

void TSpForm::FormActivate()
{
    if (!m_data.spqry.isOpen())
        m_data.spqry.open();
}

void TSpForm::BitBtn1Click()
{
    spgrid->setReadOnly(false);
    m_data.spqry.append();
    spgrid->setFocus();
}

void TSpForm::BitBtn2Click()
{
    spgrid->setReadOnly(false);
    m_data.spqry.edit();
    spgrid->setFocus();
}

void TSpForm::BitBtn3Click()
{
    // The grid is locked and the message shown even when there is no edit to post.
    spgrid->setReadOnly(true);
    if (m_data.spqry.isEditing())
        m_data.spqry.post();
    Prompter::instance().inform(QStringLiteral("资料已保存!"), QStringLiteral("信息"));
}

void TSpForm::BitBtn4Click()
{
    // The row is removed only on a yes answer.
    if (Prompter::instance().ask(QStringLiteral("您是否真的要删除这笔商品记录吗?"), QStringLiteral("信息")))
        m_data.spqry.remove();
}

void TSpForm::BitBtn6Click()
{
    m_opd.run(m_data.cnn, ImportProfile::goods(), m_data.spqry);
}

void TSpForm::BitBtn5Click()
{
    close();
}

void TSpForm::loceditChange()
{
    Dataset &spqry = m_data.spqry;
    // The SQL is set again at every keystroke, so whatever query spqry held before is replaced.
    spqry.setSql(QStringLiteral("select * from sp\n"
                                "where 商品编号 like :bm or 名称 like :mc or 规格型号 like :xh or 单位 like :dw\n"
                                "ORDER BY 编号"));
    // Typing "AB" gives "%AB%", matching rows whose code, name, model or unit contains AB; an
    // empty box gives "%%", which matches any non-null value.
    const QString pattern = QLatin1Char('%') + locedit->text() + QLatin1Char('%');
    for (const char *name : {"bm", "mc", "xh", "dw"})
        spqry.setParam(QString::fromLatin1(name), pattern);
    spqry.open();
}

void TSpForm::spgridDblClick()
{
    // Outside mode "xz" a double-click does nothing.
    if (cz() != QLatin1String("xz"))
        return;
    // With no goods listed there is nothing to pick: the window stays open.
    if (GoodsPick::assign(m_data.detailqry, m_data.spqry))
        close();
}

} // namespace vexa
