#pragma once

#include "saleslistkind.h"

#include <QDialog>

class QLabel;

namespace vexa {

// A sample of a printed sales list, shown from the print menu: our own sales
// list filled with eight sample goods lines, drawn at its natural size from
// the top-left corner, with a red "演 示" over it. A click closes it.
class SampleListWindow : public QDialog
{
    Q_OBJECT

public:
    SampleListWindow(const QString &objectName, SalesListKind kind, int labelLeft, QWidget *parent = nullptr);

    QLabel *picture;
    QLabel *demoLabel;

protected:
    void showEvent(QShowEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    SalesListKind m_kind;
};

} // namespace vexa
