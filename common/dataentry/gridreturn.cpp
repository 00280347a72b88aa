#include "common/dataentry/gridreturn.h"

#include "common/dataentry/dataentry.h"
#include "common/dataentry/form2.h"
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
    const bool signedTexts = dataEntry.options.signedScoreTexts;
    for (double v : values)
        texts << (signedTexts ? SignedScoreText(v) : WorkingScoreText(v));
    Form2* grid = dataEntry.form2();
    // The grid shows the transformed or screened scores while the data
    // file would still receive the texts Data OK accepted: a save waits for
    // Data OK to accept what the grid shows. Revert shows those again.
    dataEntry.state.ScoresEditedSinceCheck = !revert;
    if (grid) {
        grid->setScoreTexts(texts);
        // The rewrite walks the score column row by row, so the grid's
        // current cell ends on the last score.
        if (!texts.isEmpty()) {
            grid->Grid1->setCol(grid->scoreColumn());
            grid->Grid1->setRow(std::min(int(texts.size()), grid->Grid1->Rows()) - 1);
        }
    }
    if (switching)
        dataEntry.shell.layout.FormSwitching = true;
    dataEntry.shell.windows.unload(dialog);
    if (grid)
        grid->show();
}
