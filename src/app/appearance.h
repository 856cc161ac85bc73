#pragma once

class QApplication;

namespace vexa {

// Gives every window the same look: Fusion style, one light palette, Chinese
// fonts for the Windows font names the layouts use, and Qt's dialogs in Chinese.
void applyAppearance(QApplication &app);

} // namespace vexa
