#pragma once

#include <QWidget>

class QButtonGroup;
class QDateEdit;
class QGroupBox;
class QLabel;
class QPushButton;

namespace vexa {

class DbCheckBox;
class DbImage;
class DbLineEdit;
class DbLookupComboBox;
class SharedDatasets;

// The header panel of the page "发票明细": the buyer block, the invoice number
// and date, the paid flag, the check code, the area code and the cipher area,
// every box bound to its column of the current header (titleqry).
class InvoiceHeaderPanel : public QWidget
{
    Q_OBJECT

public:
    InvoiceHeaderPanel(SharedDatasets &data, QWidget *parent = nullptr);

    // The header's kind of cipher area shown: selects the stored kind when it
    // is one of the four (running mmxzClick when it differs from the shown one).
    void followStoredKind();
    int shownKind() const;

    void kpEnter();
    void kpChange(const QDate &date);
    void fpno1Change(const QString &text);
    void DBLookupComboBox1Click();
    void mmxzClick();
    void SpeedButton5Click();

    DbLineEdit *mm8;
    DbLineEdit *jym;
    QPushButton *SpeedButton5;
    DbLineEdit *ghmc;
    DbLookupComboBox *DBLookupComboBox1;
    QPushButton *SpeedButton1;
    DbLineEdit *ghsbh;
    DbLineEdit *ghdzdh;
    DbLineEdit *gdh2;
    DbLineEdit *ghyxzh;
    DbLineEdit *gzh2;
    DbLineEdit *gsbh2;
    QPushButton *importbtn;
    QPushButton *SpeedButton8;
    DbLineEdit *fpno1;
    DbLineEdit *kpdate;
    QDateEdit *kp;
    DbCheckBox *chk;
    DbLineEdit *cid;
    DbLineEdit *mm[8];     // mm[0] is mm1 ... mm[6] is mm7 (mm8 is above)
    DbImage *Image[4];     // Image[0] is Image1
    QGroupBox *mmxz;
    QButtonGroup *mmxzItems;
    QLabel *edxLabel;
    DbLineEdit *edx;

Q_SIGNALS:
    // SpeedButton1Click: the buyer register is to be shown.
    void buyerRegisterRequested();
    // SpeedButton8Click: the line menu is to pop up at the mouse.
    void lineMenuRequested();
    // "导入货物": the line import is to start.
    void lineImportRequested();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showPictures(bool shown);

    SharedDatasets &m_data;
};

} // namespace vexa
