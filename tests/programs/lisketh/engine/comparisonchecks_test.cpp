// The checks of typed values, coefficient sets, orthogonality and abscissa
// values, with the messages the user sees word for word.

#include "programs/lisketh/engine/comparisonchecks.h"

#include "platform/prompter.h"

#include <gtest/gtest.h>

namespace {

using namespace lisketh;

// The two refusals open with the same words and end with the same request; only the reason in
// brackets differs. The comparison below is therefore on the whole text, since a shared opening or
// ending would not tell which rule refused the set.
const QString kAllZero = "The set of coefficients entered is not a proper comparison (the coefficients cannot all be "
                         "zero).  Please re-enter the set.";
const QString kNotSumZero = "The set of coefficients entered is not a proper comparison (the sum of the coefficients "
                            "must be zero).  Please re-enter the set.";

// The allowance on the sum is relative: the sum divided by the largest coefficient in absolute
// value must stay within about 1e-6. For (1e6, -1e6, .5) that is .5 / 1e6 = 5e-7, accepted; for
// (1e-7, -1e-7, 1e-12) it is 1e-5, refused, although the sum itself is far smaller. A fixed limit
// would get both of these wrong.
TEST(CoefficientSet, AcceptsProperComparisonsAndRefusesTheRest)
{
    struct Case {
        std::vector<double> set;
        // A key and not the message itself: "sum" selects the not-sum-zero text, and every other
        // non-null word falls to the all-zero text. A misspelt "sum" would thus quietly expect the
        // wrong message.
        const char* text;  // nullptr: accepted
    };
    const QString allZero = kAllZero, notSumZero = kNotSumZero;
    // The rows at 1e300 stay finite when summed, but their squares would overflow a double, so a
    // check that scaled by a root of squares would fail here. (3e300, -1e300, -1e300) leaves
    // 1e300, a third of its largest coefficient.
    const Case cases[] = {
        {{1, -1, 0}, nullptr},
        {{1, 1, -2}, nullptr},
        {{1, -1, 0.0000005}, nullptr},   // sum 5e-7, within 1e-6
        {{1, -1, 0.00001}, "sum"},       // sum 1e-5
        {{0, 0, 0}, "zero"},             // a set left empty reads as zeros
        {{0.5, 0.5, 0}, "sum"},
        // The sum is judged against the largest coefficient: a set of tiny
        // coefficients that does not sum to zero is no comparison (its
        // contrast of 1e-7 times a group total is all it measures).
        {{1e-7, 0, 0}, "sum"},
        {{1e-7, -1e-7, 5e-14}, nullptr},
        {{1e-7, -1e-7, 1e-12}, "sum"},
        {{1e300, -1e300, 0}, nullptr},
        {{3e300, -1e300, -1e300}, "sum"},
        {{1e6, -1e6, 0.5}, nullptr},     // the same proportions as the row 5e-7 above
    };
    for (const Case& c : cases) {
        const std::optional<EntryMessage> m = CheckCoefficientSet(c.set);
        // An accepted set returns no message, so the row must end here; the lines below read
        // through the optional.
        if (!c.text) {
            EXPECT_FALSE(m.has_value());
            continue;
        }
        ASSERT_TRUE(m.has_value());
        EXPECT_EQ(m->text, QString::fromLatin1(c.text) == "sum" ? notSumZero : allZero);
        EXPECT_EQ(m->title, "Coefficient Error!");
        EXPECT_EQ(m->buttonsAndIcon, MsgBoxStyle::OKOnly + MsgBoxStyle::Critical);
    }
}

// Orthogonality, too, is a matter of the sets' proportions: a set scaled by
// any factor is orthogonal to the same sets as before.
TEST(Orthogonality, IsJudgedWhateverTheScaleOfTheSets)
{
    // At 1e200 the product of two scaled sets has terms of 1e400, beyond a double, and at 1e-9
    // terms of 1e-18, which a fixed tolerance would take for zero. Both ends must give the same
    // answer as scale 1.
    for (double scale : {1e-9, 1e-3, 1.0, 1e4, 1e200}) {
        SCOPED_TRACE(scale);
        EXPECT_TRUE(NonorthogonalPairs({{scale, -scale, 0}, {1, 1, -2}}, {4, 4, 4}).empty());
        EXPECT_EQ(NonorthogonalPairs({{scale, -scale, 0}, {scale, 0, -scale}}, {4, 4, 4}).size(), 1u);
        EXPECT_EQ(NonorthogonalPairs({{scale, -scale, 0}, {1, 0, -1}}, {2, 4, 4}).size(), 1u);
    }
    // Weighted by 1/n: large groups make every weighted product small, but
    // (1, -1, 0) and (1, 0, -1) stay as far from orthogonal as ever.
    EXPECT_EQ(NonorthogonalPairs({{1, -1, 0}, {1, 0, -1}}, {20000, 30000, 30000}).size(), 1u);
}

// Builds the expected question for sets a and b, numbered from 1. The sentence about group sizes
// is wanted only when the plain product is zero and the weighted one is not. The four-space
// indents and the "\n\r" order are part of the text compared.
QString question(int a, int b, bool unequalSentence)
{
    return "    Comparisons " + QString::number(a) + " and " + QString::number(b) + " are not orthogonal.  "
        + (unequalSentence ? QStringLiteral("The nonorthogonality is associated with the unequal group sizes rather "
                                            "than inherent in your choice of coefficients.  ")
                           : QString())
        + "\n\r    The program permits nonorthogonal sets of comparisons, but the various tests are not "
          "independent.  Do you want to re-define the coefficient sets?";
}

// With equal sizes the 1/n weights are one common factor and cannot change whether a product is
// zero. (1, -1, 0) . (1, 0, -1) = 1, so that pair is reported, without the sentence about sizes.
TEST(Orthogonality, EqualSizesUseThePlainInnerProduct)
{
    EXPECT_TRUE(NonorthogonalPairs({{1, -1, 0}, {1, 1, -2}}, {4, 4, 4}).empty());
    const std::vector<NonorthogonalPair> pairs = NonorthogonalPairs({{1, -1, 0}, {1, 0, -1}}, {4, 4, 4});
    ASSERT_EQ(pairs.size(), 1u);
    EXPECT_EQ(pairs[0].first, 1);
    EXPECT_EQ(pairs[0].second, 2);
    EXPECT_EQ(pairs[0].question.text, question(1, 2, false));
    EXPECT_EQ(pairs[0].question.title, "Nonorthogonal comparisons!");
    EXPECT_EQ(pairs[0].question.buttonsAndIcon, MsgBoxStyle::YesNo + MsgBoxStyle::Exclamation);
}

// Sizes 2, 4, 4: (1, -1, 0) . (1, 1, -2) / n = 1/2 - 1/4 = .25 although the
// plain product is 0; (1, -1, 0) . (1, 2, -3) / n = 1/2 - 2/4 = 0.
TEST(Orthogonality, UnequalSizesWeighByTheReciprocalSizes)
{
    const std::vector<NonorthogonalPair> pairs = NonorthogonalPairs({{1, -1, 0}, {1, 1, -2}}, {2, 4, 4});
    ASSERT_EQ(pairs.size(), 1u);
    EXPECT_EQ(pairs[0].question.text, question(1, 2, true));
    // The reverse case: the plain product is 1 - 2 = -1, yet the pair counts as orthogonal because
    // the weighted product decides.
    EXPECT_TRUE(NonorthogonalPairs({{1, -1, 0}, {1, 2, -3}}, {2, 4, 4}).empty());
    // Not orthogonal in either sense: no sentence about the sizes.
    EXPECT_EQ(NonorthogonalPairs({{1, -1, 0}, {1, 0, -1}}, {2, 4, 4})[0].question.text, question(1, 2, false));
}

TEST(Orthogonality, PairsInOrderAndASingleSetHasNone)
{
    // (1, 2) and (2, 3) are not orthogonal, (1, 3) is.
    const std::vector<NonorthogonalPair> pairs =
        NonorthogonalPairs({{1, -1, 0, 0}, {1, 0, -1, 0}, {0, 0, 1, -1}}, {3, 3, 3, 3});
    // Products with equal sizes: sets 1 and 2 give 1, sets 2 and 3 give -1, sets 1 and 3 give 0.
    // The size is asserted first because the next two lines index the vector.
    ASSERT_EQ(pairs.size(), 2u);
    EXPECT_EQ(std::make_pair(pairs[0].first, pairs[0].second), std::make_pair(1, 2));
    EXPECT_EQ(std::make_pair(pairs[1].first, pairs[1].second), std::make_pair(2, 3));
    EXPECT_TRUE(NonorthogonalPairs({{1, -1, 0}}, {3, 3, 3}).empty());
    const EntryMessage valid = ValidCoefficientsMessage();
    EXPECT_EQ(valid.text, "The coefficients are valid.  Computation may proceed.");
    EXPECT_EQ(valid.title, "Valid Coefficients!");
    EXPECT_EQ(valid.buttonsAndIcon, MsgBoxStyle::OKOnly + MsgBoxStyle::Information);
}

TEST(AbscissaValues, MustBeStrictlyMonotonic)
{
    // Falling values pass as well as rising ones, and neither even spacing nor positive values are
    // required. Only the first element names its type; the bare lists after it take their type
    // from that one, so it has to stay spelled out.
    for (const std::vector<double>& x : {std::vector<double>{1, 2, 4}, {3, 2, 1}, {-5, 0, 0.5, 100}})
        EXPECT_FALSE(CheckAbscissaValues(x).has_value());
    // Ties are tried at the start and at the end, and a change of direction both ways, so a check
    // that looked only at the first or last pair of values would miss one of them.
    for (const std::vector<double>& x : {std::vector<double>{1, 1, 2}, {1, 3, 2}, {2, 1, 3}, {1, 2, 2}}) {
        const std::optional<EntryMessage> m = CheckAbscissaValues(x);
        ASSERT_TRUE(m.has_value());
        EXPECT_EQ(m->text, "The abscissa values are not ordered correctly.  They must be monotonic (consistently "
                           "increasing or consistently decreasing) for a proper trend test.  Please re-enter.");
        EXPECT_EQ(m->title, "Improper Abscissa Values!");
        EXPECT_EQ(m->buttonsAndIcon, MsgBoxStyle::OKOnly + MsgBoxStyle::Critical);
    }
    const EntryMessage valid = ValidAbscissaValuesMessage();
    EXPECT_EQ(valid.text, "The abscissa values are valid.  Computation may proceed.");
    EXPECT_EQ(valid.title, "Valid Abscissa Values!");
}

// Blanks are dropped wherever they stand, so "1 2" reads as 12, and an empty box reads as 0
// without a refusal. That is how a coefficient set left empty reaches the set check as zeros and
// is refused there instead.
TEST(EnteredValue, ReadsNumbersWithThePeriodAndRefusesOtherText)
{
    struct Good {
        const char* text;
        double value;
    };
    const Good good[] = {{"2.5", 2.5}, {" -.5 ", -0.5}, {"1 2", 12}, {"\t3\n", 3}, {"1e3", 1000}, {"", 0},
                         {"+4", 4},    {"7.", 7}};
    for (const Good& g : good) {
        const EnteredValue v = ReadEnteredValue(QString::fromLatin1(g.text), EntryKind::Coefficient, 1,
                                                Design::IndependentGroups);
        EXPECT_FALSE(v.refusal.has_value()) << g.text;
        // Exact equality holds because each expected value here has an exact binary form; a row
        // such as .1 would depend on how the reader rounds.
        EXPECT_EQ(v.value, g.value) << g.text;
    }
    // The kind of entry and the design choose the words of the refusal: "coefficient" or "abscissa
    // value", "Group" or "Treatment", followed by the position passed in. The offending text is
    // quoted as typed.
    const EnteredValue letters = ReadEnteredValue("2a", EntryKind::Coefficient, 2, Design::IndependentGroups);
    ASSERT_TRUE(letters.refusal.has_value());
    EXPECT_EQ(letters.refusal->text, "\"2a\" is not a number.  Please re-enter the coefficient for Group 2.");
    EXPECT_EQ(letters.refusal->title, "Input Error!");
    EXPECT_EQ(letters.refusal->buttonsAndIcon, MsgBoxStyle::OKOnly + MsgBoxStyle::Critical);
    const EnteredValue comma = ReadEnteredValue("1,5", EntryKind::AbscissaValue, 3, Design::RepeatedMeasures);
    ASSERT_TRUE(comma.refusal.has_value());
    EXPECT_EQ(comma.refusal->text, "\"1,5\" is not a number.  Please re-enter the abscissa value for Treatment 3.");
    for (const char* text : {"abc", "-", ".", "1e", "--1", "1.2.3"})
        EXPECT_TRUE(ReadEnteredValue(text, EntryKind::Coefficient, 1, Design::IndependentGroups).refusal) << text;
    // Well formed but beyond the range of a double, so it gets a message of its own and not the
    // one for text that is no number.
    const EnteredValue huge = ReadEnteredValue("1e999", EntryKind::Coefficient, 1, Design::IndependentGroups);
    ASSERT_TRUE(huge.refusal.has_value());
    EXPECT_EQ(huge.refusal->text, "\"1e999\" is too large a number.  Please re-enter the coefficient for Group 1.");
}

}  // namespace
