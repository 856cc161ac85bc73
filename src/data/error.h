#pragma once

#include <QString>
#include <stdexcept>

namespace vexa {

// A failure the user is told about in its own words: store, file and conversion
// errors are thrown as this and shown once, at the edge of the user's action.
class Error : public std::runtime_error
{
public:
    explicit Error(const QString &message)
        : std::runtime_error(message.toStdString()), m_message(message) {}

    const QString &message() const { return m_message; }

private:
    QString m_message;
};

} // namespace vexa
