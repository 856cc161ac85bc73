#pragma once

#include <QStringList>
#include <QVariant>

namespace vexa {

// The four kinds of cipher area an invoice form has, in the order the header
// panel lists them; the text is what 位数 stores. Only "二维码" uses pictures.
const QStringList &cipherKinds();
inline constexpr int kPictureCipherKind = 3;
// The index of a stored 位数; -1 for an empty or unknown text.
int cipherKindIndex(const QVariant &stored);

} // namespace vexa
