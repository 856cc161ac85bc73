#pragma once

#include <QString>
#include <QVariant>

namespace vexa {

class Dataset;

// The login's password rules, and how passwords are kept in usertable.密码.
//
// A password is stored as a salted PBKDF2-SHA256 hash of its trimmed text,
// written "pbkdf2-sha256$ITERATIONS$SALT$HASH" (salt and hash in base64), so
// a copied database does not reveal passwords. A row that still holds plain
// text is matched by the plain rules. For the operator the rules are the
// same either way: blanks and control characters around the text do not
// count, letter case does, and a null password matches only an empty box.
class PasswordCheck
{
public:
    static constexpr int kIterations = 100000;

    // True when the typed text lets the user with this stored 密码 in.
    static bool matches(const QVariant &stored, const QString &typed);
    // The value to store for a password typed as plain text.
    static QString hashed(const QString &plain, int iterations = kIterations);
    static bool isHashed(const QString &stored);
    // Removes every leading and trailing character whose code is 32 or below.
    static QString trimmed(const QString &text);
    // Makes every post of the user dataset store a typed 密码 as its hash,
    // whichever window posts the row.
    static void hashOnPost(Dataset &users);
};

} // namespace vexa
