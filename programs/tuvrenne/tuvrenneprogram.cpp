/*
 * Supplies the program's profile, random source and start window; the window is created by a
 * callback and handed the whole program, through which it reaches both the shell and the source.
 */
#include "programs/tuvrenne/tuvrenneprogram.h"

#include "programs/tuvrenne/latinsquarewindow.h"

namespace tuvrenne {

ProgramProfile TuvrenneProfile()
{
    return SmallProgramProfile(QStringLiteral("Tuvrenne"), QStringLiteral("About Random Latin Square"),
                               QStringLiteral("Version 2.3"));
}

TuvrenneProgram::TuvrenneProgram()
    : SmallProgram(TuvrenneProfile()), source(std::make_unique<TimeOfDayUniform>())
{
}

QWidget* TuvrenneProgram::showStartWindow()
{
    // startWindow is a QPointer and becomes null when the window is deleted.
    return shell.showWindow(startWindow, [this] { return new LatinSquareWindow(*this); });
}

void Main(TuvrenneProgram& program, const QString& programFolder)
{
    StartSmallProgram(program, programFolder);
}

}  // namespace tuvrenne
