#include "common/plot/boundsinput.h"

#include "platform/basic.h"
#include "platform/prompter.h"

std::optional<double> AskNumber(const QString& prompt, const QString& title)
{
    for (;;) {
        const std::optional<QString> answer = prompter().InputBox(prompt, title, QString());
        if (!answer || answer->trimmed().isEmpty())
            return std::nullopt;
        double value = 0;
        if (TryCDbl(*answer, value))
            return value;
        prompter().MsgBox(QStringLiteral("Please enter a number."), MsgBoxStyle::OKOnly | MsgBoxStyle::Critical,
                          QStringLiteral("Input Error!"));
    }
}

bool AskBounds(const QString& lowerTitle, const QString& upperTitle, double& lower, double& upper)
{
    for (;;) {
        const std::optional<double> low = AskNumber(QStringLiteral("Lower Bound"), lowerTitle);
        if (!low)
            return false;
        lower = *low;
        const std::optional<double> high = AskNumber(QStringLiteral("Upper Bound"), upperTitle);
        if (!high)
            return false;
        upper = *high;
        if (upper > lower)
            return true;
        prompter().MsgBox(QStringLiteral("The upper bound must be a larger number than the lower bound.  "
                                         "Please re-enter the end points."),
                          MsgBoxStyle::OKOnly | MsgBoxStyle::Critical, QStringLiteral("Input Error!"));
    }
}
