// Quendle: analysis of variance of subjects measured over time periods,
// nested in up to three between factors.

#include "common/shell/programmain.h"
#include "programs/quendle/quendleprogram.h"
#include "programs/quendle/shell/quendlestartwindow.h"

int main(int argc, char** argv)
{
    quendle::QuendleProgram program;
    return RunProgram(argc, argv, QStringLiteral("Quendle"), [&](const QString& folder) {
        quendle::Main(program, folder);
        return static_cast<QWidget*>(program.startWindow.data());
    });
}
