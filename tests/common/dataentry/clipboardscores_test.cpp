// Scores through the clipboard: the copied list and the rules of pasting.

#include "common/dataentry/clipboardscores.h"

#include <gtest/gtest.h>

TEST(ClipboardScores, CopyWritesOneLineFeedAfterEveryScore)
{
    // The empty middle score still gets its line feed, so the three scores give three line feeds
    // and 3.5 stays in the third row.
    EXPECT_EQ(ScoresClipboardText({QStringLiteral("1"), QString(), QStringLiteral("3.5")}),
              QStringLiteral("1\n\n3.5\n"));
}

TEST(ClipboardScores, PasteFollowsTheListRules)
{
    // Rows count from 0 in start. The column is compared after refusals too, because a refused
    // paste keeps the scores placed before the refusal: "1\n2a\n" leaves 1 and 2 behind, and a
    // fourth score for three rows leaves the first three.
    struct Case {
        QStringList before;
        const char* text;
        int start;
        PasteOutcome outcome;
        QStringList after;
        const char* why;
    };
    const QStringList empty3{QString(), QString(), QString()};
    const Case cases[] = {
        {empty3, "1\n2\n3\n", 0, PasteOutcome::Pasted, {"1", "2", "3"}, "line feeds"},
        {empty3, "1\r\n2\r\n3\r\n", 0, PasteOutcome::Pasted, {"1", "2", "3"}, "CRLF"},
        {empty3, "1\n2\n3", 0, PasteOutcome::Pasted, {"1", "2", "3"}, "no end after the last"},
        {empty3, "1\n2\n3\n\n", 0, PasteOutcome::Pasted, {"1", "2", "3"},
         "a further line feed alone"},
        {empty3, "1\r\n2\r\n3\r\n\r\n", 0, PasteOutcome::DoesNotFit, {"1", "2", "3"},
         "a further empty CRLF line"},
        {empty3, "1\n2\n3\n4\n", 0, PasteOutcome::DoesNotFit, {"1", "2", "3"}, "one too many"},
        {empty3, "1\n", 0, PasteOutcome::Pasted, {"1", "", ""}, "fewer scores"},
        {empty3, "1\t2\t3\n", 0, PasteOutcome::NotNumerical, {"1", "", ""},
         "tab-separated columns"},
        {empty3, "1\n2a\n", 0, PasteOutcome::NotNumerical, {"1", "2", ""}, "a letter"},
        {empty3, "+5\n", 0, PasteOutcome::NotNumerical, {"", "", ""}, "a plus sign"},
        {empty3, "-1.5\n2,5\n 3\n", 0, PasteOutcome::Pasted, {"-1.5", "2,5", " 3"},
         "minus, comma, blank"},
        {{"9", "", "8"}, "3\n5\n", 1, PasteOutcome::Pasted, {"9", "3", "5"},
         "a score below the clicked row is overwritten, not extended"},
        {{"9", "", "8"}, "3\n", 1, PasteOutcome::Pasted, {"9", "3", "8"},
         "rows the list does not reach keep their scores"},
        {{"9", "", "8"}, "3\n\n", 1, PasteOutcome::Pasted, {"9", "3", "8"},
         "an empty line leaves its row alone"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // PasteScores changes the list it is given, so each case works on a copy.
        QStringList column = c.before;
        EXPECT_EQ(PasteScores(column, QString::fromLatin1(c.text), c.start), c.outcome);
        EXPECT_EQ(column, c.after);
    }
}

TEST(ClipboardScores, ACopiedListPastesBackUnchanged)
{
    // These texts would change if they passed through numbers: 3.50 would lose its last zero and
    // .5 might gain a leading one. The comparison below therefore shows that scores travel as
    // text.
    const QStringList scores{QStringLiteral("3.50"), QStringLiteral("-2"), QStringLiteral(".5")};
    // Three empty rows, exactly as many as the list needs, so the line feed after the last score
    // must not count as a fourth row.
    QStringList column(3);
    EXPECT_EQ(PasteScores(column, ScoresClipboardText(scores), 0), PasteOutcome::Pasted);
    EXPECT_EQ(column, scores);
}
