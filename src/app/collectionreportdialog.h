#pragma once

#include "collectionreport.h"

#include <QDialog>

class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;

namespace vexa {

class SharedDatasets;

// TForm2 "收款情况打印": prints all invoices, or the unpaid ones, limited to a
// range of invoice dates and to one buyer. The boxes keep their contents
// between showings; the buyer list is read again at each showing, so buyers
// of invoices added meanwhile are there.
class CollectionReportDialog : public QDialog
{
    Q_OBJECT

public:
    explicit CollectionReportDialog(SharedDatasets &data, QWidget *parent = nullptr);

    QComboBox *fkdw;
    QLineEdit *fedit;
    QDateEdit *fd;
    QLineEdit *tedit;
    QDateEdit *td;
    QPushButton *Button1;
    QPushButton *Button3;
    QPushButton *Button2;

    void FormActivate();
    void fdChange();
    void tdChange();
    void Button1Click();
    void Button3Click();
    void Button2Click();

protected:
    void showEvent(QShowEvent *event) override;
    bool event(QEvent *event) override;

private:
    void readBuyers();
    void print(CollectionReport::Kind kind);

    SharedDatasets &m_data;
};

} // namespace vexa
