/*
 * Ties the permutation window to the small programs' shell, which builds it on request with this
 * program object as its argument.
 */
#include "programs/glaswick/glaswickprogram.h"

#include "programs/glaswick/engine/permutations.h"
#include "programs/glaswick/permutationwindow.h"

namespace glaswick {

ProgramProfile GlaswickProfile()
{
    return SmallProgramProfile(QStringLiteral("Glaswick"), QStringLiteral("About Random Permutation"),
                               QStringLiteral("Version 2.3"));
}

// nextSeed holds the function SystemSeed, not a number from it, so no seed is drawn here.
GlaswickProgram::GlaswickProgram() : SmallProgram(GlaswickProfile()), nextSeed(SystemSeed) {}

QWidget* GlaswickProgram::showStartWindow()
{
    return shell.showWindow(startWindow, [this] { return new PermutationWindow(*this); });
}

void Main(GlaswickProgram& program, const QString& programFolder)
{
    StartSmallProgram(program, programFolder);
}

}  // namespace glaswick
