// Data OK: the scores in the grid become the accepted data of the problem
// once every score is present and a number and, for typed scores, the
// values far from the others have been confirmed.

#include "common/dataentry/datacheck.h"
#include "common/dataentry/dataentry.h"
#include "common/dataentry/datagridwindow.h"
#include "common/dataentry/scoretext.h"
#include "common/dataentry/workingscores.h"
#include "common/shell/preferences.h"
#include "common/shell/shell.h"
#include "common/problem/problem.h"
#include "platform/busypointer.h"
#include "platform/flexgrid.h"
#include "platform/prompter.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>

namespace {

using namespace MsgBoxStyle;

constexpr int kUpKey = 38;
constexpr int kDownKey = 40;

}  // namespace

// Brings the cursor onto `row` and into view, the way the user would with
// the arrow keys, so that typing goes there and the commands that need
// accepted data are off.
void DataGridWindow::placeCursorOn(int row)
{
    const int n = design_.NumScores;
    CurrentRow = row;
    GridTopRow = row > VisibleGridRows - 1 ? row - VisibleGridRows + 1 : 0;
    assignTopRow();
    int key = row == 0 ? kUpKey : kDownKey;
    scoresGrid->setRow(row == 0 ? std::min(1, n - 1) : row - 1);
    onScoresGridKeyDown(key, 0);
    if (row != 0)
        scoresGrid->setRow(row);
}

void DataGridWindow::refuseScore(int row, const QString& title, const QString& message)
{
    EnableFormWindow(this);
    scoresGrid->setFocus();
    placeCursorOn(row);
    busyPointer().showDefault();
    prompter().MsgBox(message, OKOnly | Critical, title);
}

void DataGridWindow::onDataOkClicked()
{
    busyPointer().showBusy();
    DisableFormWindow(this);
    const QStringList texts = scoreTexts();
    const QString title = QStringLiteral("Data Entry Error!");
    const DataEntryOptions& options = dataEntry_.options;
    if (const auto missing = FindMissingScore(texts))
        return refuseScore(*missing, title, MissingScoreMessage());
    ScoreConversion converted = ConvertScoreTexts(texts);
    if (converted.badRow)
        return refuseScore(*converted.badRow, title,
                           converted.outOfRange
                               ? OutOfRangeMessage(*converted.badRow, texts[*converted.badRow])
                               : NotANumberMessage(*converted.badRow, texts[*converted.badRow]));
    // Only "False" switches the common screening off: nothing stored yet (a
    // fresh installation) means on, as the start window's menu shows it.
    const QString& setting = shell_.preferences.OutlierCheckSetting;
    const ProblemFlags& flags = shell_.flags;
    const bool screen = options.strictOutlierCheck
                            ? setting == TruthText(true) && (!flags.DataFromFile || flags.DataChanged)
                            : setting != TruthText(false) && !flags.DataFromFile;
    QStringList accepted = texts;
    TakeWrittenNumbers(*scoresGrid, scoreColumn(), accepted, converted.values);
    if (screen && !screenOutliers(converted.values))
        return;
    acceptScores(accepted, std::move(converted.values));
}

// Asks about every typed score outside the trimmed band, in grid order,
// unless the user confirmed it before. False when the user wants to correct
// one (No) or stopped the check (Cancel, which also switches it off for the
// rest of the problem).
bool DataGridWindow::screenOutliers(const std::vector<double>& values)
{
    const auto band = OutlierBandOf(values, dataEntry_.options.outlierDivisor);
    if (!band)
        return true;
    for (size_t i = 0; i < values.size(); ++i) {
        if (ConfirmedOutliers[i + 1] || band->contains(values[i]))
            continue;
        EnableFormWindow(this);
        scoresGrid->setFocus();
        placeCursorOn(int(i));
        busyPointer().showDefault();
        const int answer = prompter().MsgBox(
            QStringLiteral("  The value entered,")
                + (dataEntry_.options.outlierValueAsStr ? SingleStr(values[i])
                                                        : SingleText(values[i]))
                + QStringLiteral(", is more than 4 Standard Deviations from the (trimmed) Mean of "
                                 "the scores.  Is it correct?")
                + QLatin1Char('\r')
                + QStringLiteral("   Clicking the Cancel button will end the check for outliers."),
            YesNoCancel | Exclamation, QStringLiteral("Possible Data Entry Error?"));
        if (answer == MsgBoxAnswer::Yes) {
            ConfirmedOutliers[i + 1] = true;
            continue;
        }
        if (answer == MsgBoxAnswer::No) {
            ConfirmedOutliers[i + 1] = false;
        } else {
            shell_.preferences.OutlierCheckSetting = QStringLiteral("False");
        }
        return false;
    }
    return true;
}

void DataGridWindow::acceptScores(const QStringList& texts, std::vector<double> values)
{
    const int n = design_.NumScores;
    CurrentRow = n - 1;
    if (n > 0)
        scoresGrid->setRow(n - 1);
    const ScoreRange range = RangeOf(values);
    // A marked score keeps its mark in its text, as the data file holds it.
    QStringList accepted = texts;
    int imputed = 0;
    if (dataEntry_.options.imputedMarks) {
        for (int r = 0; r < accepted.size(); ++r) {
            if (imputedMark(r)) {
                accepted[r] += QLatin1Char('I');
                ++imputed;
            }
        }
    }
    problem_.scores.ImputedScoreCount = imputed;
    AcceptScores(problem_, analysis_, accepted, std::move(values));
    DataEntryState& state = dataEntry_.state;
    state.SmallestScore = range.smallest;
    state.LargestScore = range.largest;
    state.ScoresEditedSinceCheck = false;
    shell_.flags.NoDataAccepted = false;
    dataEntry_.navigator.scoresAccepted();

    CopyItem->setEnabled(true);
    PasteItem->setEnabled(false);
    for (QPushButton* b : {AnovaButton, Transform, screenDataButton})
        b->setEnabled(true);
    if (dataEntry_.options.twoWayAfterDataOk) {
        Tables->setEnabled(true);
        Graphs->setEnabled(true);
    }
    for (QAction* a : {PrintItem, NewWinword, ExistingWinword, SaveItem})
        a->setEnabled(true);
    busyPointer().showDefault();
    EnableFormWindow(this);
    AnovaButton->setFocus();
}
