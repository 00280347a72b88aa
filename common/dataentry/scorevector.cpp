/*
 * Hands the dialogs' requests on to the data grid's functions: the analysis supplies the working
 * scores, UseAdjustedScores takes the changed ones and ReturnToDataGrid leads back; no copy is
 * kept here.
 */
#include "common/dataentry/scorevector.h"

#include "common/dataentry/dataentry.h"
#include "common/dataentry/gridreturn.h"
#include "common/dataentry/workingscores.h"
#include "common/problem/analysis.h"

std::vector<double> GridScoreVector::scoresInForce() const
{
    return dataEntry_.analysis.workingScores();
}

void GridScoreVector::useAdjustedScores(const std::vector<double>& values)
{
    UseAdjustedScores(dataEntry_.problem, dataEntry_.analysis, values);
}

void GridScoreVector::returnFrom(QWidget* dialog, bool revert, bool switching)
{
    ReturnToDataGrid(dataEntry_, dialog, revert, switching);
}
