/*
 * Starts and ends the program. StartHollendt brings up the shell's services and settings, loads
 * the critical-value tables and opens the test window once they are in the program object. A
 * failed load is reported and leaves through the exit routine, so that no window opens without
 * tables.
 */
#include "programs/hollendt/hollendtprogram.h"

#include "common/shell/exitroutine.h"
#include "common/shell/preferences.h"
#include "common/shell/startup.h"
#include "platform/prompter.h"
#include "programs/hollendt/significancetestwindow.h"

#include <QCoreApplication>
#include <QDir>
#include <QMetaObject>

namespace hollendt {

ProgramProfile HollendtProfile()
{
    return SmallProgramProfile(QStringLiteral("Hollendt"), QStringLiteral("About Hollendt"),
                               QStringLiteral("Version 2.3"));
}

HollendtProgram::HollendtProgram() : SmallProgram(HollendtProfile()) {}

QWidget* HollendtProgram::showStartWindow()
{
    return shell.showWindow(startWindow, [this] { return new SignificanceTestWindow(*this); });
}

void HollendtProgram::endProgram()
{
    // A direct quit() before exec() has no effect; the queued call waits in the event queue until
    // the loop takes it.
    QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit, Qt::QueuedConnection);
}

QWidget* StartHollendt(HollendtProgram& program, const QString& programFolder)
{
    Shell& shell = program.shell;
    StartSystemServices(shell, programFolder);
    ReadRunMaximized(shell.settings(), shell.preferences);
    ReportUnreadSettings(shell);
    QString folder = QDir::toNativeSeparators(programFolder);
    // The folder is passed on ending in one separator: "C:\Stats" becomes "C:\Stats\", while a
    // root such as "C:\" stays as it is.
    if (!folder.endsWith(QDir::separator()))
        folder += QDir::separator();
    const TableFileLoad load = LoadCriticalValueTables(folder);
    if (load.status != TableFileStatus::Loaded) {
        const TableFileMessage message = TableFileProblemMessage(load.status, folder);
        prompter().MsgBox(message.text, message.style, message.title);
        shell.flags.ExitRequested = true;
        ExitProgram(shell);
        return nullptr;
    }
    // Stored before the window is made, as the window gets its tables through the program object.
    program.tables = load.tables;
    return program.showStartWindow();
}

void Main(HollendtProgram& program, const QString& programFolder)
{
    StartHollendt(program, programFolder);
}

}  // namespace hollendt
