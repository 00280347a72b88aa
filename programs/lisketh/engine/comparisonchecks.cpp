#include "programs/lisketh/engine/comparisonchecks.h"

#include "platform/basic.h"
#include "platform/basicerror.h"
#include "platform/prompter.h"

#include <QRegularExpression>

#include <cmath>

namespace lisketh {

namespace {

constexpr double kSumTolerance = 0.000001;
constexpr double kOrthogonalityTolerance = 0.0001;

QString withoutBlanks(QString text)
{
    text.remove(QLatin1Char(' '));
    text.remove(QLatin1Char('\t'));
    text.remove(QLatin1Char('\n'));
    text.remove(QLatin1Char('\r'));
    return text;
}

EnteredValue refused(const QString& text, const char* what, EntryKind kind, int group, Design design)
{
    const QString box = (kind == EntryKind::Coefficient ? QStringLiteral("coefficient for ")
                                                        : QStringLiteral("abscissa value for "))
        + (design == Design::RepeatedMeasures ? QStringLiteral("Treatment") : QStringLiteral("Group")) + Str(group);
    EnteredValue entered;
    entered.refusal = EntryMessage{QStringLiteral("\"") + text + QStringLiteral("\" ") + QString::fromLatin1(what)
                                       + QStringLiteral(".  Please re-enter the ") + box + QStringLiteral("."),
                                   MsgBoxStyle::OKOnly + MsgBoxStyle::Critical, QStringLiteral("Input Error!")};
    return entered;
}

bool sizesDiffer(const std::vector<int>& sizes)
{
    for (int n : sizes) {
        if (n != sizes.front())
            return true;
    }
    return false;
}

EntryMessage coefficientError(const char* reason)
{
    return {QStringLiteral("The set of coefficients entered is not a proper comparison (") + QString::fromLatin1(reason)
                + QStringLiteral(").  Please re-enter the set."),
            MsgBoxStyle::OKOnly + MsgBoxStyle::Critical, QStringLiteral("Coefficient Error!")};
}

EntryMessage nonorthogonalQuestion(int a, int b, bool plainOrthogonal)
{
    QString text = QStringLiteral("    Comparisons") + Str(a) + QStringLiteral(" and") + Str(b)
        + QStringLiteral(" are not orthogonal.  ");
    if (plainOrthogonal)
        text += QStringLiteral("The nonorthogonality is associated with the unequal group sizes rather than "
                               "inherent in your choice of coefficients.  ");
    text += QStringLiteral("\n\r    The program permits nonorthogonal sets of comparisons, but the various tests "
                           "are not independent.  Do you want to re-define the coefficient sets?");
    return {text, MsgBoxStyle::YesNo + MsgBoxStyle::Exclamation, QStringLiteral("Nonorthogonal comparisons!")};
}

}  // namespace

EnteredValue ReadEnteredValue(const QString& text, EntryKind kind, int group, Design design)
{
    static const QRegularExpression number(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)([eEdD][+-]?\\d+)?$"));
    const QString compact = withoutBlanks(text);
    if (compact.isEmpty())
        return {};
    if (!number.match(compact).hasMatch())
        return refused(text, "is not a number", kind, group, design);
    EnteredValue entered;
    try {
        entered.value = Val(compact);
    } catch (const BasicError&) {
        return refused(text, "is too large a number", kind, group, design);
    }
    if (!std::isfinite(entered.value))
        return refused(text, "is too large a number", kind, group, design);
    return entered;
}

std::optional<EntryMessage> CheckCoefficientSet(const std::vector<double>& set)
{
    bool nonzero = false;
    double sum = 0.0;
    for (double c : set) {
        nonzero = nonzero || c != 0.0;
        sum += c;
    }
    if (!nonzero)
        return coefficientError("the coefficients cannot all be zero");
    if (!(std::fabs(sum) <= kSumTolerance))
        return coefficientError("the sum of the coefficients must be zero");
    return std::nullopt;
}

std::vector<NonorthogonalPair> NonorthogonalPairs(const CoefficientSets& sets, const std::vector<int>& sizes)
{
    const bool unequal = sizesDiffer(sizes);
    std::vector<NonorthogonalPair> pairs;
    for (size_t a = 0; a + 1 < sets.size(); ++a) {
        for (size_t b = a + 1; b < sets.size(); ++b) {
            double weighted = 0.0, plain = 0.0;
            for (size_t i = 0; i < sizes.size(); ++i) {
                plain += sets[a][i] * sets[b][i];
                weighted += sets[a][i] * sets[b][i] / sizes[i];
            }
            const double product = unequal ? weighted : plain;
            if (std::fabs(product) <= kOrthogonalityTolerance)
                continue;
            const bool plainOrthogonal = unequal && std::fabs(plain) < kOrthogonalityTolerance;
            pairs.push_back({int(a) + 1, int(b) + 1, nonorthogonalQuestion(int(a) + 1, int(b) + 1, plainOrthogonal)});
        }
    }
    return pairs;
}

EntryMessage ValidCoefficientsMessage()
{
    return {QStringLiteral("The coefficients are valid.  Computation may proceed."),
            MsgBoxStyle::OKOnly + MsgBoxStyle::Information, QStringLiteral("Valid Coefficients!")};
}

std::optional<EntryMessage> CheckAbscissaValues(const std::vector<double>& x)
{
    const bool increasing = x.size() >= 2 && x[0] < x[1];
    for (size_t i = 0; i + 1 < x.size(); ++i) {
        const bool fault = x[i] == x[i + 1] || (increasing ? x[i] > x[i + 1] : x[i] < x[i + 1]) || std::isnan(x[i])
            || std::isnan(x[i + 1]);
        if (fault)
            return EntryMessage{QStringLiteral("The abscissa values are not ordered correctly.  They must be monotonic "
                                               "(consistently increasing or consistently decreasing) for a proper "
                                               "trend test.  Please re-enter."),
                                MsgBoxStyle::OKOnly + MsgBoxStyle::Critical, QStringLiteral("Improper Abscissa Values!")};
    }
    return std::nullopt;
}

EntryMessage ValidAbscissaValuesMessage()
{
    return {QStringLiteral("The abscissa values are valid.  Computation may proceed."),
            MsgBoxStyle::OKOnly + MsgBoxStyle::Information, QStringLiteral("Valid Abscissa Values!")};
}

}  // namespace lisketh
