#pragma once

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace vexa {

class SharedDatasets;

// TloginForm: picks the user and checks the password before the main window
// shows any data. "&X 退出" ends the program.
class LoginDialog : public QDialog
{
    Q_OBJECT

public:
    explicit LoginDialog(SharedDatasets &data, QWidget *parent = nullptr);

    QComboBox *UID;
    QLineEdit *upass;
    QPushButton *loginbtn;
    QPushButton *exitbtn;

    void loginbtnClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    SharedDatasets &m_data;
};

} // namespace vexa
