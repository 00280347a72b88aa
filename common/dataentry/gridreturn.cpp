#include "common/dataentry/gridreturn.h"

#include "common/dataentry/dataentry.h"
#include "common/dataentry/form2.h"
#include "common/dataentry/scoretext.h"
#include "common/dataentry/workingscores.h"
#include "common/shell/shell.h"
#include "common/problem/analysis.h"
#include "platform/busypointer.h"

#include <QStringList>

void ReturnToDataGrid(DataEntry& dataEntry, QWidget* dialog, bool revert)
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
    if (grid)
        grid->setScoreTexts(texts);
    dataEntry.shell.layout.FormSwitching = true;
    dataEntry.shell.windows.unload(dialog);
    if (grid)
        grid->show();
}
