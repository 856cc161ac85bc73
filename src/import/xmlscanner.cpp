/*
 * A strict pull scanner over UTF-8 XML held in memory: next() moves a cursor through the bytes and
 * returns one token at a time, and the accessors describe the token just returned. Anything
 * outside a narrow subset throws XmlScanner::Unsupported. That covers comments, CDATA, a DOCTYPE,
 * processing instructions, non-UTF-8 declarations, undeclared prefixes, duplicate attributes and
 * malformed bytes. Names, attribute values and text are views into the input, so the input must
 * outlive them. Text and values are checked when scanned but decoded only when appendText() asks.
 * A stack of open qualified names and a list of prefix declarations, each tagged with its element
 * depth, are kept in step by readStartTag() and close().
 */
#include "xmlscanner.h"

#include <array>
#include <cstring>

namespace vexa {

namespace {

[[noreturn]] void unsupported()
{
    throw XmlScanner::Unsupported{};
}

// Caps one element's attributes, which also bounds the quadratic duplicate checks in
// readStartTag().
constexpr size_t kMaxAttributes = 64;

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// What each ASCII byte may be in a name: 1 its first character, 2 a later one.
constexpr std::array<uchar, 256> kNameChars = [] {
    // 'a' gets 3 (both bits), '5' gets 2, and every byte from 0x80 up gets 0, so non-ASCII names
    // throw.
    std::array<uchar, 256> chars{};
    for (int c = 0; c < 256; ++c) {
        const bool start = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
        chars[c] = start ? 3 : ((c >= '0' && c <= '9') || c == '-' || c == '.' || c == ':') ? 2 : 0;
    }
    return chars;
}();

bool isNameStart(char c)
{
    return kNameChars[uchar(c)] & 1;
}

bool isNameChar(char c)
{
    return kNameChars[uchar(c)] & 2;
}

bool isXmlChar(char32_t c)
{
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD)
        || (c >= 0x10000 && c <= 0x10FFFF);
}

// Checks that bytes are UTF-8 of characters XML allows, without "]]>" or
// '<' (which ends text before it gets here, and may not stand in a value);
// true when they hold a reference or a carriage return, which need more
// than decoding. ascii tells whether every byte is ASCII.
bool checkCharacters(QByteArrayView bytes, bool &ascii)
{
    bool special = false;
    ascii = true;
    const qsizetype n = bytes.size();
    for (qsizetype i = 0; i < n;) {
        // ASCII bytes pass singly; a lead byte from 0x80 up starts a multi-byte sequence decoded
        // below.
        const auto c = uchar(bytes[i]);
        if (c < 0x80) {
            if ((c < 0x20 && c != '\t' && c != '\n' && c != '\r') || c == '<')
                unsupported();
            if (c == '&' || c == '\r')
                special = true;
            else if (c == '>' && i >= 2 && bytes[i - 1] == ']' && bytes[i - 2] == ']')
                unsupported();
            ++i;
            continue;
        }
        ascii = false;
        int length = 0;
        char32_t code = 0;
        // C0 and C1 would only start overlong two-byte forms, and F5 and above would exceed
        // U+10FFFF, so those lead bytes fall to the else branch and throw.
        if (c >= 0xC2 && c <= 0xDF) {
            length = 2;
            code = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            length = 3;
            code = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            length = 4;
            code = c & 0x07;
        } else {
            unsupported();
        }
        if (i + length > n)
            unsupported();
        for (int k = 1; k < length; ++k) {
            const auto next = uchar(bytes[i + k]);
            if ((next & 0xC0) != 0x80)
                unsupported();
            // For example, C3 A9 gives 0x03 << 6 | 0x29 = 0xE9.
            code = (code << 6) | (next & 0x3F);
        }
        // Overlong three- and four-byte forms are rejected here; isXmlChar() also rejects
        // surrogates and U+FFFE and U+FFFF.
        if ((length == 3 && code < 0x800) || (length == 4 && code < 0x10000) || !isXmlChar(code))
            unsupported();
        i += length;
    }
    return special;
}

// Appends UTF-8 that checkCharacters() passed. A byte order mark inside the
// text is a character like any other (QString::fromUtf8 would drop one that
// starts the bytes).
void appendUtf8(QString &out, QByteArrayView bytes)
{
    while (bytes.startsWith("\xEF\xBB\xBF")) {
        out.append(QChar(0xFEFF));
        bytes = bytes.sliced(3);
    }
    out.append(QString::fromUtf8(bytes));
}

// The character a reference (the text between '&' and ';') stands for.
char32_t referenced(QByteArrayView name)
{
    if (name == "lt")
        return '<';
    if (name == "gt")
        return '>';
    if (name == "amp")
        return '&';
    if (name == "quot")
        return '"';
    if (name == "apos")
        return '\'';
    // Nine characters bound the digits to eight decimal or seven hex, so the accumulation below
    // cannot overflow char32_t. Only a lowercase 'x' marks hex; "#X41" throws on the 'X'.
    if (name.size() < 2 || name.size() > 9 || name[0] != '#')
        unsupported();
    const bool hex = name[1] == 'x';
    const QByteArrayView digits = name.sliced(hex ? 2 : 1);
    if (digits.isEmpty())
        unsupported();
    char32_t code = 0;
    for (const char c : digits) {
        int digit = -1;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (hex && c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (hex && c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        if (digit < 0)
            unsupported();
        // "#x41" gives 4 * 16 + 1 = 0x41, 'A'; "#65" gives the same code.
        code = code * (hex ? 16 : 10) + char32_t(digit);
    }
    if (!isXmlChar(code))
        unsupported();
    return code;
}

// Resolves references and line ends (CR LF and a lone CR read as LF) in
// text that checkCharacters() passed; appends the result to out when given.
void resolve(QByteArrayView text, QString *out)
{
    qsizetype runStart = 0;
    const auto flush = [&](qsizetype end) {
        if (out && end > runStart)
            appendUtf8(*out, text.sliced(runStart, end - runStart));
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            flush(i);
            if (out)
                out->append(QLatin1Char('\n'));
            // A CR LF pair yields one LF, and the LF is skipped by moving i past it.
            if (i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            runStart = i + 1;
        } else if (text[i] == '&') {
            flush(i);
            const auto *semicolon = static_cast<const char *>(std::memchr(text.data() + i, ';', size_t(text.size() - i)));
            if (!semicolon)
                unsupported();
            const qsizetype end = semicolon - text.data();
            const char32_t code = referenced(text.sliced(i + 1, end - i - 1));
            if (out) {
                const char32_t ucs4[] = {code};
                out->append(QString::fromUcs4(ucs4, 1));
            }
            // The loop's ++i then resumes just after the ';'.
            i = end;
            runStart = end + 1;
        }
    }
    flush(text.size());
}

} // namespace

XmlScanner::XmlScanner(QByteArrayView xml) : m_xml(xml)
{
    // A leading byte order mark is skipped before the declaration test.
    if (m_xml.startsWith("\xEF\xBB\xBF"))
        m_at = 3;
    // Requiring white space after "<?xml" keeps a name such as "<?xml-stylesheet" out; next() then
    // throws on it, since '?' cannot start a name.
    if (m_xml.sliced(m_at).startsWith("<?xml") && m_at + 5 < m_xml.size() && isSpace(m_xml[m_at + 5]))
        readDeclaration();
}

QByteArrayView XmlScanner::readName()
{
    const qsizetype start = m_at;
    if (m_at >= m_xml.size() || !isNameStart(m_xml[m_at]))
        unsupported();
    while (m_at < m_xml.size() && isNameChar(m_xml[m_at]))
        ++m_at;
    return m_xml.sliced(start, m_at - start);
}

void XmlScanner::readDeclaration()
{
    // <?xml version="1.0" encoding="UTF-8" standalone="yes"?>; only UTF-8 is taken.
    m_at += 5;
    bool hasVersion = false;
    for (;;) {
        skipSpace();
        // Attributes may come in any order. A second version falls through to the else branch and
        // throws, because hasVersion is already set.
        if (m_xml.sliced(m_at).startsWith("?>")) {
            m_at += 2;
            break;
        }
        const Attribute a = readAttribute();
        if (a.qualifiedName == "version" && a.value == "1.0" && !hasVersion)
            hasVersion = true;
        else if (!(a.qualifiedName == "encoding" && qstrnicmp(a.value.data(), a.value.size(), "utf-8", 5) == 0)
                 && !(a.qualifiedName == "standalone" && (a.value == "yes" || a.value == "no")))
            unsupported();
    }
    if (!hasVersion)
        unsupported();
}

XmlScanner::Attribute XmlScanner::readAttribute()
{
    const QByteArrayView name = readName();
    skipSpace();
    if (m_at >= m_xml.size() || m_xml[m_at] != '=')
        unsupported();
    ++m_at;
    skipSpace();
    if (m_at >= m_xml.size() || (m_xml[m_at] != '"' && m_xml[m_at] != '\''))
        unsupported();
    const char quote = m_xml[m_at++];
    const auto *end = static_cast<const char *>(std::memchr(m_xml.data() + m_at, quote, size_t(m_xml.size() - m_at)));
    if (!end)
        unsupported();
    // The value stays raw; references are only checked here. localName is filled later by
    // readStartTag().
    const QByteArrayView value = m_xml.sliced(m_at, end - m_xml.data() - m_at);
    m_at = end - m_xml.data() + 1;
    bool ascii = true;
    if (checkCharacters(value, ascii))
        resolve(value, nullptr);
    return {name, {}, value};
}

void XmlScanner::readStartTag()
{
    ++m_at;
    const QByteArrayView qualifiedName = readName();
    m_attributes.clear();
    // This is the depth the element will have once pushed. Prefixes it declares are tagged with it
    // so close() can drop them when this element ends.
    const size_t depth = m_open.size() + 1;
    for (;;) {
        // Whether white space precedes the next attribute; "<a x='1'y='2'>" throws because y
        // follows the quote directly.
        const bool spaced = atSpace();
        skipSpace();
        if (m_at >= m_xml.size())
            unsupported();
        if (m_xml[m_at] == '>') {
            ++m_at;
            break;
        }
        if (m_xml.sliced(m_at).startsWith("/>")) {
            m_at += 2;
            // A self-closing tag leaves m_pendingEnd set, so the next call to next() reports its
            // end without reading more input.
            m_pendingEnd = true;
            break;
        }
        // Attributes are checked against each other: a crafted element with
        // thousands of them is left to the careful reader.
        if (!spaced || m_attributes.size() >= kMaxAttributes)
            unsupported();
        const Attribute a = readAttribute();
        for (const Attribute &earlier : m_attributes) {
            if (earlier.qualifiedName == a.qualifiedName)
                unsupported();
        }
        const bool declaresPrefix = a.qualifiedName.startsWith("xmlns:");
        if (declaresPrefix || a.qualifiedName == "xmlns") {
            // The reserved prefixes and namespaces, and values with references, are left to the careful reader.
            const QByteArrayView prefix = declaresPrefix ? a.qualifiedName.sliced(6) : QByteArrayView();
            // Unprefixed "xmlns" declarations are checked but not recorded, because localPart()
            // resolves only prefixes.
            if ((declaresPrefix && (prefix.isEmpty() || a.value.isEmpty())) || prefix == "xml" || prefix == "xmlns"
                || a.value.contains('&') || a.value == "http://www.w3.org/XML/1998/namespace"
                || a.value == "http://www.w3.org/2000/xmlns/")
                unsupported();
            if (declaresPrefix)
                m_prefixes.emplace_back(prefix, depth);
        }
        m_attributes.push_back(a);
    }
    // Prefixes are checked once the element's own declarations are known.
    m_open.push_back(qualifiedName);
    // The element's name is resolved only now, so "<p:a xmlns:p='u'>" finds p among its own
    // declarations.
    m_name = localPart(qualifiedName, false);
    for (size_t i = 0; i < m_attributes.size(); ++i) {
        Attribute &a = m_attributes[i];
        a.localName = localPart(a.qualifiedName, true);
        if (a.localName.size() == a.qualifiedName.size())
            continue; // no prefix
        // Two prefixed attributes of one local name may be one attribute twice.
        for (size_t j = 0; j < i; ++j) {
            const Attribute &b = m_attributes[j];
            // Namespace URIs are not compared, so any two prefixed attributes sharing a local name
            // throw, even with different prefixes. An unprefixed one may share a local name with a
            // prefixed one.
            if (a.localName == b.localName && b.localName.size() != b.qualifiedName.size())
                unsupported();
        }
    }
}

void XmlScanner::readEndTag()
{
    m_at += 2;
    const QByteArrayView qualifiedName = readName();
    skipSpace();
    if (m_at >= m_xml.size() || m_xml[m_at] != '>' || m_open.empty()
        || !same(QLatin1StringView(m_open.back().data(), m_open.back().size()),
                 QLatin1StringView(qualifiedName.data(), qualifiedName.size())))
        unsupported();
    ++m_at;
    m_name = localPart(qualifiedName, false);
}

void XmlScanner::close()
{
    m_open.pop_back();
    // For example, with a root declaring x and its child declaring y, closing the child leaves one
    // element open and pops y (depth 2 > 1) but keeps x.
    while (!m_prefixes.empty() && m_prefixes.back().second > m_open.size())
        m_prefixes.pop_back();
    // Once the root closes, next() throws on any further element and accepts the end of input.
    m_rootDone = m_open.empty();
}

QLatin1StringView XmlScanner::localPart(QByteArrayView qualifiedName, bool isAttribute) const
{
    // Names are short: a loop finds the colon sooner than a call would.
    qsizetype colon = 0;
    while (colon < qualifiedName.size() && qualifiedName[colon] != ':')
        ++colon;
    if (colon == qualifiedName.size())
        return QLatin1StringView(qualifiedName.data(), qualifiedName.size());
    const QByteArrayView prefix = qualifiedName.first(colon);
    const QByteArrayView local = qualifiedName.sliced(colon + 1);
    if (prefix.isEmpty() || local.isEmpty() || local.contains(':'))
        unsupported();
    // "xml" is always bound; "xmlns" is a valid prefix only on attributes.
    bool declared = prefix == "xml" || (isAttribute && prefix == "xmlns");
    for (const auto &[declaredPrefix, depth] : m_prefixes)
        declared = declared || declaredPrefix == prefix;
    if (!declared)
        unsupported();
    return QLatin1StringView(local.data(), local.size());
}

XmlScanner::Token XmlScanner::next()
{
    if (m_pendingEnd) {
        m_pendingEnd = false;
        close();
        return Token::EndElement;
    }
    if (m_at >= m_xml.size()) {
        if (!m_rootDone)
            unsupported(); // no root, or one left open
        return Token::EndDocument;
    }
    if (m_xml[m_at] != '<') {
        const auto *lt = static_cast<const char *>(std::memchr(m_xml.data() + m_at, '<', size_t(m_xml.size() - m_at)));
        const qsizetype end = lt ? lt - m_xml.data() : m_xml.size();
        m_text = m_xml.sliced(m_at, end - m_at);
        m_at = end;
        // Text outside the root must be white space. The recursive call then reads the tag or end
        // that follows, so it nests at most one level.
        if (m_open.empty()) {
            // Outside the root only white space may stand.
            for (const char c : m_text) {
                if (!isSpace(c))
                    unsupported();
            }
            return next();
        }
        // The flags are saved for appendText(), so the text is scanned once here and decoded only
        // on request.
        m_textSpecial = checkCharacters(m_text, m_textAscii);
        if (m_textSpecial)
            resolve(m_text, nullptr);
        return Token::Characters;
    }
    // A '<' as the last byte cannot start any tag.
    if (m_at + 1 >= m_xml.size())
        unsupported();
    if (m_xml[m_at + 1] == '/') {
        readEndTag();
        close();
        return Token::EndElement;
    }
    // Comments, CDATA, a DOCTYPE, processing instructions and a second root are left to the careful reader.
    if (!isNameStart(m_xml[m_at + 1]) || m_rootDone)
        unsupported();
    readStartTag();
    return Token::StartElement;
}

const XmlScanner::Attribute *XmlScanner::find(QLatin1StringView qualifiedName) const
{
    // This is a linear search of the current start tag's attributes. The pointer stays valid until
    // the next start tag clears m_attributes.
    for (const Attribute &a : m_attributes) {
        if (same(QLatin1StringView(a.qualifiedName.data(), a.qualifiedName.size()), qualifiedName))
            return &a;
    }
    return nullptr;
}

bool XmlScanner::hasAttribute(QLatin1StringView qualifiedName) const
{
    return find(qualifiedName) != nullptr;
}

QLatin1StringView XmlScanner::attribute(QLatin1StringView qualifiedName) const
{
    const Attribute *a = find(qualifiedName);
    if (!a)
        return {};
    // Only values of printable ASCII without spaces or references are returned raw. Anything else
    // throws, since it would need decoding this view cannot hold.
    for (const char c : a->value) {
        if (uchar(c) <= ' ' || uchar(c) >= 0x7f || c == '&')
            unsupported();
    }
    return QLatin1StringView(a->value.data(), a->value.size());
}

void XmlScanner::appendText(QString &out) const
{
    // Text with references or CRs goes through resolve(). Pure ASCII is widened byte by byte, and
    // other UTF-8 is decoded with appendUtf8().
    if (m_textSpecial) {
        resolve(m_text, &out);
    } else if (m_textAscii) {
        // Widened in place, into room out may have from earlier use.
        const qsizetype size = out.size();
        out.resize(size + m_text.size());
        QChar *to = out.data() + size;
        for (const char c : m_text)
            *to++ = QLatin1Char(c);
    } else {
        appendUtf8(out, m_text);
    }
}

} // namespace vexa
