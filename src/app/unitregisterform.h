#pragma once

#include "importsheetaction.h"

#include <QDialog>

class QProgressBar;
class QPushButton;
class QStatusBar;

namespace vexa {

class Database;
class Dataset;
class DataSource;
class DbGrid;

// The buyer and seller registers are twins: a grid editing the shared unit
// dataset in place, buttons to add, save, delete and import, and a question
// about a pending change when the window closes. Tghdwform and Txhdwform
// give the table, the captions and the grid widths.
class UnitRegisterForm : public QDialog
{
    Q_OBJECT

public:
    struct Setup
    {
        QString objectName;
        QString caption;
        QString importCaption;
        const ImportProfile &profile;
        QList<int> widths; // of the six grid columns
    };

    UnitRegisterForm(Database &cnn, DataSource &source, QProgressBar *pgb, const Setup &setup);

    void SpeedButton1Click();
    void SpeedButton2Click();
    void SpeedButton3Click();
    void BitBtn6Click();
    void SpeedButton4Click();
    // The closing check; false keeps the window open (a save that failed).
    bool FormClose();

    DbGrid *DBGridEh1;
    QPushButton *SpeedButton1;
    QPushButton *SpeedButton2;
    QPushButton *SpeedButton3;
    QPushButton *BitBtn6;
    QPushButton *SpeedButton4;
    QStatusBar *StatusBar1;
    // The window's own bar, which no operation drives; imports use the main window's.
    QProgressBar *ProgressBar1;

protected:
    void reject() override;

private:
    Database &m_cnn;
    Dataset &m_qry;
    const ImportProfile &m_profile;
    ImportSheetAction m_opd;
};

} // namespace vexa
