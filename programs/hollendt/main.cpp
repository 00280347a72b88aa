// Hollendt: the Schumann and Bradley test of two F ratios or two multiple
// R-squared values.

#include "common/shell/programmain.h"
#include "programs/hollendt/hollendtprogram.h"

int main(int argc, char** argv)
{
    hollendt::HollendtProgram program;
    return RunProgram(argc, argv, program.shell.profile.programName,
                      [&](const QString& folder) { return hollendt::StartHollendt(program, folder); });
}
