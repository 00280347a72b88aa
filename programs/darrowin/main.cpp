// Darrowin: one-way analysis of variance of independent groups.

#include "common/shell/programmain.h"
#include "programs/darrowin/darrowinprogram.h"
#include "programs/darrowin/shell/darrowinstartwindow.h"

int main(int argc, char** argv)
{
    // Declared outside the callback, which holds it by reference, so it lives until RunProgram
    // returns.
    darrowin::DarrowinProgram program;
    return RunProgram(argc, argv, QStringLiteral("Darrowin"), [&](const QString& folder) {
        // Main has to run before startWindow is read.
        darrowin::Main(program, folder);
        return static_cast<QWidget*>(program.startWindow.data());
    });
}
