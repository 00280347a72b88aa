#include "platform/inifile.h"

namespace {

// A section or value name. A "/" inside one is written as %2F: written as
// "\\", QSettings' own form, it would take the "=" after a name that ends in
// it as part of the name.
void appendEscapedName(const QString& name, QByteArray& out)
{
    static const char kHex[] = "0123456789ABCDEF";
    for (const QChar qc : name) {
        const char16_t ch = qc.unicode();
        if ((ch >= u'a' && ch <= u'z') || (ch >= u'A' && ch <= u'Z') || (ch >= u'0' && ch <= u'9')
            || ch == u'_' || ch == u'-' || ch == u'.') {
            out += char(ch);
        } else if (ch <= 0xFF) {
            out += '%';
            out += kHex[ch / 16];
            out += kHex[ch % 16];
        } else {
            out += "%U";
            for (int shift = 12; shift >= 0; shift -= 4)
                out += kHex[(ch >> shift) & 0xF];
        }
    }
}

bool isHexDigit(char16_t ch)
{
    return (ch >= u'0' && ch <= u'9') || (ch >= u'a' && ch <= u'f') || (ch >= u'A' && ch <= u'F');
}

// The escape of a character that has a letter of its own ("\n" ...); none
// for any other.
const char* letterEscape(char16_t ch)
{
    switch (ch) {
    case u'\a': return "\\a";
    case u'\b': return "\\b";
    case u'\f': return "\\f";
    case u'\n': return "\\n";
    case u'\r': return "\\r";
    case u'\t': return "\\t";
    case u'\v': return "\\v";
    case u'"': return "\\\"";
    case u'\\': return "\\\\";
    default: return nullptr;
    }
}

// A value as one text. A hexadecimal escape takes every hexadecimal digit
// after it, so a digit that follows one is escaped as well.
void appendEscapedValue(const QString& text, QByteArray& out)
{
    const qsizetype start = out.size();
    bool needsQuotes = false;
    bool escapeNextDigit = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t ch = text[i].unicode();
        if (ch == u';' || ch == u',' || ch == u'=')
            needsQuotes = true;
        if (escapeNextDigit && isHexDigit(ch)) {
            out += "\\x" + QByteArray::number(ch, 16);
            continue;
        }
        escapeNextDigit = false;
        if (const char* escape = letterEscape(ch)) {
            out += escape;
        } else if (ch < 0x20 || ch == 0x7F || QChar::isSurrogate(ch)) {
            const bool pair = QChar::isHighSurrogate(ch) && i + 1 < text.size()
                              && text[i + 1].isLowSurrogate();
            if (pair) {
                out += QStringView(text).sliced(i, 2).toUtf8();
                ++i;
            } else {
                out += "\\x" + QByteArray::number(ch, 16);
                escapeNextDigit = true;
            }
        } else if (ch < 0x80) {
            out += char(ch);
        } else {
            out += QStringView(text).sliced(i, 1).toUtf8();
        }
    }
    if (needsQuotes
        || (out.size() > start && (out.at(start) == ' ' || out.at(out.size() - 1) == ' '))) {
        out.insert(start, '"');
        out += '"';
    }
}

// The section of a full name (empty for none) and the name within it.
std::pair<QString, QString> splitName(const QString& fullName)
{
    const qsizetype slash = fullName.indexOf(u'/');
    if (slash < 0)
        return {QString(), fullName};
    return {fullName.left(slash), fullName.mid(slash + 1)};
}

// The heading of a section. Values without one stand under [General], so a
// section that is itself called "General" is written "%General".
void appendSectionHeading(const QString& section, QByteArray& out)
{
    out += '[';
    if (section.isEmpty())
        out += "General";
    else if (section.compare(QStringLiteral("General"), Qt::CaseInsensitive) == 0)
        out += '%' + section.toLatin1();
    else
        appendEscapedName(section, out);
    out += "]\n";
}

// A text, with a leading "@" doubled: QSettings reads "@..." as a typed value.
void appendText(const QString& text, QByteArray& out)
{
    if (text.startsWith(u'@'))
        out += '@';
    appendEscapedValue(text, out);
}

void appendValue(const QVariant& value, QByteArray& out)
{
    const bool list = value.typeId() == QMetaType::QStringList
                      || value.typeId() == QMetaType::QVariantList;
    if (!list)
        return appendText(value.toString(), out);
    const QStringList items = value.toStringList();
    if (items.isEmpty())
        out += "@Invalid()";
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (i > 0)
            out += ", ";
        appendText(items[i], out);
    }
}

}  // namespace

QByteArray IniFileBytes(const QMap<QString, QVariant>& values)
{
    QMap<QString, QMap<QString, QVariant>> sections;
    for (auto it = values.begin(); it != values.end(); ++it) {
        const auto [section, name] = splitName(it.key());
        sections[section][name] = it.value();
    }
    QByteArray out;
    for (auto section = sections.begin(); section != sections.end(); ++section) {
        if (!out.isEmpty())
            out += '\n';
        appendSectionHeading(section.key(), out);
        for (auto value = section->begin(); value != section->end(); ++value) {
            appendEscapedName(value.key(), out);
            out += '=';
            appendValue(value.value(), out);
            out += '\n';
        }
    }
    return out;
}
