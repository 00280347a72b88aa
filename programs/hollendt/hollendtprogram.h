#pragma once
// Hollendt's run: the small programs' shell, the critical-value tables
// read once at start-up from "Hollendt.tbl" beside the program, and the
// one working window, the test window.

#include "common/shell/smallprogram.h"
#include "programs/hollendt/engine/criticalvaluetables.h"

#include <QPointer>

namespace hollendt {

class SignificanceTestWindow;

struct HollendtProgram : SmallProgram {
    HollendtProgram();

    // The test window, loaded when it is not loaded.
    QWidget* showStartWindow() override;
    // Quits the event loop once it runs: a table file that cannot be read
    // ends the program before the loop has started.
    void endProgram() override;

    CriticalValueTables tables;

    QPointer<SignificanceTestWindow> startWindow;
};

ProgramProfile HollendtProfile();

// The program's start-up: the small programs' start-up steps, then the
// critical-value tables from the table file in `programFolder`. A missing
// or damaged file is reported ("Fatal problem!") and the program ends
// through its exit routine, with no window left; otherwise the test window
// is shown. Returns the test window, or nothing when the program ends.
QWidget* StartHollendt(HollendtProgram& program, const QString& programFolder);
void Main(HollendtProgram& program, const QString& programFolder);

}  // namespace hollendt
