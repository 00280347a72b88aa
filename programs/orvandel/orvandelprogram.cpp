/*
 * Supplies the program's profile and opens its two windows, held in guarded pointers that become
 * null once a window is destroyed.
 */
#include "programs/orvandel/orvandelprogram.h"

#include "programs/orvandel/probabilityinputwindow.h"
#include "programs/orvandel/probabilitytablewindow.h"

namespace orvandel {

ProgramProfile OrvandelProfile()
{
    return SmallProgramProfile(QStringLiteral("Orvandel"), QStringLiteral("About Orvandel"),
                               QStringLiteral("Version 2.3"));
}

OrvandelProgram::OrvandelProgram() : SmallProgram(OrvandelProfile()) {}

QWidget* OrvandelProgram::showStartWindow()
{
    return showInputWindow();
}

ProbabilityInputWindow* OrvandelProgram::showInputWindow()
{
    return shell.showWindow(startWindow, [this] { return new ProbabilityInputWindow(*this); });
}

ProbabilityTableWindow* OrvandelProgram::showTableWindow()
{
    // A table that is still loaded goes first, so that the new one is made from the present
    // options and no older texts stay on screen.
    if (tableWindow && shell.windows.isLoaded(tableWindow))
        shell.windows.unload(tableWindow);
    tableWindow = new ProbabilityTableWindow(*this);
    return shell.showWindow(tableWindow, [this] { return new ProbabilityTableWindow(*this); });
}

void Main(OrvandelProgram& program, const QString& programFolder)
{
    StartSmallProgram(program, programFolder);
}

}  // namespace orvandel
