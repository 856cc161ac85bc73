/*
 * Builds the modal notice dialog: a red notice text, a check box bound to the 提示 column through
 * userdst, and a default OK button. The OK handler saves the current row of userqry and closes the
 * dialog. When there is no current user row, nothing is saved and the dialog still closes.
 */
#include "noticedialog.h"

#include "dbcheckbox.h"
#include "errorguard.h"
#include "shareddatasets.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace vexa {

NoticeDialog::NoticeDialog(SharedDatasets &data, QWidget *parent) : QDialog(parent), m_data(data)
{
    setObjectName(QStringLiteral("tsForm"));
    setWindowTitle(QStringLiteral("说明"));
    setModal(true);

    noticeLabel = new QLabel(QStringLiteral("软件说明：\n\n\n"
                                            "  本软件生成密码是随机生成，不能通过验证，\n\n"
                                            "是无效密码。另外本软件仅供收款及资料管理、\n\n"
                                            "学习使用，请 勿 用作 非 法以及非正当用途，\n\n"
                                            "否则，造成的一切后果，由用户自已承担。"),
                             this);
    // The palette is copied, changed and set back, so only this label's text turns red.
    QPalette red = noticeLabel->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    noticeLabel->setPalette(red);

    dontShowBox = new DbCheckBox(QStringLiteral("下次不再提示"), this);
    dontShowBox->bind(&m_data.userdst, QStringLiteral("提示"));
    okbtn = new QPushButton(QStringLiteral("&T确定"), this);
    // As the default button, it is the one Enter presses while the dialog has focus.
    okbtn->setDefault(true);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(dontShowBox);
    buttons->addStretch();
    buttons->addWidget(okbtn);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 16);
    layout->addWidget(noticeLabel);
    layout->addLayout(buttons);

    connect(okbtn, &QPushButton::clicked, this, &NoticeDialog::okbtnClick);
}

void NoticeDialog::okbtnClick()
{
    // Both paths end in accept(), so OK closes the dialog whether or not a row was saved.
    guarded([this] {
        Dataset &users = m_data.userqry;
        // With no user row there is nothing to record; editing would create a nameless user.
        if (users.currentRow() < 0) {
            accept();
            return;
        }
        // The bound box has already put its state into the row; saving writes it.
        users.edit();
        users.save();
        accept();
    });
}

} // namespace vexa
