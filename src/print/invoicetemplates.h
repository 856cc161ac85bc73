#pragma once

#include "report.h"

#include <QList>
#include <QString>

#include <optional>

namespace vexa {

// The four invoice templates the program ships, made from the reference
// layout: two for pre-printed stationery (the form picture held hidden) and
// two for plain A4 (the form picture shown behind the values), each for
// cipher lines of 108/112 positions or of 84.
class InvoiceTemplates
{
public:
    enum class Kind { Stationery108, A4_108, Stationery84, A4_84 };

    static const QList<Kind> &all();
    // The file name the print commands look the template up by.
    static QString fileName(Kind kind);
    // The kind whose file name the path ends in (letter case ignored), if any.
    static std::optional<Kind> kindOf(const QString &path);
    static Report build(Kind kind);
    // Writes all four into folder; throws vexa::Error when one cannot be written.
    static void writeAll(const QString &folder);
    // Writes the shipped template at path again; throws vexa::Error when the
    // path does not end in a shipped template's name or cannot be written.
    static void restore(const QString &path);

    // Cipher characters each line must hold: 28 for 108/112 positions, 21 for 84.
    static int cipherCharacters(Kind kind);
};

} // namespace vexa
