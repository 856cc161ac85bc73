#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace vexa {

class DbGrid;
class DbLineEdit;
class SharedDatasets;

// TepassForm: adds, changes and deletes the users who may log in, on the
// current row of userqry.
class UserDialog : public QDialog
{
    Q_OBJECT

public:
    explicit UserDialog(SharedDatasets &data, QWidget *parent = nullptr);

    QPushButton *addbtn;
    QPushButton *editbtn;
    QPushButton *savebtn;
    QPushButton *delbtn;
    QPushButton *closebtn;
    DbLineEdit *uedit;
    QLineEdit *pedit;
    DbGrid *DBGridEh1;

    void addbtnClick();
    void editbtnClick();
    void savebtnClick();
    void delbtnClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void showPassword();

    SharedDatasets &m_data;
};

} // namespace vexa
