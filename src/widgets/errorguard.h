#pragma once

#include <functional>

namespace vexa {

// Runs one user action and shows any failure it throws in the failure's own
// words (error icon, the application's title as caption). Exceptions never
// travel further, so none crosses Qt's event loop. Returns false on failure.
bool guarded(const std::function<void()> &action);

} // namespace vexa
