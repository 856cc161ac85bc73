/*
 * Keeps the cipher kind texts in one static list whose order gives each kind its index.
 */
#include "cipherkind.h"

namespace vexa {

const QStringList &cipherKinds()
{
    static const QStringList kinds{QStringLiteral("84位"), QStringLiteral("108位"), QStringLiteral("112位"),
                                   QStringLiteral("二维码")};
    return kinds;
}

int cipherKindIndex(const QVariant &stored)
{
    // A null value gives -1 at once, and indexOf gives -1 for an unknown text.
    return stored.isNull() ? -1 : int(cipherKinds().indexOf(stored.toString()));
}

} // namespace vexa
