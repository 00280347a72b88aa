#include "platform/inifile.h"

#include <cstring>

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

// How many characters from the start of `text` are written as they are:
// printable ASCII other than the quote, the backslash and the characters
// that ask for quotes.
qsizetype plainRunLength(QStringView text)
{
    qsizetype n = 0;
    for (const QChar c : text) {
        const char16_t ch = c.unicode();
        if (ch < 0x20 || ch >= 0x7F || ch == u'"' || ch == u'\\' || ch == u';' || ch == u','
            || ch == u'=')
            break;
        ++n;
    }
    return n;
}

// Appends a run that plainRunLength admitted, all at once: a long value is
// written at the speed of a copy.
void appendPlainRun(QStringView run, QByteArray& out)
{
    const qsizetype start = out.size();
    out.resize(start + run.size());
    char* to = out.data() + start;
    for (const QChar c : run)
        *to++ = char(c.unicode());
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
        if (const qsizetype plain = plainRunLength(QStringView(text).sliced(i)); plain > 0) {
            appendPlainRun(QStringView(text).sliced(i, plain), out);
            i += plain - 1;
        } else if (const char* escape = letterEscape(ch)) {
            out += escape;
        } else if (ch < 0x20 || ch == 0x7F || ch == 0xFEFF || QChar::isSurrogate(ch)) {
            // U+FEFF is escaped too: written as it is, a reader that takes
            // it for a byte-order mark where a run of text starts (after an
            // escape) would drop it.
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

namespace {

bool isIniSpace(char ch)
{
    return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\v' || ch == '\f' || ch == '\r';
}

bool isIniSpecial(char ch)
{
    return ch == '\n' || ch == '\r' || ch == '"' || ch == ';' || ch == '=' || ch == '\\';
}

// One logical line of the file from `pos` on: its start and length and the
// place of its first "=" outside quotes (-1 for none); `pos` moves past it.
// A line ends at a line end outside quotes, and at a ";" outside quotes that
// does not begin it; a line that begins with ";" is a comment and skipped
// whole. A backslash takes the character after it (a line end too) into the
// line. False when no line is left.
struct IniLine {
    qsizetype start = 0;
    qsizetype length = 0;
    qsizetype equals = -1;
};

bool readIniLine(const QByteArray& data, qsizetype& pos, IniLine& line)
{
    const qsizetype size = data.size();
    bool inQuotes = false;
    line.equals = -1;
    line.start = pos;
    while (line.start < size && isIniSpace(data[line.start]))
        ++line.start;
    qsizetype i = line.start;
    while (i < size) {
        char ch = data[i];
        while (!isIniSpecial(ch)) {
            if (++i == size)
                goto done;
            ch = data[i];
        }
        ++i;
        if (ch == '=') {
            if (!inQuotes && line.equals == -1)
                line.equals = i - 1;
        } else if (ch == '\n' || ch == '\r') {
            if (i == line.start + 1) {
                ++line.start;
            } else if (!inQuotes) {
                --i;
                goto done;
            }
        } else if (ch == '\\') {
            if (i < size) {
                const char escaped = data[i++];
                if (i < size) {
                    const char next = data[i];
                    if ((escaped == '\n' && next == '\r') || (escaped == '\r' && next == '\n'))
                        ++i;
                }
            }
        } else if (ch == '"') {
            inQuotes = !inQuotes;
        } else {  // ';'
            if (i == line.start + 1) {
                while (i < size && data[i] != '\n' && data[i] != '\r')
                    ++i;
                while (i < size && isIniSpace(data[i]))
                    ++i;
                line.start = i;
            } else if (!inQuotes) {
                --i;
                goto done;
            }
        }
    }
done:
    pos = i;
    line.length = i - line.start;
    return line.length > 0;
}

int hexValue(char ch)
{
    if (ch >= '0' && ch <= '9')
        return ch - '0';
    if (ch >= 'a' && ch <= 'f')
        return ch - 'a' + 10;
    if (ch >= 'A' && ch <= 'F')
        return ch - 'A' + 10;
    return -1;
}

// A section or value name as written: "\" stands for "/", "%XX" and
// "%UXXXX" for the character of that code; a "%" not followed by its digits
// stands for itself.
QString unescapedName(QByteArrayView bytes)
{
    const QString text = QString::fromUtf8(bytes);
    QString name;
    name.reserve(text.size());
    for (qsizetype i = 0; i < text.size();) {
        const QChar ch = text[i];
        if (ch == u'\\') {
            name += u'/';
            ++i;
            continue;
        }
        if (ch != u'%' || i == text.size() - 1) {
            name += ch;
            ++i;
            continue;
        }
        qsizetype first = i + 1;
        int digits = 2;
        if (text[first] == u'U') {
            ++first;
            digits = 4;
        }
        char16_t code = 0;
        bool ok = first + digits <= text.size();
        for (int d = 0; ok && d < digits; ++d) {
            const char16_t c = text[first + d].unicode();
            const int v = c < 0x80 ? hexValue(char(c)) : -1;
            ok = v >= 0;
            code = char16_t(code * 16 + v);
        }
        if (!ok) {
            name += u'%';
            ++i;
            continue;
        }
        name += QChar(code);
        i = first + digits;
    }
    return name;
}

// Takes the blanks and tabs off the end of `text`, not before `limit`.
void chopTrailingBlanks(QString& text, qsizetype limit)
{
    qsizetype n = text.size();
    while (n > limit && (text[n - 1] == u' ' || text[n - 1] == u'\t'))
        --n;
    text.truncate(n);
}

char16_t letterUnescaped(char ch, bool& found)
{
    found = true;
    switch (ch) {
    case 'a': return u'\a';
    case 'b': return u'\b';
    case 'f': return u'\f';
    case 'n': return u'\n';
    case 'r': return u'\r';
    case 't': return u'\t';
    case 'v': return u'\v';
    case '"': return u'"';
    case '?': return u'?';
    case '\'': return u'\'';
    case '\\': return u'\\';
    default: found = false; return 0;
    }
}

// The value written in `bytes`: its text, or with commas outside quotes its
// list of texts (true). Blanks before an item and after an unquoted one are
// dropped; quotes group and are dropped; escapes give their characters.
bool unescapedValue(QByteArrayView bytes, QString& text, QStringList& list)
{
    const qsizetype size = bytes.size();
    bool isList = false;
    bool inQuotes = false;
    bool quoted = false;
    qsizetype i = 0;
    auto skipBlanks = [&] {
        while (i < size && (bytes[i] == ' ' || bytes[i] == '\t'))
            ++i;
    };
    skipBlanks();
    qsizetype chopLimit = 0;
    // A backslash, or "\x", that ends the value ends it as it stands.
    bool endsInEscape = false;
    while (i < size) {
        const char ch = bytes[i];
        if (ch == '\\') {
            ++i;
            if (i >= size) {
                endsInEscape = true;
                break;
            }
            const char escaped = bytes[i++];
            bool found = false;
            const char16_t letter = letterUnescaped(escaped, found);
            if (found) {
                text += QChar(letter);
            } else if (escaped == 'x' || (escaped >= '0' && escaped <= '7')) {
                const bool hex = escaped == 'x';
                if (hex && i >= size) {
                    endsInEscape = true;
                    break;
                }
                if (hex && hexValue(bytes[i]) < 0) {
                    chopLimit = text.size();
                    continue;  // "\x" without digits stands for nothing
                }
                char16_t code = hex ? 0 : char16_t(escaped - '0');
                while (i < size) {
                    const int v = hex ? hexValue(bytes[i]) : (bytes[i] >= '0' && bytes[i] <= '7' ? bytes[i] - '0' : -1);
                    if (v < 0)
                        break;
                    code = char16_t(code * (hex ? 16 : 8) + v);
                    ++i;
                }
                text += QChar(code);
            } else if (escaped == '\n' || escaped == '\r') {
                if (i < size && (bytes[i] == '\n' || bytes[i] == '\r') && bytes[i] != escaped)
                    ++i;
            }
            chopLimit = text.size();
        } else if (ch == '"') {
            ++i;
            quoted = true;
            inQuotes = !inQuotes;
            if (!inQuotes) {
                skipBlanks();
                chopLimit = text.size();
            }
        } else if (ch == ',' && !inQuotes) {
            if (!quoted)
                chopTrailingBlanks(text, chopLimit);
            isList = true;
            list.append(text);
            text.clear();
            quoted = false;
            ++i;
            skipBlanks();
            chopLimit = 0;
        } else {
            qsizetype j = i + 1;
            while (j < size && bytes[j] != '\\' && bytes[j] != '"' && bytes[j] != ',')
                ++j;
            text += QString::fromUtf8(bytes.sliced(i, j - i));
            i = j;
        }
    }
    if (!quoted && !endsInEscape)
        chopTrailingBlanks(text, chopLimit);
    if (isList)
        list.append(text);
    return isList;
}

// A text as its "@" form reads: "@@..." is the text after the first "@",
// "@ByteArray(...)" and "@String(...)" what they hold, other typed forms
// "@Name(...)" (a rectangle, a date, a serialised value, "@Invalid()") no
// text.
QString plainText(const QString& text)
{
    if (!text.startsWith(u'@'))
        return text;
    if (text.endsWith(u')')) {
        if (text.startsWith(QLatin1String("@ByteArray(")))
            return QString::fromLatin1(QStringView(text).sliced(11).chopped(1).toLatin1());
        if (text.startsWith(QLatin1String("@String(")))
            return text.sliced(8).chopped(1);
        for (const char* typed : {"@Variant(", "@DateTime(", "@Rect(", "@Size(", "@Point("})
            if (text.startsWith(QLatin1String(typed)))
                return QString();
        if (text == QLatin1String("@Invalid()"))
            return QString();
    }
    if (text.startsWith(QLatin1String("@@")))
        return text.sliced(1);
    return text;
}

// The full-name prefix of a section heading's line: "" for [General], the
// unescaped name and "/" for any other.
QString sectionPrefix(QByteArrayView line)
{
    QByteArrayView heading = line.sliced(1);
    const qsizetype close = heading.indexOf(']');
    if (close >= 0)
        heading = heading.first(close);
    heading = heading.trimmed();
    if (heading.compare("general", Qt::CaseInsensitive) == 0)
        return QString();
    if (heading.compare("%general", Qt::CaseInsensitive) == 0)
        return QString::fromLatin1(heading.sliced(1)) + u'/';
    return unescapedName(heading) + u'/';
}

}  // namespace

void ReadIniFile(const QByteArray& bytes,
                 const std::function<void(QString fullName, QVariant value)>& take)
{
    qsizetype pos = bytes.startsWith("\xef\xbb\xbf") ? 3 : 0;
    QString prefix;
    IniLine line;
    while (readIniLine(bytes, pos, line)) {
        const QByteArrayView text = QByteArrayView(bytes).sliced(line.start, line.length);
        if (text.startsWith('[')) {
            prefix = sectionPrefix(text);
            continue;
        }
        if (line.equals < 0)
            continue;
        qsizetype nameEnd = line.equals;
        while (nameEnd > line.start && (bytes[nameEnd - 1] == ' ' || bytes[nameEnd - 1] == '\t'))
            --nameEnd;
        const QString name =
            prefix + unescapedName(QByteArrayView(bytes).sliced(line.start, nameEnd - line.start));
        QString value;
        QStringList items;
        const qsizetype valueStart = line.equals + 1;
        const QByteArrayView valueBytes =
            QByteArrayView(bytes).sliced(valueStart, line.start + line.length - valueStart);
        if (unescapedValue(valueBytes, value, items)) {
            for (QString& item : items)
                item = plainText(item);
            take(name, items);
        } else {
            take(name, plainText(value));
        }
    }
}

qsizetype IniValueLineCount(const QByteArray& bytes)
{
    qsizetype count = 0;
    const char* at = bytes.constData();
    const char* const end = at + bytes.size();
    while (at < end) {
        const char* const equals = static_cast<const char*>(std::memchr(at, '=', size_t(end - at)));
        if (!equals)
            break;
        ++count;
        at = equals;
        while (at < end && *at != '\n' && *at != '\r')
            ++at;
    }
    return count;
}

QMap<QString, QVariant> IniFileValues(const QByteArray& bytes)
{
    QMap<QString, QVariant> values;
    ReadIniFile(bytes, [&](QString name, QVariant value) { values[name] = std::move(value); });
    return values;
}
