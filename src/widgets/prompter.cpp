/*
 * Routes every prompt through one process-wide Prompter. instance() returns the installed prompter
 * or, when none is installed, a static DialogPrompter. Its methods build modal QMessageBox and
 * QFileDialog windows over the active modal widget, or over the active window when there is none.
 * Message text has its carriage returns turned into newlines. The file choosers turn an empty name
 * into std::nullopt.
 */
#include "prompter.h"

#include <QApplication>
#include "picturefiledialog.h"

#include <QFileDialog>
#include <QImageReader>
#include <QMessageBox>
#include <QPushButton>

namespace vexa {

namespace {
// Not owned: install neither deletes the previous prompter nor takes ownership, so an installed
// prompter must outlive its use.
Prompter *g_installed = nullptr;

QWidget *dialogParent()
{
    // A modal dialog that is already open is preferred, so the new window stacks above it.
    if (QWidget *modal = QApplication::activeModalWidget())
        return modal;
    return QApplication::activeWindow();
}

QMessageBox::Icon boxIcon(Prompter::Icon icon)
{
    switch (icon) {
    case Prompter::Icon::Information: return QMessageBox::Information;
    case Prompter::Icon::Warning: return QMessageBox::Warning;
    // Error is shown with the Critical icon; None and any other value get no icon.
    case Prompter::Icon::Error: return QMessageBox::Critical;
    case Prompter::Icon::Question: return QMessageBox::Question;
    case Prompter::Icon::None: break;
    }
    return QMessageBox::NoIcon;
}
} // namespace

Prompter &Prompter::instance()
{
    // Built on the first call and reused afterwards; it is returned whenever nothing is installed.
    static DialogPrompter dialogs;
    return g_installed ? *g_installed : dialogs;
}

void Prompter::install(Prompter *prompter)
{
    g_installed = prompter;
}

bool DialogPrompter::message(const QString &text, const QString &caption, Icon icon,
                             Buttons buttons)
{
    // Some of the program's messages separate their lines by a carriage return alone.
    QString shown = text;
    // CRLF is replaced first; the other order would turn "\r\n" into two newlines.
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QMessageBox box(boxIcon(icon), caption, shown, QMessageBox::NoButton, dialogParent());
    // Only YesNo gets two buttons; Ok and YesNoCancel both get the single OK button and return
    // true.
    if (buttons == Buttons::YesNo) {
        QPushButton *yes = box.addButton(QStringLiteral("是(&Y)"), QMessageBox::YesRole);
        QPushButton *no = box.addButton(QStringLiteral("否(&N)"), QMessageBox::NoRole);
        box.setDefaultButton(yes);
        // Escape or closing the box clicks No, so only an explicit Yes returns true.
        box.setEscapeButton(no);
        box.exec();
        return box.clickedButton() == yes;
    }
    QPushButton *ok = box.addButton(QStringLiteral("确定"), QMessageBox::AcceptRole);
    box.setDefaultButton(ok);
    // With one button, Escape and closing also count as OK, and the result is true whatever
    // happens.
    box.setEscapeButton(ok);
    box.exec();
    return true;
}

Prompter::Answer DialogPrompter::askOrCancel(const QString &text, const QString &caption)
{
    QMessageBox box(QMessageBox::Question, caption, text, QMessageBox::NoButton, dialogParent());
    QPushButton *yes = box.addButton(QStringLiteral("是(&Y)"), QMessageBox::YesRole);
    QPushButton *no = box.addButton(QStringLiteral("否(&N)"), QMessageBox::NoRole);
    QPushButton *cancel = box.addButton(QStringLiteral("取消"), QMessageBox::RejectRole);
    box.setDefaultButton(yes);
    // Escape or closing gives Cancel; any click that is neither Yes nor No also ends as Cancel.
    box.setEscapeButton(cancel);
    box.exec();
    if (box.clickedButton() == yes)
        return Answer::Yes;
    return box.clickedButton() == no ? Answer::No : Answer::Cancel;
}

std::optional<QString> DialogPrompter::openFileName(const QString &caption, const QString &filter,
                                                    const QString &start)
{
    const QString name = QFileDialog::getOpenFileName(dialogParent(), caption, start, filter);
    // An empty name means the user cancelled.
    if (name.isEmpty())
        return std::nullopt;
    return name;
}

QString Prompter::pictureFilter()
{
    QStringList patterns;
    // Each readable format becomes a pattern, e.g. "png" becomes "*.png", and the patterns are
    // joined with spaces.
    for (const QByteArray &suffix : QImageReader::supportedImageFormats())
        patterns.append(QStringLiteral("*.") + QString::fromLatin1(suffix));
    return QStringLiteral("图片文件 (%1);;所有文件 (*)").arg(patterns.join(QLatin1Char(' ')));
}

std::optional<QString> DialogPrompter::openPictureName(const QString &caption, const QString &start)
{
    PictureFileDialog dialog(dialogParent(), caption, start, pictureFilter());
    // A rejected dialog, or an accepted one with no selection, counts as cancelled.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

std::optional<QString> DialogPrompter::saveFileName(const QString &caption, const QString &filter,
                                                    const QString &start)
{
    const QString name = QFileDialog::getSaveFileName(dialogParent(), caption, start, filter);
    if (name.isEmpty())
        return std::nullopt;
    return name;
}

} // namespace vexa
