// Lisketh: planned comparisons and trends on the groups of a one-way
// design, independent groups or repeated measures.

#include "common/shell/programmain.h"
#include "programs/lisketh/liskethprogram.h"
#include "programs/lisketh/shell/liskethstartwindow.h"

int main(int argc, char** argv)
{
    lisketh::LiskethProgram program;
    return RunProgram(argc, argv, QStringLiteral("Lisketh"), [&](const QString& folder) {
        lisketh::Main(program, folder);
        return static_cast<QWidget*>(program.startWindow.data());
    });
}
