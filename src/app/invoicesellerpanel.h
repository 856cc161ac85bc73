#pragma once

#include <QWidget>

class QPushButton;

namespace vexa {

class DbCheckBox;
class DbLineEdit;
class DbLookupComboBox;
class SharedDatasets;

// The panel under the line grid of the page "发票明细": the seller block, the
// remark lines, payee, reviewer and issuer, the codes of an invoice issued on
// another's behalf, and the background picture used when printing on plain paper.
class InvoiceSellerPanel : public QWidget
{
    Q_OBJECT

public:
    InvoiceSellerPanel(SharedDatasets &data, QWidget *parent = nullptr);

    void DBLookupComboBox2Click();
    // The chooser button of "导入背景图片：": the chosen picture's path goes in the box.
    void fpdzbtnClick();

    DbLineEdit *xhmc;
    DbLookupComboBox *DBLookupComboBox2;
    QPushButton *SpeedButton2;
    DbLineEdit *xhsbh;
    DbLineEdit *xhdzdh;
    DbLineEdit *xdh2;
    DbLineEdit *xhyxzh;
    DbLineEdit *xzh2;
    DbLineEdit *xsbh2;
    DbLineEdit *bz[4]; // bz[0] is bz1
    DbLineEdit *skr;
    DbLineEdit *fh;
    DbLineEdit *kpr;
    DbLineEdit *DBEdit1;
    DbLineEdit *DBEdit2;
    DbLineEdit *DBEdit3;
    DbLineEdit *fpdz;
    QPushButton *fpdzbtn;
    DbCheckBox *prnbg;

Q_SIGNALS:
    // SpeedButton2Click: the seller register is to be shown.
    void sellerRegisterRequested();

private:
    void saveBackground();

    SharedDatasets &m_data;
};

} // namespace vexa
