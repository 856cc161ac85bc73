/*
 * Manages login users on the shared userqry dataset, with a read-only grid of the 用户 field and a
 * bound line edit for the name. The password box is unbound. Typing writes its text into 密码, and
 * showPassword copies the stored value back whenever the data source reports a change to 密码 or an
 * empty field name. The dataset is reopened each time the dialog is shown. Every dataset call runs
 * inside guarded, and the save confirmation depends on its boolean result.
 */
#include "userdialog.h"

#include "dbgrid.h"
#include "dblineedit.h"
#include "errorguard.h"
#include "passwordcheck.h"
#include "prompter.h"
#include "shareddatasets.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

namespace vexa {

namespace {
const QString kPassword = QStringLiteral("密码");
}

UserDialog::UserDialog(SharedDatasets &data, QWidget *parent) : QDialog(parent), m_data(data)
{
    setObjectName(QStringLiteral("epassForm"));
    setWindowTitle(QStringLiteral("增加用户、修改密码"));

    addbtn = new QPushButton(QStringLiteral("&A增加"), this);
    editbtn = new QPushButton(QStringLiteral("&E修改"), this);
    savebtn = new QPushButton(QStringLiteral("&S保存"), this);
    delbtn = new QPushButton(QStringLiteral("&D删除"), this);
    closebtn = new QPushButton(QStringLiteral("&X关闭"), this);
    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {addbtn, editbtn, savebtn, delbtn, closebtn}) {
        // Without auto-default, Enter in the name or password box does not click one of these
        // buttons.
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }

    uedit = new DbLineEdit(this);
    uedit->setObjectName(QStringLiteral("uedit"));
    uedit->bind(&m_data.userdst, QStringLiteral("用户"));
    // The password box edits 密码 but never shows a stored hash: it starts
    // empty for a user whose password is already kept hashed.
    pedit = new QLineEdit(this);
    pedit->setObjectName(QStringLiteral("pedit"));
    pedit->setEchoMode(QLineEdit::Password);
    pedit->setStyleSheet(QStringLiteral("lineedit-password-character: 42")); // "*" for each character
    auto *fields = new QGridLayout;
    fields->addWidget(new QLabel(QStringLiteral("用户："), this), 0, 0);
    fields->addWidget(uedit, 0, 1);
    fields->addWidget(new QLabel(QStringLiteral("密码"), this), 1, 0);
    fields->addWidget(pedit, 1, 1);

    DBGridEh1 = new DbGrid(this);
    DBGridEh1->setObjectName(QStringLiteral("DBGridEh1"));
    DBGridEh1->bind(&m_data.userdst);
    DBGridEh1->setColumns({GridColumn{.field = QStringLiteral("用户"), .width = 150, .alignment = Qt::AlignCenter}});
    DBGridEh1->setReadOnly(true);

    auto *status = new QStatusBar(this);
    status->setSizeGripEnabled(false);
    // Three empty labels stretch across the status bar; nothing in this file sets their text.
    for (int i = 0; i < 3; ++i)
        status->addWidget(new QLabel(status), 1);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addLayout(fields);
    layout->addWidget(DBGridEh1, 1);
    layout->addWidget(status);

    connect(addbtn, &QPushButton::clicked, this, &UserDialog::addbtnClick);
    connect(editbtn, &QPushButton::clicked, this, &UserDialog::editbtnClick);
    connect(savebtn, &QPushButton::clicked, this, &UserDialog::savebtnClick);
    connect(delbtn, &QPushButton::clicked, this, &UserDialog::delbtnClick);
    // Closing does not save: a pending edit waits for the next save of userqry.
    connect(closebtn, &QPushButton::clicked, this, &QDialog::reject);

    connect(pedit, &QLineEdit::textEdited, this, [this](const QString &text) {
        // Clearing the box stores a null in 密码, not an empty string.
        guarded([&] { m_data.userqry.setValue(kPassword, text.isEmpty() ? QVariant() : QVariant(text)); });
    });
    connect(&m_data.userdst, &DataSource::dataChanged, this, [this](const QString &field) {
        // An empty field name is handled like a change to 密码, and the name match ignores case, so
        // the box is refreshed in both cases.
        if (field.isEmpty() || field.compare(kPassword, Qt::CaseInsensitive) == 0)
            showPassword();
    });
}

void UserDialog::showEvent(QShowEvent *event)
{
    // Opening first makes the following showPassword read the current row of the freshly opened
    // dataset.
    guarded([this] { m_data.userqry.open(); });
    showPassword();
    QDialog::showEvent(event);
}

void UserDialog::showPassword()
{
    const QString stored = m_data.userqry.value(kPassword).toString();
    // A hashed stored value shows as an empty box, so a hash is never displayed or edited.
    const QString shown = PasswordCheck::isHashed(stored) ? QString() : stored;
    // Typing writes 密码, dataChanged comes back here with the same text, and skipping setText then
    // keeps the cursor where the user is typing.
    if (pedit->text() != shown)
        pedit->setText(shown);
}

void UserDialog::addbtnClick()
{
    guarded([this] {
        // New rows are edited through uedit, so focus moves there straight away.
        m_data.userqry.append();
        uedit->setFocus();
    });
}

void UserDialog::editbtnClick()
{
    guarded([this] {
        m_data.userqry.edit();
        uedit->setFocus();
    });
}

void UserDialog::savebtnClick()
{
    // The saved message appears only when guarded reports that save succeeded.
    if (guarded([this] { m_data.userqry.save(); }))
        Prompter::instance().inform(QStringLiteral("资料已保存!"), QStringLiteral("信息"));
}

void UserDialog::delbtnClick()
{
    // Nothing is removed unless the user answers yes, and the removal itself is guarded.
    if (Prompter::instance().ask(QStringLiteral("您是否真的要删除这笔用户记录吗?"), QStringLiteral("信息")))
        guarded([this] { m_data.userqry.remove(); });
}

} // namespace vexa
