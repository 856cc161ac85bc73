#include "busynotice.h"

#include <QCoreApplication>
#include <QProgressDialog>

namespace vexa {

BusyNotice::BusyNotice(QWidget *parent) : m_parent(parent) {}

BusyNotice::~BusyNotice() = default;

void BusyNotice::show(const QString &text)
{
    m_dialog = std::make_unique<QProgressDialog>(text, QString(), 0, 0, m_parent);
    m_dialog->setWindowTitle(QStringLiteral("请稍候"));
    m_dialog->setCancelButton(nullptr);
    m_dialog->setWindowModality(Qt::ApplicationModal);
    m_dialog->setMinimumDuration(0);
    m_dialog->show();
    // Map and paint the window now; the user's input waits for the work.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void BusyNotice::close()
{
    m_dialog.reset();
}

bool BusyNotice::isShown() const
{
    return m_dialog && m_dialog->isVisible();
}

} // namespace vexa
