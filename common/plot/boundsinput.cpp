/*
 * Asks for numbers through input boxes and repeats a question until the answer is usable or left
 * empty. AskBounds builds on AskNumber and adds the range and order checks that a pair of axis
 * ends needs.
 */
#include "common/plot/boundsinput.h"

#include "platform/basic.h"
#include "platform/prompter.h"

#include <cmath>
#include <limits>

std::optional<double> AskNumber(const QString& prompt, const QString& title)
{
    for (;;) {
        const std::optional<QString> answer = prompter().InputBox(prompt, title, QString());
        // Tested before the conversion, so an empty or blank answer ends the question instead of
        // bringing the error message.
        if (!answer || answer->trimmed().isEmpty())
            return std::nullopt;
        double value = 0;
        if (TryCDbl(*answer, value))
            return value;
        prompter().MsgBox(QStringLiteral("Please enter a number."), MsgBoxStyle::OKOnly | MsgBoxStyle::Critical,
                          QStringLiteral("Input Error!"));
    }
}

namespace {

// The y axis is scaled in single precision: an end beyond its range would
// leave the axis no finite span to divide into steps.
bool fitsSingle(double value)
{
    // A value such as 1E+39 is a valid double but fails here.
    return std::fabs(value) <= double(std::numeric_limits<float>::max());
}

void refuseBeyondSingle()
{
    prompter().MsgBox(QStringLiteral("The bounds must lie between -3.4E+38 and 3.4E+38.  Please re-enter the "
                                     "end points."),
                      MsgBoxStyle::OKOnly | MsgBoxStyle::Critical, QStringLiteral("Input Error!"));
}

}  // namespace

bool AskBounds(const QString& lowerTitle, const QString& upperTitle, double& lower, double& upper)
{
    for (;;) {
        const std::optional<double> low = AskNumber(QStringLiteral("Lower Bound"), lowerTitle);
        if (!low)
            return false;
        if (!fitsSingle(*low)) {
            refuseBeyondSingle();
            // Any refusal restarts with the lower bound, even when only the upper one was at
            // fault.
            continue;
        }
        lower = *low;
        const std::optional<double> high = AskNumber(QStringLiteral("Upper Bound"), upperTitle);
        if (!high)
            return false;
        if (!fitsSingle(*high)) {
            refuseBeyondSingle();
            continue;
        }
        upper = *high;
        // Equal ends are refused too: 5 and 5 would span nothing. Both are already in the caller's
        // variables by now and stay there until new answers replace them.
        if (upper > lower)
            return true;
        prompter().MsgBox(QStringLiteral("The upper bound must be a larger number than the lower bound.  "
                                         "Please re-enter the end points."),
                          MsgBoxStyle::OKOnly | MsgBoxStyle::Critical, QStringLiteral("Input Error!"));
    }
}
