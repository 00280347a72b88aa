// The square command's size checks and its cycle of states, with the
// messages and captions as the user sees them.

#include "programs/tuvrenne/engine/squarecommand.h"

#include "platform/prompter.h"

#include <gtest/gtest.h>

namespace {

using namespace tuvrenne;

constexpr const char* kTooSmall = "There must be at least 3 Rows and Columns in a Latin Square.";
constexpr const char* kTooLarge = "The maximum size of the square is 50 rows and columns.";

struct SizeCase {
    int size;
    bool accepted;
    const char* text;   // the message, or nullptr
    const char* title;
};

TEST(CheckSquareSize, RefusesSizesOutside3To50AndPutsBack3)
{
    const SizeCase cases[] = {
        {0, false, kTooSmall, "Error!"},
        {2, false, kTooSmall, "Error!"},
        {3, true, nullptr, nullptr},
        {50, true, nullptr, nullptr},
        {51, false, kTooLarge, "Program Limitation!"},   // 3, not 50
        {9999, false, kTooLarge, "Program Limitation!"},
        {32767, false, kTooLarge, "Program Limitation!"},
    };
    for (const SizeCase& c : cases) {
        SCOPED_TRACE(c.size);
        const SizeCheck check = CheckSquareSize(c.size);
        EXPECT_EQ(check.accepted, c.accepted);
        if (!c.text) {
            EXPECT_EQ(check.size, c.size);
            EXPECT_FALSE(check.message);
            continue;
        }
        EXPECT_EQ(check.size, 3);
        ASSERT_TRUE(check.message);
        EXPECT_EQ(check.message->text, QString::fromLatin1(c.text));
        EXPECT_EQ(check.message->title, QString::fromLatin1(c.title));
        EXPECT_EQ(check.message->style, MsgBoxStyle::OKOnly + MsgBoxStyle::Exclamation);
    }
}

TEST(SquareSizeFromText, ReadsTheBoxAndKeepsTheSizeWhenItIsEmpty)
{
    EXPECT_EQ(SquareSizeFromText("", 7), 7);
    EXPECT_EQ(SquareSizeFromText(" 3", 7), 3);
    EXPECT_EQ(SquareSizeFromText("125", 7), 125);
    EXPECT_EQ(SquareSizeFromText("012", 7), 12);
}

// A size beyond 16 bits cannot be held as typed; it is held as the largest
// 16-bit number, which the command refuses as too large.
TEST(SquareSizeFromText, HoldsASizeBeyond16BitsAsOneTheCommandRefuses)
{
    // The last has more digits than any number can hold.
    for (const QString& text : {QString("32768"), QString("99999"), QString("123456789012345678901234567890"),
                                QString(400, '9')}) {
        SCOPED_TRACE(text.left(30).toStdString());
        const int size = SquareSizeFromText(text, 7);
        EXPECT_EQ(size, 32767);
        const SizeCheck check = CheckSquareSize(size);
        EXPECT_FALSE(check.accepted);
        ASSERT_TRUE(check.message);
        EXPECT_EQ(check.message->text, QString::fromLatin1(kTooLarge));
    }
}

// Five clicks from the start: standard, randomized, the same standard
// square again, a new randomized square, the standard square again.
TEST(SquareCommandState, CyclesThroughItsFourCaptions)
{
    struct Click {
        const char* caption;  // when clicked
        const char* header;   // over the square it shows
        bool standardOnShowAfter;
    };
    const Click clicks[] = {
        {"&Display Standard Square", "Standard Latin Square", true},
        {"&Display Randomized Square", "Randomized Latin Square", false},
        {"&Re-display Standard Square", "Standard Latin Square", true},
        {"&Display Newly Randomized Square", "Randomized Latin Square", false},
        {"&Re-display Standard Square", "Standard Latin Square", true},
    };
    SquareCommandState state = SquareCommandState::DisplayStandard;
    for (const Click& click : clicks) {
        SCOPED_TRACE(click.caption);
        EXPECT_EQ(SquareCommandCaption(state), QString::fromLatin1(click.caption));
        EXPECT_EQ(SquareHeaderText(state), QString::fromLatin1(click.header));
        state = NextSquareCommandState(state);
        EXPECT_EQ(ShowsStandardSquare(state), click.standardOnShowAfter);
    }
}

TEST(TooLargeMessage, IsTheProgramLimitationStopMessage)
{
    const SquareMessage m = TooLargeMessage();
    EXPECT_EQ(m.text, "The square you have requested is too large for the program.");
    EXPECT_EQ(m.title, "Program Limitation!");
    EXPECT_EQ(m.style, MsgBoxStyle::OKOnly + MsgBoxStyle::Critical);
}

}  // namespace
