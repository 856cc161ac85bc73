#include "logindialog.h"

#include "dblookupcombobox.h"
#include "errorguard.h"
#include "passwordcheck.h"
#include "prompter.h"
#include "shareddatasets.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

namespace vexa {

namespace {

QLabel *label(const QString &text, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    l->setAttribute(Qt::WA_TranslucentBackground);
    return l;
}

} // namespace

LoginDialog::LoginDialog(SharedDatasets &data, QWidget *parent) : QDialog(parent), m_data(data)
{
    setObjectName(QStringLiteral("loginForm"));
    setWindowTitle(QStringLiteral("登录"));
    // No close box and no system menu: only logging in or "&X 退出" leaves.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMinMaxButtonsHint);
    QFont font(QStringLiteral("新宋体"));
    font.setPixelSize(15);
    setFont(font);
    setMinimumSize(420, 250);

    auto *edition = label(QStringLiteral(" V3.6 专业版"), this);
    QFont editionFont(QStringLiteral("Times New Roman"));
    editionFont.setPixelSize(19);
    editionFont.setBold(true);
    editionFont.setItalic(true);
    edition->setFont(editionFont);
    QPalette teal = edition->palette();
    teal.setColor(QPalette::WindowText, QColor(0, 128, 128));
    edition->setPalette(teal);

    UID = new DbLookupComboBox(this);
    UID->setObjectName(QStringLiteral("UID"));
    UID->setList(&m_data.userdst, QStringLiteral("用户"));
    // The box is 120 pixels wide; its list widens to show a long name whole.
    UID->setFixedWidth(120);
    upass = new QLineEdit(this);
    upass->setObjectName(QStringLiteral("upass"));
    upass->setEchoMode(QLineEdit::Password);
    upass->setStyleSheet(QStringLiteral("lineedit-password-character: 42")); // "*" for each character
    auto *hint = label(QStringLiteral("(初始无密码)"), this);
    QFont small = hint->font();
    small.setPixelSize(12);
    hint->setFont(small);

    loginbtn = new QPushButton(QStringLiteral("&L 登录"), this);
    loginbtn->setObjectName(QStringLiteral("loginbtn"));
    loginbtn->setDefault(true);
    exitbtn = new QPushButton(QStringLiteral("&X 退出"), this);
    exitbtn->setObjectName(QStringLiteral("exitbtn"));
    exitbtn->setAutoDefault(false);

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setSizeGripEnabled(false);
    StatusBar1->addWidget(new QLabel(StatusBar1), 1);
    StatusBar1->addWidget(new QLabel(StatusBar1), 1);
    StatusBar1->addWidget(new QLabel(QStringLiteral("用户ID请选择，初始密码为空!"), StatusBar1), 3);

    auto *uidLabel = label(QStringLiteral("用户ID:"), this);
    uidLabel->setBuddy(UID);
    auto *passLabel = label(QStringLiteral("密  码："), this);
    passLabel->setBuddy(upass);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *grid = new QGridLayout;
    grid->setContentsMargins(32, 12, 32, 12);
    grid->setVerticalSpacing(10);
    outer->addLayout(grid, 1);
    outer->addWidget(StatusBar1);
    grid->addWidget(edition, 0, 0, 1, 3, Qt::AlignRight);
    grid->addWidget(uidLabel, 1, 0);
    grid->addWidget(UID, 1, 1, 1, 2, Qt::AlignLeft);
    grid->addWidget(passLabel, 2, 0);
    grid->addWidget(upass, 2, 1, 1, 2);
    grid->addWidget(hint, 3, 1, 1, 2);
    grid->addWidget(loginbtn, 4, 1);
    grid->addWidget(exitbtn, 4, 2);
    grid->setRowStretch(5, 1);
    grid->setColumnMinimumWidth(0, 90);
    setTabOrder(UID, upass);
    setTabOrder(upass, loginbtn);
    setTabOrder(loginbtn, exitbtn);

    connect(loginbtn, &QPushButton::clicked, this, &LoginDialog::loginbtnClick);
    connect(exitbtn, &QPushButton::clicked, this, &LoginDialog::exitbtnClick);
}

void LoginDialog::showEvent(QShowEvent *event)
{
    FormShow();
    QDialog::showEvent(event);
}

bool LoginDialog::event(QEvent *event)
{
    if (event->type() == QEvent::WindowActivate)
        FormActivate();
    return QDialog::event(event);
}

void LoginDialog::FormShow()
{
    m_leaving = false;
    UID->setKey(QStringLiteral("A"));
    upass->setFocus();
}

void LoginDialog::FormActivate()
{
    // A database that could not be opened was reported once at start; asking
    // again here would bring the message back each time it is closed, and
    // "&X 退出" could never be reached.
    if (!m_data.cnn.isOpen())
        return;
    // Opening the list's dataset makes the preselected user current.
    guarded([this] { m_data.userqry.open(); });
}

void LoginDialog::loginbtnClick()
{
    Prompter &prompter = Prompter::instance();
    if (UID->currentText().isEmpty()) {
        prompter.inform(QStringLiteral("请先选择用户ID!"), QStringLiteral("信息"), Prompter::Icon::Warning);
        return;
    }
    Dataset &users = m_data.userqry;
    const QVariant stored = users.value(QStringLiteral("密码"));
    if (!PasswordCheck::matches(stored, upass->text())) {
        upass->setFocus();
        prompter.inform(QStringLiteral("密码不正确,请重新输入!"), QStringLiteral("信息"), Prompter::Icon::Warning);
        return;
    }
    // A password still kept as plain text (a database from elsewhere) is
    // replaced by its hash now that it has been proven.
    if (!stored.isNull() && !PasswordCheck::isHashed(stored.toString())) {
        guarded([&] {
            users.setValue(QStringLiteral("密码"), PasswordCheck::hashed(stored.toString()));
            users.save();
        });
    }
    m_leaving = true;
    accept();
}

void LoginDialog::exitbtnClick()
{
    m_leaving = true;
    reject();
}

void LoginDialog::paintEvent(QPaintEvent *)
{
    // A calm, light backdrop behind the controls.
    QPainter painter(this);
    QLinearGradient gradient(rect().topLeft(), rect().bottomRight());
    gradient.setColorAt(0, QColor(0xF4, 0xF8, 0xFC));
    gradient.setColorAt(0.6, QColor(0xDD, 0xEA, 0xF5));
    gradient.setColorAt(1, QColor(0xC7, 0xDC, 0xEE));
    painter.fillRect(rect(), gradient);
}

void LoginDialog::keyPressEvent(QKeyEvent *event)
{
    // Escape would close the window; only the two buttons may.
    if (event->key() == Qt::Key_Escape) {
        event->ignore();
        return;
    }
    QDialog::keyPressEvent(event);
}

void LoginDialog::closeEvent(QCloseEvent *event)
{
    if (m_leaving)
        event->accept();
    else
        event->ignore();
}

} // namespace vexa
