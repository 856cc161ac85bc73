#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QStatusBar;

namespace vexa {

class DbLookupComboBox;
class SharedDatasets;

// TloginForm: the operator picks a user and types the password before the
// main window shows any data. Only a successful login or "&X 退出" ends it.
class LoginDialog : public QDialog
{
    Q_OBJECT

public:
    explicit LoginDialog(SharedDatasets &data, QWidget *parent = nullptr);

    DbLookupComboBox *UID;
    QLineEdit *upass;
    QPushButton *loginbtn;
    QPushButton *exitbtn;
    QStatusBar *StatusBar1;

    void FormShow();
    void FormActivate();
    void loginbtnClick();
    void exitbtnClick();

protected:
    void showEvent(QShowEvent *event) override;
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    SharedDatasets &m_data;
    bool m_leaving = false;
};

} // namespace vexa
