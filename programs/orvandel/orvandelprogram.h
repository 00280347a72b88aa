#pragma once
// Orvandel's run: the small programs' shell, the options the input window
// hands to the table window, and the two windows, which replace each
// other: Display table unloads the input window and shows the table, the
// table's Restart unloads the table and shows a new input window.

#include "common/shell/smallprogram.h"
#include "programs/orvandel/engine/probabilitytable.h"

#include <QPointer>

namespace orvandel {

class ProbabilityInputWindow;
class ProbabilityTableWindow;

struct OrvandelProgram : SmallProgram {
    OrvandelProgram();

    // The input window, loaded anew when it is not loaded.
    QWidget* showStartWindow() override;
    ProbabilityInputWindow* showInputWindow();
    // A table window newly loaded from the options.
    ProbabilityTableWindow* showTableWindow();

    // The further level and the specific number of tests asked for, written
    // by the input window and read by the table window when it loads.
    TableOptions options;

    QPointer<ProbabilityInputWindow> startWindow;
    QPointer<ProbabilityTableWindow> tableWindow;
};

ProgramProfile OrvandelProfile();

// The program's start-up: the small programs' start-up steps, then the
// input window.
void Main(OrvandelProgram& program, const QString& programFolder);

}  // namespace orvandel
