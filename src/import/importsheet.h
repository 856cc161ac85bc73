#pragma once

#include "importprofile.h"

#include <QVariant>

#include <functional>

namespace vexa {

class Database;

struct ImportResult
{
    int added = 0;
    int skipped = 0; // rows whose key the table already held
};

// ImportSheet: copies the rows of the worksheet named after the file into the
// profile's table. A row whose key the table already holds is skipped (so a
// key twice in the sheet is imported once); every other row is converted by
// the table column's type and appended. The whole import is one transaction,
// so a crash leaves all of it or none; when a row fails, the rows before it
// are kept, the failing row is not written, and ImportFailure says which row,
// column and value failed and why.
class ImportSheet
{
public:
    // Called as rows are done: done of total, at most about a hundred times.
    using Progress = std::function<void(int done, int total)>;

    ImportSheet(Database &database, const ImportProfile &profile);

    // The value of the profile's fixed column for every new row.
    void setFixedValue(const QVariant &value) { m_fixedValue = value; }
    void setProgress(Progress progress) { m_progress = std::move(progress); }

    // Throws ImportFailure; nothing else escapes.
    ImportResult run(const QString &fileName) const;

    static inline const QString kSuccess = QStringLiteral("导入操作成功！");

private:
    Database &m_database;
    const ImportProfile &m_profile;
    QVariant m_fixedValue;
    Progress m_progress;
};

} // namespace vexa
