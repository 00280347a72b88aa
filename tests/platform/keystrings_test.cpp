/*
 * Holds ParseKeyString to a table of key texts and the exact records each must give, in order.
 * Small builders make the expected records, for a key code or for a Unicode character, and join
 * them into strokes, shifted strokes and repeats.
 */
#include "platform/keystrings.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace {

// Record builders. Codes are the keyboard's virtual-key codes: letters and
// digits are their upper-case ASCII codes, Shift 16, Ctrl 17, Alt 18,
// Enter 13, Tab 9, Down 40, F4 115, and on the US layout "=+" 0xBB,
// "[{" 0xDB, "]}" 0xDD, "`~" 0xC0.
KeyInput down(int vk, bool extended = false) { return {vk, 0, false, extended, false}; }
// A release carries no extended flag even when its press did: stroke(40, true) expects an extended
// press and then a plain release.
KeyInput up(int vk) { return {vk, 0, true, false, false}; }
// Unicode records leave the key code 0 and carry the character instead, with the last flag set to
// tell the two kinds apart.
KeyInput udown(char16_t u) { return {0, u, false, false, true}; }
KeyInput uup(char16_t u) { return {0, u, true, false, true}; }

QList<KeyInput> keys(std::initializer_list<KeyInput> list) { return QList<KeyInput>(list); }
QList<KeyInput> stroke(int vk, bool extended = false) { return {down(vk, extended), up(vk)}; }
// Shift encloses the key, and since whole lists are compared, a Shift released before the key
// would fail.
QList<KeyInput> shifted(int vk) { return {down(16), down(vk), up(vk), up(16)}; }
// Repeats whole press-and-release pairs, so three strokes are six records in turn, not three
// presses followed by three releases.
QList<KeyInput> times(const QList<KeyInput>& k, int n)
{
    QList<KeyInput> out;
    for (int i = 0; i < n; ++i)
        out += k;
    return out;
}

struct KeyCase {
    const char16_t* text;
    bool capsLock;
    QList<KeyInput> expected;
    // Labels the row in a failure message; it takes no part in the comparison.
    const char* source;
};

}  // namespace

TEST(ParseKeyString, ProducesTheRecordsTheSyntaxDescribes)
{
    // The counts 2.5 and 3.5 are needed together: rounding half up would give 3 and 4, cutting off
    // the fraction 2 and 3, and only half to even gives 2 and 4. Caps Lock swaps which case of a
    // bare letter needs Shift, while a letter in braces is read as if it were off.
    const KeyCase cases[] = {
        {u"{Down}", false, stroke(40, true), "named key: down (extended) then up"},
        {u"{down}", false, stroke(40, true), "names match without regard to case"},
        {u"{DOWN 3}", false, times(stroke(40, true), 3), "count 3"},
        {u"{DOWN 0}", false, stroke(40, true), "a count below 1 sends once"},
        {u"{DOWN -2}", false, stroke(40, true), "a negative count sends once"},
        {u"{DOWN 2.5}", false, times(stroke(40, true), 2), "count rounded half to even"},
        {u"{UP 3.5}", false, times(stroke(38, true), 4), "3.5 rounds to 4"},
        {u"A", false, shifted('A'), "capital needs Shift on the US layout"},
        {u"+a", false, shifted('A'), "Shift item gives the same four records"},
        {u"a1", false, stroke('A') + stroke('1'), "plain characters"},
        {u"~", false, stroke(13), "tilde is Enter"},
        {u"{~}", false, shifted(0xC0), "braced tilde is the character"},
        {u"{+}", false, shifted(0xBB), "braced plus"},
        {u"{{}", false, shifted(0xDB), "braced opening brace"},
        {u"{}}", false, shifted(0xDD), "braced closing brace"},
        {u"+(ab)", false, keys({down(16), down('A'), up('A'), down('B'), up('B'), up(16)}),
         "Shift held over a group, no second Shift"},
        {u"+{TAB}", false, keys({down(16), down(9), up(9), up(16)}), "Shift+Tab"},
        {u"^c", false, keys({down(17), down('C'), up('C'), up(17)}), "Ctrl item"},
        {u"%{F4}", false, keys({down(18), down(115), up(115), up(18)}), "Alt+F4"},
        {u"{F16}", false, stroke(127), "F16 is 127"},
        {u"{BREAK}", false, stroke(19, true), "Break: code 19, extended"},
        {u"{PAUSE}", false, stroke(19), "Pause: code 19, not extended"},
        {u"{Unknown}", false, shifted('U'), "unknown name sends its first character"},
        {u"a", true, shifted('A'), "Caps Lock on: a needs Shift"},
        {u"A", true, stroke('A'), "Caps Lock on: A needs none"},
        {u"{a}", true, stroke('A'), "braces ignore Caps Lock"},
        {u"\u00e9", false, keys({udown(0xE9), uup(0xE9)}), "no US key: Unicode record"},
        {u"\u03a9", false, keys({udown(0x3A9), uup(0x3A9)}), "above 255: Unicode record"},
        {u"(ab", false, stroke('A') + stroke('B'), "unclosed group is skipped"},
        {u"{ab", false, stroke('A') + stroke('B'), "unclosed brace is skipped"},
        {u"()", false, shifted('0'), "empty group: the ) is sent"},
        {u"", false, {}, "empty string sends nothing"},
        {u"+", false, keys({down(16), up(16)}), "modifier at the end modifies nothing"},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.source);
        EXPECT_EQ(ParseKeyString(QString::fromUtf16(c.text), c.capsLock), c.expected);
    }
}

TEST(ParseKeyString, LargeCountsAreNotCutShort)
{
    // Each of the 600 strokes is a press and a release, hence 1200 records.
    EXPECT_EQ(ParseKeyString(QStringLiteral("{DOWN 600}")).size(), 1200);
}
