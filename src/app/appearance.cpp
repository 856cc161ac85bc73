/*
 * Sets the program's look once at start. applyAppearance installs the Fusion style, the palette
 * built by programPalette, the report font substitutions, a 13-pixel default font and Qt's own
 * Chinese translations. All of it is set on the QApplication, so every window created afterwards
 * takes it up without setting anything itself.
 */
#include "appearance.h"

#include "reportfonts.h"

#include <QApplication>
#include <QFont>
#include <QLibraryInfo>
#include <QLocale>
#include <QPalette>
#include <QStyleFactory>
#include <QTranslator>

namespace vexa {

namespace {

QPalette programPalette()
{
    // Starts from a default palette, so any role not set here keeps Qt's colour. The three
    // Disabled entries change only the disabled colour group.
    QPalette p;
    p.setColor(QPalette::Window, QColor(0xEC, 0xEF, 0xF3));
    p.setColor(QPalette::WindowText, QColor(0x1F, 0x23, 0x28));
    p.setColor(QPalette::Base, Qt::white);
    p.setColor(QPalette::AlternateBase, QColor(0xF2, 0xF6, 0xFB));
    p.setColor(QPalette::Text, QColor(0x1F, 0x23, 0x28));
    p.setColor(QPalette::Button, QColor(0xE4, 0xE8, 0xEE));
    p.setColor(QPalette::ButtonText, QColor(0x1F, 0x23, 0x28));
    p.setColor(QPalette::Highlight, QColor(0x2F, 0x6F, 0xB3));
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::ToolTipBase, QColor(0xFF, 0xFB, 0xE6));
    p.setColor(QPalette::ToolTipText, QColor(0x1F, 0x23, 0x28));
    p.setColor(QPalette::Disabled, QPalette::Text, QColor(0x8A, 0x90, 0x98));
    p.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(0x8A, 0x90, 0x98));
    p.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0x8A, 0x90, 0x98));
    return p;
}

} // namespace

void applyAppearance(QApplication &app)
{
    app.setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    app.setPalette(programPalette());

    // The layouts name Windows fonts (宋体, 新宋体, ...): map them to installed ones.
    ReportFonts::installSubstitutions();

    QFont font(QStringLiteral("Noto Sans CJK SC"));
    font.setPixelSize(13);
    app.setFont(font);

    // The translator is parented to the application so it lives as long as the application does.
    // When loading fails it is never installed, and Qt's dialogs keep their default language.
    auto *translator = new QTranslator(&app);
    if (translator->load(QLocale(QLocale::Chinese, QLocale::China), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        app.installTranslator(translator);
}

} // namespace vexa
