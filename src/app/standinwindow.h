#pragma once

#include <QDialog>

namespace vexa {

// A modal window that holds the place of a window still being built: it has
// the real window's caption and tells the operator the function is not ready.
class StandInWindow : public QDialog
{
    Q_OBJECT

public:
    StandInWindow(const QString &objectName, const QString &caption, QWidget *parent = nullptr);
};

} // namespace vexa
