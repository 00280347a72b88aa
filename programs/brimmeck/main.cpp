// Brimmeck: factorial analysis of variance for up to eight factors.

#include "common/shell/programmain.h"
#include "programs/brimmeck/brimmeckprogram.h"
#include "programs/brimmeck/shell/brimmeckstartwindow.h"

int main(int argc, char** argv)
{
    brimmeck::BrimmeckProgram program;
    return RunProgram(argc, argv, QStringLiteral("Brimmeck"), [&](const QString& folder) {
        brimmeck::Main(program, folder);
        return static_cast<QWidget*>(program.startWindow.data());
    });
}
