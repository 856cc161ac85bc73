#pragma once

#include "prompter.h"

#include <QList>
#include <QQueue>
#include <QString>

namespace vexa {

// A Prompter for tests: records every message and answers questions and file
// choosers from queues filled by the test (an empty queue answers No / cancel).
// Installs itself on construction and restores the dialog prompter when destroyed.
class ScriptedPrompter : public Prompter
{
public:
    struct Shown
    {
        QString text;
        QString caption;
        Icon icon;
        Buttons buttons;
    };

    ScriptedPrompter() { Prompter::install(this); }
    ~ScriptedPrompter() override { Prompter::install(nullptr); }

    bool message(const QString &text, const QString &caption, Icon icon,
                 Buttons buttons) override
    {
        shown.append({text, caption, icon, buttons});
        if (buttons == Buttons::Ok)
            return true;
        return !answers.isEmpty() && answers.dequeue();
    }
    // Answered from threeWay when it holds an answer, else from answers.
    Answer askOrCancel(const QString &text, const QString &caption) override
    {
        if (threeWay.isEmpty())
            return Prompter::askOrCancel(text, caption);
        shown.append({text, caption, Icon::Question, Buttons::YesNoCancel});
        return threeWay.dequeue();
    }
    std::optional<QString> openFileName(const QString &caption, const QString &, const QString &) override
    {
        return nextFile(caption);
    }
    std::optional<QString> saveFileName(const QString &caption, const QString &, const QString &) override
    {
        return nextFile(caption);
    }

    QList<Shown> shown;           // every message, in order
    QQueue<bool> answers;         // answers to Yes/No questions
    QQueue<Answer> threeWay;      // answers to Yes/No/Cancel questions
    QQueue<QString> files;        // answers to file choosers; an empty string cancels
    QStringList chooserCaptions;  // captions of the file choosers shown

private:
    std::optional<QString> nextFile(const QString &caption)
    {
        chooserCaptions.append(caption);
        if (files.isEmpty())
            return std::nullopt;
        const QString f = files.dequeue();
        if (f.isEmpty())
            return std::nullopt;
        return f;
    }
};

} // namespace vexa
