#pragma once

#include <QUrl>

#include <functional>

namespace vexa {

// The help menu's "帮助": opens help.doc from the program folder with the
// desktop's application for it. A missing document, or a desktop with no
// application for it, is said in a message naming the file's full path.
class HelpDocument
{
public:
    static const QString kFileName; // "help.doc"

    // Asks the desktop to open a document; false when nothing opened it.
    using Launcher = std::function<bool(const QUrl &)>;

    static void open(const Launcher &launcher);
    static void open();
};

} // namespace vexa
