#pragma once

namespace vexa {

class Dataset;

// Binds the five line reactions to a line dataset over table detail, so that
// every assignment of 数量, 单价, 金额, 税率 or 其它4 through it derives the
// dependent fields before the assignment returns:
// 其它4 -> 单价 -> 金额 -> 税额; 数量 -> 金额 -> 税额; 税率 -> 税额.
// The arithmetic is that of linevalues.h.
void attachLineReactions(Dataset &lines);

} // namespace vexa
