/*
 * Writes export data through QSaveFile, which replaces the target only when commit succeeds.
 */
#include "outputfile.h"

#include "error.h"

#include <QSaveFile>

namespace vexa {

void OutputFile::write(const QString &path, const QByteArray &data)
{
    write(path, [&data](QIODevice *device) { device->write(data); });
}

void OutputFile::write(const QString &path, const std::function<void(QIODevice *)> &writeTo)
{
    QSaveFile file(path);
    // A failure to open or to commit falls through to one error carrying QSaveFile's message.
    if (file.open(QIODevice::WriteOnly)) {
        writeTo(&file);
        if (file.commit())
            return;
    }
    throw Error(QStringLiteral("无法写入文件 %1：%2").arg(path, file.errorString()));
}

} // namespace vexa
