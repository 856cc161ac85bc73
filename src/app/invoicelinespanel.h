#pragma once

#include <QStringList>
#include <QWidget>

class QAction;
class QLineEdit;
class QMenu;

namespace vexa {

class DbGrid;
class SharedDatasets;

// The middle band of the page "发票明细": the line grid hgrid over the current
// invoice's lines (detailqry), its menu PopupMenu1, and the total band with the
// grand total in capitals (jedx) and in figures (xxje).
class InvoiceLinesPanel : public QWidget
{
    Q_OBJECT

public:
    InvoiceLinesPanel(SharedDatasets &data, QWidget *parent = nullptr);

    // Closes and reopens the lines of the current header. A line still being
    // edited is posted first, so a reload never loses what was typed; when
    // that post fails the lines stay as they are.
    bool reloadLines();
    // The read-only rule: a paid invoice's lines cannot be edited in the grid.
    void applyReadOnlyRule(bool paid);

    void detaildstDataChange();
    void N1Click();
    void N2Click();
    void N7Click();
    void hgridEnter();
    void hgridColumns0EditButtonClick();

    // The names typed into column 1 lately, newest first, that its drop-down offers.
    const QStringList &recentNames() const { return m_recentNames; }

    DbGrid *hgrid;
    QLineEdit *jedx;
    QLineEdit *xxje;
    QMenu *PopupMenu1;
    QAction *N1;
    QAction *N2;
    QAction *N7;

Q_SIGNALS:
    // The goods register is to be shown to pick a goods row into the current line.
    void goodsPickRequested();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void rememberName(const QString &name);
    void saveHeader();

    SharedDatasets &m_data;
    QStringList m_recentNames;
};

} // namespace vexa
