#pragma once

#include <QString>
#include <optional>

class QWidget;

namespace vexa {

// Every message box and file chooser of the program goes through the one
// installed Prompter, so tests can answer questions and see what was shown.
class Prompter
{
public:
    enum class Icon { None, Information, Warning, Error, Question };
    enum class Buttons { Ok, YesNo, YesNoCancel };
    enum class Answer { Yes, No, Cancel };

    virtual ~Prompter() = default;

    // Shows a modal message; returns true for OK or Yes.
    virtual bool message(const QString &text, const QString &caption, Icon icon,
                         Buttons buttons) = 0;
    // File choosers; std::nullopt when the user cancels.
    virtual std::optional<QString> openFileName(const QString &caption, const QString &filter,
                                                const QString &start) = 0;
    virtual std::optional<QString> saveFileName(const QString &caption, const QString &filter,
                                                const QString &start) = 0;

    // A picture chooser over every format the program can read; with the
    // dialogs it previews the picture under the cursor.
    virtual std::optional<QString> openPictureName(const QString &caption, const QString &start)
    {
        return openFileName(caption, pictureFilter(), start);
    }
    // "图片文件 (*.bmp *.jpg ...)": the formats Qt's image readers know.
    static QString pictureFilter();

    void inform(const QString &text, const QString &caption, Icon icon = Icon::None)
    {
        message(text, caption, icon, Buttons::Ok);
    }
    // A Yes/No question with the question icon; only Yes proceeds.
    bool ask(const QString &text, const QString &caption)
    {
        return message(text, caption, Icon::Question, Buttons::YesNo);
    }

    // A Yes/No/Cancel question with the question icon, for closing a window
    // that holds unsaved work: Cancel keeps the window open.
    virtual Answer askOrCancel(const QString &text, const QString &caption)
    {
        return message(text, caption, Icon::Question, Buttons::YesNoCancel) ? Answer::Yes : Answer::No;
    }

    static Prompter &instance();
    // Installs another prompter (tests); nullptr restores the one that shows dialogs.
    static void install(Prompter *prompter);
};

// The prompter that shows real Qt dialogs, with Chinese button texts.
class DialogPrompter : public Prompter
{
public:
    bool message(const QString &text, const QString &caption, Icon icon,
                 Buttons buttons) override;
    Answer askOrCancel(const QString &text, const QString &caption) override;
    std::optional<QString> openFileName(const QString &caption, const QString &filter,
                                        const QString &start) override;
    std::optional<QString> saveFileName(const QString &caption, const QString &filter,
                                        const QString &start) override;
    std::optional<QString> openPictureName(const QString &caption, const QString &start) override;
};

} // namespace vexa
