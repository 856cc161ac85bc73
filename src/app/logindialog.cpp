#include "logindialog.h"

#include "errorguard.h"
#include "shareddatasets.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

namespace vexa {

LoginDialog::LoginDialog(SharedDatasets &data, QWidget *parent) : QDialog(parent), m_data(data)
{
    setObjectName(QStringLiteral("loginForm"));
    setWindowTitle(QStringLiteral("登录"));
    UID = new QComboBox(this);
    upass = new QLineEdit(this);
    upass->setEchoMode(QLineEdit::Password);
    loginbtn = new QPushButton(QStringLiteral("&L 登录"), this);
    exitbtn = new QPushButton(QStringLiteral("&X 退出"), this);
    auto *form = new QFormLayout(this);
    form->addRow(QStringLiteral("用户ID:"), UID);
    form->addRow(QStringLiteral("密  码："), upass);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(loginbtn);
    buttons->addWidget(exitbtn);
    form->addRow(buttons);
    connect(loginbtn, &QPushButton::clicked, this, &LoginDialog::loginbtnClick);
    connect(exitbtn, &QPushButton::clicked, this, &QDialog::reject);
}

void LoginDialog::showEvent(QShowEvent *event)
{
    guarded([this] {
        m_data.userqry.open();
        m_data.userqry.locate(QStringLiteral("用户"), QStringLiteral("A"));
        UID->clear();
        UID->addItem(m_data.userqry.value(QStringLiteral("用户")).toString());
    });
    QDialog::showEvent(event);
}

void LoginDialog::loginbtnClick()
{
    accept();
}

} // namespace vexa
