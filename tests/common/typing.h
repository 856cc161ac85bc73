#pragma once

#include <QApplication>
#include <QInputMethodEvent>
#include <QWidget>

namespace vexa {

// Types text the way an input method commits it (QTest::keyClicks takes ASCII only).
inline void commitText(QWidget *widget, const QString &text)
{
    QInputMethodEvent event;
    event.setCommitString(text);
    QApplication::sendEvent(widget, &event);
}

} // namespace vexa
