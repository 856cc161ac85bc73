/*
 * Runs one action and shows a thrown Error by its message and a std::exception by its what() text,
 * returning whether the action finished.
 */
#include "errorguard.h"

#include "error.h"
#include "prompter.h"

#include <QGuiApplication>

namespace vexa {

namespace {
void showFailure(const QString &text)
{
    Prompter::instance().inform(text, QGuiApplication::applicationDisplayName(),
                                Prompter::Icon::Error);
}
} // namespace

bool guarded(const std::function<void()> &action)
{
    try {
        action();
        return true;
    } catch (const Error &e) {
        showFailure(e.message());
    } catch (const std::exception &e) {
        // what() is narrow text, decoded with the local 8-bit codec.
        showFailure(QString::fromLocal8Bit(e.what()));
    }
    return false;
}

} // namespace vexa
