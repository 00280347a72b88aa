/*
 * Passes the dialogs' requests on to the data grid's shared functions and keeps no scores itself,
 * so each call works on the problem and analysis as they stand then.
 */
#include "common/dataentry/scoretarget.h"

#include "common/dataentry/dataentry.h"
#include "common/dataentry/gridreturn.h"
#include "common/dataentry/workingscores.h"
#include "common/problem/analysis.h"
#include "common/problem/problem.h"

std::vector<double> DataGridScoreTarget::currentScores() const
{
    return CurrentScores(dataEntry_.problem);
}

std::vector<double> DataGridScoreTarget::workingScores() const
{
    // With ScoresOnlyAnalysis this is empty until loadScores has run.
    return dataEntry_.analysis.workingScores();
}

void DataGridScoreTarget::useAdjusted(const std::vector<double>& values)
{
    UseAdjustedScores(dataEntry_.problem, dataEntry_.analysis, values);
}

void DataGridScoreTarget::returnFrom(QWidget* dialog, bool revert, bool switching)
{
    ReturnToDataGrid(dataEntry_, dialog, revert, switching);
}
