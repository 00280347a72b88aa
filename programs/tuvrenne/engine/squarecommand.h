#pragma once
// The square command's four states, the texts that go with them, and the
// checks of the square's size before a command runs.

#include <QString>

#include <optional>

namespace tuvrenne {

// The state is the command button's caption; each value names the square
// the next click shows.
enum class SquareCommandState {
    DisplayStandard,         // "&Display Standard Square": build a new standard square
    DisplayRandomized,       // "&Display Randomized Square": randomize it
    RedisplayStandard,       // "&Re-display Standard Square": show the saved standard square
    DisplayNewlyRandomized,  // "&Display Newly Randomized Square": randomize again
};

QString SquareCommandCaption(SquareCommandState state);
// The state a click in `state` leaves: DisplayStandard, DisplayRandomized,
// then RedisplayStandard and DisplayNewlyRandomized in turn.
SquareCommandState NextSquareCommandState(SquareCommandState state);
// The caption above the grid for the square a click in `state` shows:
// "Standard Latin Square" or "Randomized Latin Square".
QString SquareHeaderText(SquareCommandState state);
// Whether the square on show with `state` as the button's caption is the
// standard square (the captions after a standard square are shown), as the
// print and Word commands tell it.
bool ShowsStandardSquare(SquareCommandState state);

// A message box of the size checks and of the square command.
struct SquareMessage {
    QString text;
    QString title;
    int style = 0;  // buttons and icon, MsgBoxStyle
};

// The size check before a command: a size below 3 or above 50 is refused
// with its message, and the size becomes 3 (also above 50).
struct SizeCheck {
    bool accepted = true;
    int size = 3;  // the size to use (accepted) or to put back in the box
    std::optional<SquareMessage> message;
};
SizeCheck CheckSquareSize(int size);

// The size the size box's text gives: the number at its start rounded to a
// whole number (halves to even); an empty text keeps `current`. A number
// beyond the 16-bit range (above 32767) is held as 32767, so the size check
// refuses it as too large; the box takes digits only.
int SquareSizeFromText(const QString& text, int current);

// The square command's message for a square beyond what the program can
// hold.
SquareMessage TooLargeMessage();

}  // namespace tuvrenne
