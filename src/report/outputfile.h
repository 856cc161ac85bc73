#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

class QIODevice;

namespace vexa {

// Writes an export in one go through a temporary file, so a failure never
// leaves a half-written or emptied file behind.
class OutputFile
{
public:
    // Throws vexa::Error naming the file when it cannot be written.
    static void write(const QString &path, const QByteArray &data);
    static void write(const QString &path, const std::function<void(QIODevice *)> &writeTo);
};

} // namespace vexa
