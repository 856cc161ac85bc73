#pragma once

#include "error.h"

namespace vexa {

// A sheet import that ended early. Its text is the three lines every failed
// import shows, joined by a carriage return alone as the program has always
// shown them, and a fourth line saying where and why (the sheet row, the
// column, the value and what was expected).
class ImportFailure : public Error
{
public:
    explicit ImportFailure(const QString &reason) : Error(kLines + QLatin1Char('\r') + reason), m_reason(reason) {}

    const QString &reason() const { return m_reason; }

    static inline const QString kLines = QStringLiteral("无效的数据文件,\r请检查EXCEL数据格式是否正确\r是否跟要求一致");

private:
    QString m_reason;
};

} // namespace vexa
