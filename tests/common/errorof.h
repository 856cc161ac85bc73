#pragma once

#include "error.h"

#include <QString>

#include <functional>

namespace vexa {

// The message of the vexa::Error that action throws, or a null string when it throws none.
inline QString errorOf(const std::function<void()> &action)
{
    try {
        action();
    } catch (const Error &e) {
        return e.message();
    }
    return {};
}

} // namespace vexa
