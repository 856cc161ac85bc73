#pragma once

#include <QString>
#include <QXmlStreamReader>

#include <functional>
#include <initializer_list>
#include <utility>

class QIODevice;

namespace vexa {

// Reads one of our XML files and turns every problem into a vexa::Error that
// names the file and the line, so a damaged or foreign file is reported
// clearly instead of being half read.
class XmlFileReader
{
public:
    XmlFileReader(QIODevice *device, const QString &fileName);

    // Opens path for reading and hands it to read; throws vexa::Error naming
    // the file (as a kindOfFile) when it cannot be opened.
    static void readFile(const QString &path, const QString &kindOfFile,
                         const std::function<void(QIODevice *)> &read);

    // Reads the root element, checks its name, and returns its version;
    // a version newer than newestVersion is refused.
    int readRoot(const QString &rootName, const QString &kindOfFile, int newestVersion);
    // The next child element of the current one; false at its end.
    bool nextChild();
    QStringView name() const { return m_xml.name(); }
    QString elementText();
    // Reads to the end of the document, so trailing damage is caught too.
    void finish();
    [[noreturn]] void failUnknownElement();
    [[noreturn]] void fail(const QString &problem) const;

    bool has(const char *attribute) const;
    QString text(const char *attribute, const QString &fallback = {}) const;
    double number(const char *attribute, double fallback = 0) const;
    bool flag(const char *attribute, bool fallback) const;
    template<typename E>
    E choice(const char *attribute, std::initializer_list<std::pair<const char *, E>> names,
             E fallback) const
    {
        if (!has(attribute))
            return fallback;
        const QString value = text(attribute);
        for (const auto &[word, e] : names) {
            if (value == QLatin1String(word))
                return e;
        }
        failValue(attribute, value);
    }

private:
    [[noreturn]] void failValue(const char *attribute, const QString &value) const;
    void throwIfError() const;

    QXmlStreamReader m_xml;
    QString m_fileName;
};

} // namespace vexa
