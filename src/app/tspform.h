#pragma once

#include "importsheetaction.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QStatusBar;

namespace vexa {

class DbGrid;
class SharedDatasets;

// The goods register. The opener sets the mode cz before each showing:
// "xz" (pick: a double-click copies the goods row into the current invoice
// line and closes the window) or anything else, "xg" by custom (maintenance:
// add, modify, save, delete, import). The search filters spqry at every
// keystroke; search text, grid position and read-only state stay between
// showings.
class TSpForm : public QDialog
{
    Q_OBJECT
    Q_PROPERTY(QString cz READ cz WRITE setCz)

public:
    TSpForm(SharedDatasets &data, QProgressBar *pgb);

    QString cz() const;
    void setCz(const QString &mode);

    void FormActivate();
    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();
    void BitBtn4Click();
    void BitBtn6Click();
    void BitBtn5Click();
    void loceditChange();
    void spgridDblClick();

    QLineEdit *locedit;
    QPushButton *BitBtn1;
    QPushButton *BitBtn2;
    QPushButton *BitBtn3;
    QPushButton *BitBtn4;
    QPushButton *BitBtn6;
    QPushButton *BitBtn5;
    DbGrid *spgrid;
    QStatusBar *RzStatusBar1;
    QProgressBar *ProgressBar1; // the window's own bar; imports use the main window's

protected:
    void showEvent(QShowEvent *event) override;

private:
    SharedDatasets &m_data;
    QLabel *m_cz; // hidden: holds the mode
    ImportSheetAction m_opd;
};

} // namespace vexa
