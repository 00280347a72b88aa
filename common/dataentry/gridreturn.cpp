#include "common/dataentry/gridreturn.h"

#include "common/dataentry/dataentry.h"
#include "common/dataentry/datagridwindow.h"
#include "common/dataentry/scoretext.h"
#include "common/dataentry/workingscores.h"
#include "common/shell/shell.h"
#include "common/problem/analysis.h"
#include "platform/busypointer.h"
#include "platform/flexgrid.h"

#include <QStringList>

#include <algorithm>

void ReturnToDataGrid(DataEntry& dataEntry, QWidget* dialog, bool revert, bool switching)
{
    busyPointer().showBusy();
    if (revert)
        RestoreAcceptedScores(dataEntry.problem, dataEntry.analysis);
    const std::vector<double> values = dataEntry.analysis.workingScores();
    QStringList texts;
    texts.reserve(qsizetype(values.size()));
    const DataEntryOptions& options = dataEntry.options;
    for (double v : values) {
        if (options.exactScoreTexts)
            texts << (v >= 1.0 ? QLatin1Char(' ') + FileScoreText(v) : FileScoreText(v));
        else
            texts << (options.signedScoreTexts ? SignedScoreText(v) : WorkingScoreText(v));
    }
    DataGridWindow* grid = dataEntry.dataGridWindow();
    // The grid shows the transformed or screened scores while the data
    // file would still receive the texts Data OK accepted: a save waits for
    // Data OK to accept what the grid shows. Revert shows those again.
    dataEntry.state.ScoresEditedSinceCheck = !revert;
    if (grid) {
        grid->setWorkingScores(texts, values);
        // The rewrite walks the score column row by row, so the grid's
        // current cell ends on the last score.
        if (!texts.isEmpty()) {
            grid->scoresGrid->setCol(grid->scoreColumn());
            grid->scoresGrid->setRow(std::min(int(texts.size()), grid->scoresGrid->Rows()) - 1);
        }
    }
    if (switching)
        dataEntry.shell.layout.FormSwitching = true;
    dataEntry.shell.windows.unload(dialog);
    if (grid)
        grid->show();
}
