/*
 * Wraps QXmlStreamReader so that a failed read step or a bad attribute value throws vexa::Error
 * naming the file and the reader's current line. A caller creates it on a device and calls
 * readRoot. It then walks elements with nextChild, name and elementText, reads attributes through
 * has, text, number, flag and choice, and ends with finish. readFile opens a path and lends the
 * open QFile to a callback for the length of the call.
 */
#include "xmlfilereader.h"

#include "error.h"

#include <QFile>

namespace vexa {

XmlFileReader::XmlFileReader(QIODevice *device, const QString &fileName)
    : m_xml(device), m_fileName(fileName)
{
}

// The QFile lives on this stack frame, so read may use the device only until it returns.
void XmlFileReader::readFile(const QString &path, const QString &kindOfFile,
                             const std::function<void(QIODevice *)> &read)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("无法打开%1 %2：%3").arg(kindOfFile, path, file.errorString()));
    read(&file);
}

// The line reported is wherever the reader stands when the failure is raised.
void XmlFileReader::fail(const QString &problem) const
{
    throw Error(QStringLiteral("文件 %1 第 %2 行有误：%3")
                    .arg(m_fileName).arg(m_xml.lineNumber()).arg(problem));
}

void XmlFileReader::throwIfError() const
{
    if (m_xml.hasError())
        fail(m_xml.errorString());
}

// When no start element can be read, a parser error is thrown first with its own message; only a
// document without one is called the wrong kind of file. A missing or non-numeric version makes
// toInt fail. Example: version="2" with newestVersion 1 is refused with both numbers named.
int XmlFileReader::readRoot(const QString &rootName, const QString &kindOfFile, int newestVersion)
{
    if (!m_xml.readNextStartElement()) {
        throwIfError();
        fail(QStringLiteral("不是%1。").arg(kindOfFile));
    }
    if (m_xml.name() != rootName)
        fail(QStringLiteral("不是%1。").arg(kindOfFile));
    bool ok = false;
    const int version = m_xml.attributes().value(QLatin1String("version")).toInt(&ok);
    if (!ok || version < 1)
        fail(QStringLiteral("缺少有效的版本号。"));
    if (version > newestVersion)
        fail(QStringLiteral("版本 %1 不受支持（本程序只能读取到版本 %2），请使用更新的程序。")
                 .arg(version).arg(newestVersion));
    return version;
}

// Each step checks the reader's error state, so malformed XML throws here instead of showing up as
// a plain false.
bool XmlFileReader::nextChild()
{
    const bool found = m_xml.readNextStartElement();
    throwIfError();
    return found;
}

QString XmlFileReader::elementText()
{
    const QString text = m_xml.readElementText();
    throwIfError();
    return text;
}

// Reads every remaining token after the root has been handled, so damage past the last element
// read still throws.
void XmlFileReader::finish()
{
    while (!m_xml.atEnd())
        m_xml.readNext();
    throwIfError();
}

void XmlFileReader::failUnknownElement()
{
    fail(QStringLiteral("未知的元素 <%1>。").arg(m_xml.name()));
}

void XmlFileReader::failValue(const char *attribute, const QString &value) const
{
    fail(QStringLiteral("属性 %1 的值“%2”无效。").arg(QLatin1String(attribute), value));
}

bool XmlFileReader::has(const char *attribute) const
{
    return m_xml.attributes().hasAttribute(QLatin1String(attribute));
}

QString XmlFileReader::text(const char *attribute, const QString &fallback) const
{
    if (!has(attribute))
        return fallback;
    return m_xml.attributes().value(QLatin1String(attribute)).toString();
}

// Absent attributes give the fallback. A present value that does not convert, or converts to an
// infinite or NaN number, fails with the attribute and its text.
double XmlFileReader::number(const char *attribute, double fallback) const
{
    if (!has(attribute))
        return fallback;
    const QString value = text(attribute);
    bool ok = false;
    const double result = value.toDouble(&ok);
    if (!ok || !qIsFinite(result))
        failValue(attribute, value);
    return result;
}

// Only the exact lowercase words "true" and "false" are accepted; any other present value fails
// through choice.
bool XmlFileReader::flag(const char *attribute, bool fallback) const
{
    return choice(attribute, {{"true", true}, {"false", false}}, fallback);
}

} // namespace vexa
