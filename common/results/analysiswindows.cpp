#include "common/results/analysiswindows.h"

#include "engine/state.h"
#include "engine/workingcells.h"
#include "platform/basic.h"
#include "platform/basicerror.h"
#include "platform/prompter.h"

void RestoreDesignAfterAnalysis(EngineState& engine)
{
    RestoreSubjectsFactor(engine);
    Design& d = engine.design;
    if (d.NamesShortened) {
        for (int f = 1; f <= d.NumFactors; ++f)
            d.FactorNames[size_t(f)] = d.FullFactorNames[size_t(f)];
        d.NamesShortened = false;
    }
    d.ProblemLabel = d.BaseProblemLabel;
}

void ReportEngineError(const BasicError& error, const QString& title)
{
    const QString text = error.description().isEmpty() ? BasicError::standardText(error.number())
                                                       : error.description();
    prompter().MsgBox(QStringLiteral("Error #") + Str(error.number()) + QStringLiteral(": ") + text,
                      MsgBoxStyle::OKOnly | MsgBoxStyle::Critical, title);
}
