/*
 * Opens the help document through a Launcher: the no-argument open() uses the desktop, and a
 * caller can pass its own launcher. The file's existence is checked first, and each of the two
 * failures shows a warning with the full native path.
 */
#include "helpdocument.h"

#include "programfolder.h"
#include "prompter.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>

namespace vexa {

const QString HelpDocument::kFileName = QStringLiteral("help.doc");

void HelpDocument::open(const Launcher &launcher)
{
    const QString path = ProgramFolder::file(kFileName);
    const QString shown = QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
    if (!QFileInfo(path).isFile()) {
        Prompter::instance().inform(
            QStringLiteral("找不到帮助文件“%1”。请把随程序提供的 help.doc 放回程序文件夹。").arg(shown),
            QStringLiteral("信息"), Prompter::Icon::Warning);
        return;
    }
    // This is reached only for an existing file, so a false return here means no application took
    // it.
    if (!launcher(QUrl::fromLocalFile(path))) {
        Prompter::instance().inform(
            QStringLiteral("系统中没有能打开帮助文件的程序。帮助文件是“%1”，"
                           "请安装 LibreOffice Writer 等能打开 Word 文档（.doc）的办公软件后再打开它。")
                .arg(shown),
            QStringLiteral("信息"), Prompter::Icon::Warning);
    }
}

void HelpDocument::open()
{
    open([](const QUrl &url) { return QDesktopServices::openUrl(url); });
}

} // namespace vexa
