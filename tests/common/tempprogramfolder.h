#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

namespace vexa {

// A fresh program folder for one test: VEXA_HOME points at it while the
// object lives, and the previous value comes back afterwards.
class TempProgramFolder
{
public:
    TempProgramFolder()
        : m_previous(qgetenv("VEXA_HOME")), m_hadPrevious(qEnvironmentVariableIsSet("VEXA_HOME"))
    {
        qputenv("VEXA_HOME", m_dir.path().toUtf8());
    }
    ~TempProgramFolder()
    {
        if (m_hadPrevious)
            qputenv("VEXA_HOME", m_previous);
        else
            qunsetenv("VEXA_HOME");
    }
    TempProgramFolder(const TempProgramFolder &) = delete;
    TempProgramFolder &operator=(const TempProgramFolder &) = delete;

    QString path() const { return m_dir.path(); }
    QString file(const QString &name) const { return m_dir.filePath(name); }

private:
    QTemporaryDir m_dir;
    QByteArray m_previous;
    bool m_hadPrevious;
};

} // namespace vexa
