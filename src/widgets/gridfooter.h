#pragma once

#include <QWidget>

namespace vexa {

class DbGrid;

// The footer row under a DbGrid's cells: each column's fixed text or sum,
// lined up with the columns and scrolled sideways with them.
class GridFooter : public QWidget
{
    Q_OBJECT

public:
    explicit GridFooter(DbGrid *grid);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    DbGrid *m_grid;
};

} // namespace vexa
