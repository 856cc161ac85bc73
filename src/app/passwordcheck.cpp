/*
 * Implements the password rules. hashed derives a PBKDF2-SHA256 key from the trimmed text with a
 * random 16-byte salt, then joins scheme, iteration count, salt and key with '$'. matches splits
 * such a value apart and compares a fresh derivation against it, or compares trimmed plain text
 * for rows not yet hashed. hashOnPost hooks the user dataset so that a plain password is replaced
 * by its hash just before each post.
 */
#include "passwordcheck.h"

#include "dataset.h"

#include <QCryptographicHash>
#include <QPasswordDigestor>
#include <QRandomGenerator>

namespace vexa {

namespace {

const QString kScheme = QStringLiteral("pbkdf2-sha256");
// 32 bytes, the size of one SHA-256 output.
constexpr int kKeyLength = 32;

QByteArray derive(const QString &plain, const QByteArray &salt, int iterations)
{
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, plain.toUtf8(), salt, iterations, kKeyLength);
}

// Compares without stopping at the first difference.
bool sameBytes(const QByteArray &a, const QByteArray &b)
{
    if (a.size() != b.size())
        return false;
    unsigned char difference = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        difference |= static_cast<unsigned char>(a[i] ^ b[i]);
    return difference == 0;
}

} // namespace

QString PasswordCheck::trimmed(const QString &text)
{
    qsizetype first = 0, last = text.size();
    // Both ends stop at the first character above 32; for all-blank text first meets last and the
    // result is empty, e.g. " ab\t" gives "ab".
    while (first < last && text[first].unicode() <= 32)
        ++first;
    while (last > first && text[last - 1].unicode() <= 32)
        --last;
    return text.mid(first, last - first);
}

bool PasswordCheck::isHashed(const QString &stored)
{
    // Exactly three '$' means exactly four parts, which matches() then indexes 1 to 3 without
    // further checks.
    return stored.startsWith(kScheme + QLatin1Char('$')) && stored.count(QLatin1Char('$')) == 3;
}

QString PasswordCheck::hashed(const QString &plain, int iterations)
{
    QByteArray salt(16, Qt::Uninitialized);
    // Writes 16 / 4 = 4 random 32-bit words, which fill all 16 salt bytes.
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(salt.data()), salt.size() / 4);
    const QByteArray key = derive(trimmed(plain), salt, iterations);
    return QStringLiteral("%1$%2$%3$%4").arg(kScheme).arg(iterations)
        .arg(QString::fromLatin1(salt.toBase64()), QString::fromLatin1(key.toBase64()));
}

bool PasswordCheck::matches(const QVariant &stored, const QString &typed)
{
    // No password at all: only an untouched, empty box lets the user in.
    if (stored.isNull())
        return typed.isEmpty();
    const QString value = stored.toString();
    if (!isHashed(value))
        return trimmed(value) == trimmed(typed);
    const QStringList parts = value.split(QLatin1Char('$'));
    bool ok = false;
    const int iterations = parts[1].toInt(&ok);
    // A malformed or non-positive count rejects the password rather than deriving with it.
    if (!ok || iterations <= 0)
        return false;
    const QByteArray salt = QByteArray::fromBase64(parts[2].toLatin1());
    const QByteArray key = QByteArray::fromBase64(parts[3].toLatin1());
    return sameBytes(derive(trimmed(typed), salt, iterations), key);
}

void PasswordCheck::hashOnPost(Dataset &users)
{
    users.onBeforePost([&users] {
        const QString field = QStringLiteral("密码");
        const QVariant password = users.value(field);
        // A null password stays null, and a value already hashed is not hashed again, so posting a
        // row twice keeps the same stored value.
        if (!password.isNull() && !isHashed(password.toString()))
            users.setValue(field, hashed(password.toString()));
    });
}

} // namespace vexa
