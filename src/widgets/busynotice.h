#pragma once

#include <QString>

#include <memory>

class QProgressDialog;
class QWidget;

namespace vexa {

// A small window saying the program is busy with long work that takes no
// input, such as bringing a large file up to date. It is painted as soon as
// it is shown, since the event loop does not run until the work ends.
class BusyNotice
{
public:
    explicit BusyNotice(QWidget *parent = nullptr);
    ~BusyNotice();

    void show(const QString &text);
    void close();
    bool isShown() const;

private:
    QWidget *m_parent;
    std::unique_ptr<QProgressDialog> m_dialog;
};

} // namespace vexa
