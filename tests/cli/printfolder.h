/*
 * Builds a throwaway program folder for print tests: every .fr3 and .prt template from
 * VEXA_RESOURCES is copied in, plus a database of two invoices, each with one line of amount 3 and
 * tax 0.51. The constructor does all the work. path() and file() then hand the folder to callers,
 * who must pass it to the command themselves.
 */
#pragma once

#include "shareddatasets.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace vexa::tests {

// A program folder for vexa-cli print: the shipped templates and a
// database with two invoices (cid 1 and 2, numbers 00000001 and 00000002).
class PrintFolder
{
public:
    PrintFolder()
    {
        const QDir shipped(qEnvironmentVariable("VEXA_RESOURCES"));
        for (const QString &name : shipped.entryList({QStringLiteral("*.fr3"), QStringLiteral("*.prt")}))
            QFile::copy(shipped.filePath(name), m_dir.filePath(name));
        const QByteArray previous = qgetenv("VEXA_HOME");
        // VEXA_HOME points at the new folder only while the datasets below open and fill the
        // database; afterwards it gets its old value back.
        qputenv("VEXA_HOME", m_dir.path().toUtf8());
        {
            // The inner scope destroys the datasets before VEXA_HOME is restored.
            SharedDatasets data;
            data.openDatabase();
            data.titleqry.open();
            data.detailqry.open();
            for (int n = 1; n <= 2; ++n) {
                data.titleqry.append();
                data.titleqry.setValue(QStringLiteral("发票号码"), QStringLiteral("0000000%1").arg(n));
                data.titleqry.setValue(QStringLiteral("开票日期"), QDate(2024, n, 15));
                data.titleqry.setValue(QStringLiteral("购货单位名称"), QStringLiteral("甲公司%1").arg(n));
                data.titleqry.setValue(QStringLiteral("小写金额"), QStringLiteral("3.51"));
                data.titleqry.post();
                data.detailqry.append();
                data.detailqry.setValue(QStringLiteral("货物应税名称"), QStringLiteral("螺丝"));
                data.detailqry.setValue(QStringLiteral("金额"), QStringLiteral("3"));
                data.detailqry.setValue(QStringLiteral("税额"), QStringLiteral("0.51"));
                data.detailqry.post();
            }
        }
        qputenv("VEXA_HOME", previous);
    }

    QString path() const { return m_dir.path(); }
    QString file(const QString &name) const { return m_dir.filePath(name); }

private:
    QTemporaryDir m_dir;
};

} // namespace vexa::tests
