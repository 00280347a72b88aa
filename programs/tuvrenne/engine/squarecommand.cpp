/*
 * Drives a single command button as a small state machine and checks the requested size before a
 * square is built. The state names what the next click does, so captions and headers are taken
 * from the state before the click, while ShowsStandardSquare expects the state after it. Size text
 * passes through SquareSizeFromText first, which only brings it into the 16-bit range;
 * CheckSquareSize then applies the limits of 3 and 50.
 */
#include "programs/tuvrenne/engine/squarecommand.h"

#include "programs/tuvrenne/engine/latinsquare.h"

#include "platform/basic.h"
#include "platform/prompter.h"

#include <cmath>

namespace tuvrenne {

QString SquareCommandCaption(SquareCommandState state)
{
    switch (state) {
    case SquareCommandState::DisplayStandard:
        return QStringLiteral("&Display Standard Square");
    case SquareCommandState::DisplayRandomized:
        return QStringLiteral("&Display Randomized Square");
    case SquareCommandState::RedisplayStandard:
        return QStringLiteral("&Re-display Standard Square");
    case SquareCommandState::DisplayNewlyRandomized:
        return QStringLiteral("&Display Newly Randomized Square");
    }
    return {};
}

// DisplayStandard is left after the first click and no transition returns to it; from then on the
// states alternate.
SquareCommandState NextSquareCommandState(SquareCommandState state)
{
    switch (state) {
    case SquareCommandState::DisplayStandard:
        return SquareCommandState::DisplayRandomized;
    case SquareCommandState::DisplayRandomized:
    case SquareCommandState::DisplayNewlyRandomized:
        return SquareCommandState::RedisplayStandard;
    case SquareCommandState::RedisplayStandard:
        return SquareCommandState::DisplayNewlyRandomized;
    }
    return SquareCommandState::DisplayStandard;
}

QString SquareHeaderText(SquareCommandState state)
{
    const bool standard = state == SquareCommandState::DisplayStandard
                          || state == SquareCommandState::RedisplayStandard;
    return standard ? QStringLiteral("Standard Latin Square") : QStringLiteral("Randomized Latin Square");
}

// Looks back one click: after DisplayStandard is clicked the state is DisplayRandomized, so the
// standard square is on show and this gives true.
bool ShowsStandardSquare(SquareCommandState state)
{
    return state == SquareCommandState::DisplayRandomized
           || state == SquareCommandState::DisplayNewlyRandomized;
}

SizeCheck CheckSquareSize(int size)
{
    const int style = MsgBoxStyle::OKOnly + MsgBoxStyle::Exclamation;
    if (size < kMinimumSize)
        return {false, kMinimumSize,
                SquareMessage{"There must be at least 3 Rows and Columns in a Latin Square.", "Error!", style}};
    if (size > kMaximumSize)
        return {false, kMinimumSize,
                SquareMessage{"The maximum size of the square is 50 rows and columns.", "Program Limitation!", style}};
    return {true, size, std::nullopt};
}

int SquareSizeFromText(const QString& text, int current)
{
    if (text.isEmpty())
        return current;
    const double value = ValOrInfinity(text);
    // The negated test also sends a NaN here. 32767.5 itself must be caught, since rounding halves
    // to even would make it 32768.
    if (!(value < 32767.5))
        return 32767;
    if (value <= -32768.5)
        return -32768;
    return CInt(value);
}

SquareMessage TooLargeMessage()
{
    return {"The square you have requested is too large for the program.", "Program Limitation!",
            MsgBoxStyle::OKOnly + MsgBoxStyle::Critical};
}

}  // namespace tuvrenne
