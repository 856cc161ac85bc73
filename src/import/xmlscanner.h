#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QLatin1StringView>
#include <QString>

#include <vector>

namespace vexa {

// A pull reader over XML held whole in memory as UTF-8, several times faster
// than QXmlStreamReader on the large parts of a workbook (the sheet, the
// shared strings). It reads the plain XML those parts are written in:
// elements (names with or without a declared prefix), attributes, text with
// the five predefined entities and character references, and an XML
// declaration. At anything else (comments, CDATA, a DOCTYPE, another
// encoding) and at every error it throws Unsupported, so the caller reads the
// part again with QXmlStreamReader, which decides on it and words the error.
class XmlScanner
{
public:
    struct Unsupported
    {
    };
    enum class Token { StartElement, EndElement, Characters, EndDocument };

    explicit XmlScanner(QByteArrayView xml);

    Token next();
    // The local name (without prefix) of the element just started or ended.
    QLatin1StringView name() const { return m_name; }
    bool isNamed(QLatin1StringView name) const { return same(m_name, name); }
    // The value of the current start element's attribute of that name (as
    // written, prefix and all, as QXmlStreamAttributes::value() finds it),
    // when it is plain ASCII without references or blanks, as cell
    // references, types and style numbers are; any other value throws
    // Unsupported. Empty when there is no such attribute.
    QLatin1StringView attribute(QLatin1StringView qualifiedName) const;
    bool hasAttribute(QLatin1StringView qualifiedName) const;
    // Appends the text just read (Characters), references resolved.
    void appendText(QString &out) const;

private:
    struct Attribute
    {
        QByteArrayView qualifiedName;
        QLatin1StringView localName;
        QByteArrayView value;
    };

    void readDeclaration();
    Attribute readAttribute();
    void readStartTag();
    void readEndTag();
    void close();
    QByteArrayView readName();
    bool atSpace() const
    {
        if (m_at >= m_xml.size())
            return false;
        const char c = m_xml[m_at];
        return c == ' ' || c == '\t' || c == '\n' || c == '\r';
    }
    void skipSpace()
    {
        while (atSpace())
            ++m_at;
    }
    // The local part of a qualified name; its prefix must be declared.
    QLatin1StringView localPart(QByteArrayView qualifiedName, bool isAttribute) const;
    const Attribute *find(QLatin1StringView qualifiedName) const;
    // Equal bytes; names are short, so a loop beats a call to memcmp.
    static bool same(QLatin1StringView a, QLatin1StringView b)
    {
        if (a.size() != b.size())
            return false;
        for (qsizetype i = 0; i < a.size(); ++i) {
            if (a[i] != b[i])
                return false;
        }
        return true;
    }

    QByteArrayView m_xml;
    qsizetype m_at = 0;
    QLatin1StringView m_name;
    QByteArrayView m_text;
    bool m_textSpecial = false; // m_text holds references or carriage returns
    bool m_textAscii = true;
    std::vector<Attribute> m_attributes;
    std::vector<QByteArrayView> m_open; // qualified names of the open elements
    std::vector<std::pair<QByteArrayView, size_t>> m_prefixes; // declared prefix, depth it was declared at
    bool m_rootDone = false;
    bool m_pendingEnd = false; // an empty-element tag was read: its end comes next
};

} // namespace vexa
