/*
 * Turns a typed count into a whole number and picks the wording that number calls for, showing
 * nothing itself. The functions share no state: a caller passes the result of ReadComparisonCount
 * to ComparisonCountQuestion, where an empty optional means there is nothing to ask. The trend
 * message is built unconditionally, so testing the number of groups is left to the caller.
 */
#include "programs/lisketh/engine/comparisoncount.h"

#include "platform/basic.h"
#include "platform/prompter.h"

#include <cmath>

namespace lisketh {

namespace {

// The upper end only; the lower one is formed from it as -32768.
constexpr double kLargestCount = 32767.0;

QString groupsWord(Design design)
{
    return design == Design::RepeatedMeasures ? QStringLiteral("treatments") : QStringLiteral("groups");
}

const QString kImproperTitle = QStringLiteral("Improper number of tests requested!");

}  // namespace

int ReadComparisonCount(const QString& text)
{
    // Beyond the range of doubles: held at the end of its sign.
    const double value = ValOrInfinity(text);
    // Held in range before the conversion, since turning a double too large for an int into one is
    // undefined: 1e9 becomes 32767. Rounding precedes the test against 1, so 0.5 gives 0 and
    // counts as too few.
    const double rounded = std::nearbyint(std::fmax(-kLargestCount - 1.0, std::fmin(kLargestCount, value)));
    return int(rounded);
}

EntryMessage TrendNeedsThreeGroupsMessage(Design design)
{
    return {QStringLiteral("There must be at least three ") + groupsWord(design)
                + QStringLiteral(" for a test of trend."),
            MsgBoxStyle::OKOnly + MsgBoxStyle::Critical, QStringLiteral("Error!")};
}

std::optional<EntryMessage> ComparisonCountQuestion(int count, bool trends, int groups, Design design)
{
    // The order of the tests matters: both cases below 1 leave first, so the later tests see only
    // positive counts.
    if (count < 1 && trends)
        return EntryMessage{QStringLiteral("You have called for") + Str(count)
                                + QStringLiteral("comparisons, an unlikely number.  Do you mean that you just want "
                                                 "to get the coefficients (and not carry out the tests)?"),
                            MsgBoxStyle::OKCancel + MsgBoxStyle::Critical, kImproperTitle};
    if (count < 1)
        return EntryMessage{QStringLiteral("You have specified the specific comparisons option.  If you do not wish "
                                           "to carry out any comparisons, then change the setting."),
                            MsgBoxStyle::OKCancel + MsgBoxStyle::Critical, kImproperTitle};
    // With 4 groups, 1 to 3 pass and 4 goes on to a question.
    if (count <= groups - 1)
        return std::nullopt;
    if (!trends)
        return EntryMessage{QStringLiteral("You have specified more comparisons than there are degrees of freedom.  "
                                           "This is permitted, but the comparisons will not be orthogonal."),
                            MsgBoxStyle::OKCancel + MsgBoxStyle::Question, QStringLiteral("Too many comparions?")};
    return EntryMessage{QStringLiteral("The degree of the polynomial cannot be higher than the number of ")
                            + groupsWord(design)
                            + QStringLiteral(" - 1.  Do you want to use all possible sets of orthogonal polynomial "
                                             "coefficients?"),
                        MsgBoxStyle::OKCancel + MsgBoxStyle::DefaultButton2 + MsgBoxStyle::Critical,
                        QStringLiteral("Too many comparisons!")};
}

}  // namespace lisketh
