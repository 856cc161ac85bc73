#pragma once

#include "errorguard.h"

#include <QPushButton>

namespace vexa {

// A window's button that runs one of the window's handlers when clicked, with
// any failure shown by guarded(). Enter never presses it by default.
template <typename Window>
QPushButton *handlerButton(Window *window, const QString &text, const char *objectName, void (Window::*handler)())
{
    auto *button = new QPushButton(text, window);
    button->setObjectName(QString::fromLatin1(objectName));
    button->setAutoDefault(false);
    QObject::connect(button, &QPushButton::clicked, window, [window, handler] { guarded([&] { (window->*handler)(); }); });
    return button;
}

} // namespace vexa
