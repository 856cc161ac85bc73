#pragma once

// The tokens XmlScanner and QXmlStreamReader give for one XML text, one line
// per element start and end and per stretch of text inside the root, so that
// the two can be compared: by the scanner's tests and its fuzz target.
#include "xmlscanner.h"

#include <QStringList>
#include <QXmlStreamReader>

#include <functional>

namespace vexa::xmltokens {

// The attributes the workbook reader asks for.
inline const QLatin1StringView kAttributes[] = {QLatin1StringView("r"), QLatin1StringView("t"), QLatin1StringView("s")};

// One line per element start and end and per stretch of text inside the
// root, adjacent text joined (readers may split it at references).
class Tokens
{
public:
    void start(const QString &name, const std::function<QString(QLatin1StringView)> &attribute)
    {
        QString line = QLatin1Char('<') + name;
        for (const QLatin1StringView a : kAttributes) {
            const QString value = attribute(a);
            if (!value.isNull())
                line += QLatin1Char(' ') + a + QLatin1Char('=') + value;
        }
        add(line + QLatin1Char('>'));
        ++m_depth;
    }
    void end(const QString &name)
    {
        --m_depth;
        add(QStringLiteral("</") + name + QLatin1Char('>'));
    }
    void text(const QString &text)
    {
        if (m_depth == 0)
            return;
        if (m_inText)
            m_lines.last() += text;
        else
            m_lines.append(text);
        m_inText = true;
    }
    QStringList lines() const { return m_lines; }

private:
    void add(const QString &line)
    {
        m_lines.append(line);
        m_inText = false;
    }
    QStringList m_lines;
    int m_depth = 0;
    bool m_inText = false;
};

// Throws XmlScanner::Unsupported where the scanner refuses.
inline QStringList scanned(const QByteArray &xml)
{
    XmlScanner scanner(xml);
    Tokens tokens;
    for (;;) {
        switch (scanner.next()) {
        case XmlScanner::Token::StartElement:
            tokens.start(QString(scanner.name()), [&](QLatin1StringView a) {
                return scanner.hasAttribute(a) ? QString(scanner.attribute(a)) : QString();
            });
            break;
        case XmlScanner::Token::EndElement:
            tokens.end(QString(scanner.name()));
            break;
        case XmlScanner::Token::Characters: {
            QString text;
            scanner.appendText(text);
            tokens.text(text);
            break;
        }
        case XmlScanner::Token::EndDocument:
            return tokens.lines();
        }
    }
}

// One line naming the error where QXmlStreamReader finds one.
inline QStringList streamed(const QByteArray &xml)
{
    QXmlStreamReader reader(xml);
    Tokens tokens;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement:
            tokens.start(reader.name().toString(), [&](QLatin1StringView a) {
                return reader.attributes().hasAttribute(a) ? reader.attributes().value(a).toString() : QString();
            });
            break;
        case QXmlStreamReader::EndElement:
            tokens.end(reader.name().toString());
            break;
        case QXmlStreamReader::Characters:
            tokens.text(reader.text().toString());
            break;
        default:
            break;
        }
    }
    return reader.hasError() ? QStringList{QStringLiteral("error: ") + reader.errorString()} : tokens.lines();
}


} // namespace vexa::xmltokens
