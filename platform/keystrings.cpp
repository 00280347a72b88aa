/*
 * Parses a key string into press and release records as typed on a US keyboard, and maps key codes
 * back to characters. Parser reads the text from left to right; each item is a modifier, a group,
 * a braced item or a single character, and their records go to one list in typing order.
 * scanCharacter and UsLayoutCharacter read the same punctuation and digit tables in opposite
 * directions, so a change to a table alters both. A character the layout lacks becomes a pair of
 * Unicode records.
 */
#include "platform/keystrings.h"

#include <QHash>
#include <QStringList>

#include <algorithm>

#include <cmath>

namespace {

struct NamedKey {
    const char* name;
    int code;
    bool extended;
};

constexpr NamedKey kNamedKeys[] = {
    {"BACKSPACE", 8, false}, {"BS", 8, false}, {"BKSP", 8, false},
    {"BREAK", 19, true}, {"CAPSLOCK", 20, false},
    {"DELETE", 46, true}, {"DEL", 46, true}, {"DOWN", 40, true},
    {"END", 35, true}, {"ENTER", 13, false}, {"ESC", 27, false},
    {"HELP", 47, false}, {"HOME", 36, true}, {"INS", 45, true},
    {"INSERT", 45, true}, {"LEFT", 37, true}, {"NUMLOCK", 144, true},
    {"PGDN", 34, true}, {"PGUP", 33, true}, {"PAUSE", 19, false},
    {"PRINT", 42, true}, {"PRTSC", 44, true}, {"PRTSCN", 44, true},
    {"PRINTSCRN", 44, true}, {"PRINTSCREEN", 44, true}, {"RIGHT", 39, true},
    {"SCROLLLOCK", 145, false}, {"SELECT", 41, false}, {"TAB", 9, false},
    {"UP", 38, true},
};

const QHash<QString, NamedKey>& keyTable()
{
    // Built once, on the first call, so the constFind and constEnd of sendBracedItem belong to the
    // same table.
    static const QHash<QString, NamedKey> table = [] {
        QHash<QString, NamedKey> t;
        for (const NamedKey& key : kNamedKeys)
            t.insert(QString::fromLatin1(key.name), key);
        // F1 gets code 112 and F16 code 127, the range QtKeyFor turns back into Qt's function
        // keys.
        for (int f = 1; f <= 16; ++f)
            t.insert(QStringLiteral("F%1").arg(f), NamedKey{nullptr, 111 + f, false});
        return t;
    }();
    return table;
}

// The punctuation keys of the US layout: unshifted and shifted character.
struct OemKey {
    int code;
    char plain;
    char shifted;
};
constexpr OemKey kOemKeys[] = {
    {0xBA, ';', ':'}, {0xBB, '=', '+'}, {0xBC, ',', '<'}, {0xBD, '-', '_'},
    {0xBE, '.', '>'}, {0xBF, '/', '?'}, {0xC0, '`', '~'}, {0xDB, '[', '{'},
    {0xDC, '\\', '|'}, {0xDD, ']', '}'}, {0xDE, '\'', '"'},
};
// Indexed by the digit: "(" stands at place 9, so it is typed as Shift with 9.
constexpr char kShiftedDigits[] = ")!@#$%^&*(";

struct KeyScan {
    int code = -1;  // -1: no key of the layout types the character
    bool shift = false;
};

// The key and Shift state that type the character on the US layout.
KeyScan scanCharacter(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= 'a' && u <= 'z')
        return {int(u - 'a' + 'A'), false};
    if ((u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == ' ')
        return {int(u), u >= 'A' && u <= 'Z'};
    switch (u) {
    case '\r': return {VirtualKey::Return, false};
    case '\t': return {VirtualKey::Tab, false};
    case '\b': return {VirtualKey::Back, false};
    case 27: return {VirtualKey::Escape, false};
    default: break;
    }
    for (int d = 0; d < 10; ++d)
        if (u == char16_t(kShiftedDigits[d]))
            return {'0' + d, true};
    for (const OemKey& key : kOemKeys) {
        if (u == char16_t(key.plain))
            return {key.code, false};
        if (u == char16_t(key.shifted))
            return {key.code, true};
    }
    return {};
}

class Parser {
public:
    Parser(const QString& text, bool capsLockOn) : text_(text), capsLockOn_(capsLockOn) {}

    QList<KeyInput> run()
    {
        while (pos_ < text_.size())
            parseNextItem();
        return records_;
    }

private:
    void parseNextItem()
    {
        if (pos_ >= text_.size())
            return;  // a modifier at the very end modifies nothing
        const QChar c = text_[pos_++];
        if (c == u'+' || c == u'^' || c == u'%')
            sendWithModifier(c);
        else if (c == u'(')
            sendGroup();
        else if (c == u'{')
            sendBracedItem();
        else
            sendCharacter(c);
    }

    // The modifier encloses just the next item, found by recursion: "+^a" gives Shift down, Ctrl
    // down, A down, A up, Ctrl up, Shift up.
    void sendWithModifier(QChar m)
    {
        const int bit = m == u'+' ? 1 : m == u'^' ? 2 : 4;
        const int code = m == u'+' ? VirtualKey::Shift
                         : m == u'^' ? VirtualKey::Control
                                     : VirtualKey::Menu;
        records_.push_back({code, 0, false, false, false});
        // Set while the item is parsed so that addKeyStroke adds no Shift of its own: in "+(AB)" a
        // release after A would leave B without the Shift that is meant to span the group.
        shiftGroup_ |= bit;
        parseNextItem();
        records_.push_back({code, 0, true, false, false});
        shiftGroup_ &= ~bit;
    }

    void sendCharacter(QChar c)
    {
        const char16_t u = c.unicode();
        if (u >= 256)
            return addUnicodeCharacter(u);
        // Only a bare "~" means Return; "{~}" goes straight to scanCharacter and types the tilde.
        KeyScan key = c == u'~' ? KeyScan{VirtualKey::Return, false} : scanCharacter(c);
        if (key.code < 0)
            return addUnicodeCharacter(u);
        // Caps Lock inverts Shift for letters: with it on, "a" needs Shift and "A" does not.
        if (capsLockOn_ && c.isLetter() && u < 128)
            key.shift = !key.shift;
        addKeyStroke(key.code, key.shift, false);
    }

    void addKeyStroke(int code, bool needShift, bool extended)
    {
        const bool addShift = needShift && !(shiftGroup_ & 1);
        if (addShift)
            records_.push_back({VirtualKey::Shift, 0, false, false, false});
        records_.push_back({code, 0, false, extended, false});
        records_.push_back({code, 0, true, false, false});
        if (addShift)
            records_.push_back({VirtualKey::Shift, 0, true, false, false});
    }

    void addUnicodeCharacter(char16_t u)
    {
        records_.push_back({0, u, false, false, true});
        records_.push_back({0, u, true, false, true});
    }

    // At "(": the characters up to the next ")", each as typed. An empty or
    // unclosed group adds nothing and parsing goes on after the "(".
    void sendGroup()
    {
        const qsizetype close = text_.indexOf(u')', pos_);
        if (close < 0 || close == pos_)
            return;
        // Modifier signs lose their meaning here: "+" in a group is typed as a plus sign, while
        // "~" is still Return.
        for (qsizetype i = pos_; i < close; ++i)
            sendCharacter(text_[i]);
        pos_ = close + 1;
    }

    // At "{": the text up to the next "}" that is not the character right
    // after the "{", so that "{}}" names the closing brace. An unclosed
    // brace adds nothing and parsing goes on after it.
    void sendBracedItem()
    {
        const qsizetype close = text_.indexOf(u'}', pos_ + 1);
        if (close < 0)
            return;
        // The search began one past pos_, so inner holds at least one character and inner[0] below
        // is valid.
        const QString inner = text_.mid(pos_, close - pos_);
        pos_ = close + 1;
        const QStringList parts = inner.split(u' ', Qt::SkipEmptyParts);
        int count = 1;
        if (parts.size() > 1) {
            bool ok = false;
            const double n = parts[1].toDouble(&ok);
            // Clamped before the cast, so a huge count cannot overflow int: "{LEFT 3}" gives 3,
            // "{LEFT 0}" gives 1 and "{LEFT 1e9}" gives 1000000. A count that is no finite number
            // leaves 1.
            if (ok && std::isfinite(n))
                count = std::max(1, int(std::clamp(std::nearbyint(n), 1.0, 1e6)));
        }
        // Names match in upper or lower case. "{ }" splits into no parts, so value(0) gives an
        // empty text, no name matches, and the blank is typed from inner[0].
        const auto named = keyTable().constFind(parts.value(0).toUpper());
        for (int i = 0; i < count; ++i) {
            if (named != keyTable().constEnd()) {
                addKeyStroke(named->code, false, named->extended);
                continue;
            }
            // Text that is no known name types its first character alone: "{abc 2}" types "a"
            // twice. Caps Lock is not considered on this path.
            const KeyScan key = scanCharacter(inner[0]);
            if (key.code < 0)
                addUnicodeCharacter(inner[0].unicode());
            else
                addKeyStroke(key.code, key.shift, false);
        }
    }

    // A reference, so the text must outlive the parser; in ParseKeyString the parser is a
    // temporary that ends before the caller's text does.
    const QString& text_;
    bool capsLockOn_;
    qsizetype pos_ = 0;
    int shiftGroup_ = 0;
    QList<KeyInput> records_;
};

}  // namespace

QList<KeyInput> ParseKeyString(const QString& text, bool capsLockOn)
{
    return Parser(text, capsLockOn).run();
}

// The way back from scanCharacter: code 0xBA gives ";", or ":" with Shift. A key that types no
// character gives a null QChar, which callers must test for before using it as text.
QChar UsLayoutCharacter(int virtualKey, bool shift)
{
    if (virtualKey >= 'A' && virtualKey <= 'Z')
        return QChar(shift ? virtualKey : virtualKey - 'A' + 'a');
    if (virtualKey >= '0' && virtualKey <= '9')
        return QChar(shift ? kShiftedDigits[virtualKey - '0'] : virtualKey);
    switch (virtualKey) {
    case ' ': return QChar(u' ');
    case VirtualKey::Return: return QChar(u'\r');
    case VirtualKey::Tab: return QChar(u'\t');
    case VirtualKey::Back: return QChar(u'\b');
    case VirtualKey::Escape: return QChar(char16_t(27));
    default: break;
    }
    for (const OemKey& key : kOemKeys)
        if (key.code == virtualKey)
            return QChar(shift ? key.shifted : key.plain);
    return {};
}
