/*
 * Implements a register dialog with a six-column grid bound to the given data source, a row of
 * add, save, delete, import and close buttons, and a status bar. Each button handler works on the
 * dataset behind that source. Import hands the connection, the profile and that dataset to the
 * ImportSheetAction. Every way of closing goes through reject, which asks FormClose and closes
 * only when it returns true.
 */
#include "unitregisterform.h"

#include "datasource.h"
#include "dbgrid.h"
#include "errorguard.h"
#include "handlerbutton.h"
#include "prompter.h"

#include <QHBoxLayout>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

namespace vexa {

// mid(2) drops the first two characters, so "&I导入销货单位" becomes "导入销货单位" for the import action.
UnitRegisterForm::UnitRegisterForm(Database &cnn, DataSource &source, QProgressBar *pgb, const Setup &setup)
    : m_cnn(cnn), m_qry(source.dataset()), m_profile(setup.profile), m_opd(setup.importCaption.mid(2), pgb) // the caption without its accelerator
{
    setObjectName(setup.objectName);
    setWindowTitle(setup.caption);
    resize(1000, 560);

    DBGridEh1 = new DbGrid(this);
    DBGridEh1->setObjectName(QStringLiteral("DBGridEh1"));
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
    const Qt::Alignment centre = Qt::AlignCenter;
    const struct { const char *field; const char *title; Qt::Alignment alignment; } columns[] = {
        {"单位名称", "", left}, {"纳税人识别号", "", left}, {"地址电话", "地址", left},
        {"电话", "", centre}, {"开户行及帐号", "开户行", left}, {"帐号", "", centre},
    };
    QList<GridColumn> gridColumns;
    // A width missing from setup.widths falls back to 150; with only four widths given, columns 4
    // and 5 get 150.
    for (int i = 0; i < 6; ++i) {
        gridColumns.append(GridColumn{.field = QString::fromUtf8(columns[i].field),
                                      .title = QString::fromUtf8(columns[i].title),
                                      .width = setup.widths.value(i, 150),
                                      .alignment = columns[i].alignment});
    }
    DBGridEh1->setColumns(gridColumns);
    DBGridEh1->bind(&source);

    SpeedButton1 = handlerButton(this, QStringLiteral("&A增加"), "SpeedButton1", &UnitRegisterForm::SpeedButton1Click);
    SpeedButton2 = handlerButton(this, QStringLiteral("&S保存"), "SpeedButton2", &UnitRegisterForm::SpeedButton2Click);
    SpeedButton3 = handlerButton(this, QStringLiteral("&D删除"), "SpeedButton3", &UnitRegisterForm::SpeedButton3Click);
    BitBtn6 = handlerButton(this, setup.importCaption, "BitBtn6", &UnitRegisterForm::BitBtn6Click);
    SpeedButton4 = handlerButton(this, QStringLiteral("&X关闭"), "SpeedButton4", &UnitRegisterForm::SpeedButton4Click);

    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {SpeedButton1, SpeedButton2, SpeedButton3, BitBtn6, SpeedButton4})
        buttons->addWidget(b);
    buttons->addStretch();

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setSizeGripEnabled(false);
    ProgressBar1 = new QProgressBar(StatusBar1);
    ProgressBar1->setTextVisible(false);
    StatusBar1->addWidget(ProgressBar1, 1);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(DBGridEh1, 1);
    layout->addLayout(buttons);
    layout->addWidget(StatusBar1);
}

// Starts a new row in the shared dataset and moves focus to the grid so typing goes into it.
void UnitRegisterForm::SpeedButton1Click()
{
    m_qry.append();
    DBGridEh1->setFocus();
}

void UnitRegisterForm::SpeedButton2Click()
{
    // Posting only while editing makes a click with no pending change do nothing.
    if (m_qry.isEditing())
        m_qry.post();
}

void UnitRegisterForm::SpeedButton3Click()
{
    // The current row is removed only after the user answers yes.
    if (Prompter::instance().ask(QStringLiteral("您是否真的要删除这笔记录吗?"), QStringLiteral("提示信息")))
        m_qry.remove();
}

void UnitRegisterForm::BitBtn6Click()
{
    // Progress goes to the bar passed in at construction, not to ProgressBar1.
    m_opd.run(m_cnn, m_profile, m_qry);
}

void UnitRegisterForm::SpeedButton4Click()
{
    // close() ends in reject, so this button gets the same pending-change question as Esc.
    close();
}

bool UnitRegisterForm::FormClose()
{
    if (!m_qry.isEditing())
        return true;
    // Answering no lets the window close without posting the edit.
    if (!Prompter::instance().ask(QStringLiteral("您修改了这笔记录,要保存吗?"), QStringLiteral("信息")))
        return true;
    // A save that fails keeps the window open, so what was typed is not lost.
    return guarded([this] { SpeedButton2Click(); });
}

void UnitRegisterForm::reject()
{
    // Esc, the title bar's close button and SpeedButton4 all end here.
    if (FormClose())
        QDialog::reject();
}

} // namespace vexa
