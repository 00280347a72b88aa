#include "common/dataentry/scoresonly.h"

#include "common/dataentry/dataentry.h"
#include "common/dataentry/form2.h"
#include "platform/prompter.h"

void ScoresOnlyAnalysis::loadScores()
{
    working_ = CurrentScores(problem_);
}

void ScoresOnlyAnalysis::clearScores()
{
    working_.clear();
}

void ShowNotAvailable(DataEntry& dataEntry, const QString& what)
{
    prompter().MsgBox(what, MsgBoxStyle::OKOnly | MsgBoxStyle::Exclamation,
                      QStringLiteral("Not Available!"));
    if (Form2* grid = dataEntry.form2())
        grid->show();
}
