#pragma once
// The application shell of one program run: its profile, the state of every
// shell concern, the settings store, the loaded windows and the hidden
// helper window. The program's own state (design, scores, results) lives
// beside it in the program; the shell reaches it only through the
// ShellProgram the program implements.

#include "common/shell/hiddenhelperwindow.h"
#include "common/shell/layout.h"
#include "common/shell/recentfiles.h"
#include "common/shell/shellprogram.h"
#include "common/shell/shellstate.h"
#include "common/shell/windowregistry.h"

#include <QIcon>
#include <QPointer>

#include <memory>

class SettingsStore;

class Shell {
public:
    Shell(ProgramProfile profile, ShellProgram& program);
    ~Shell();
    Shell(const Shell&) = delete;
    Shell& operator=(const Shell&) = delete;

    ProgramProfile profile;
    SystemState system;
    Preferences preferences;
    LayoutGlobals layout;
    ProblemFlags flags;
    RecentFileList recent;
    ResultWindowsState results;
    WindowRegistry windows;

    // The program's settings store ("<Program>_Setup", section "Settings").
    SettingsStore& settings();

    // The hidden helper window; loaded by the start-up.
    void loadHelperWindow();
    HiddenHelperWindow* helperWindow() const { return helperWindow_; }
    // The icon every window takes: the helper window's.
    QIcon icon() const;

    // A window's designed size and vertical place for its load, with the
    // program's icon and the run-maximized preference every window takes.
    ProportionalLayout::Design windowDesign(double widthTwips, double heightTwips, bool centred,
                                            QStringList noFont = {}) const;

    // The program run by this shell: its save question, its part of the
    // problem reset and the end of the run.
    ShellProgram& program() const { return program_; }

    // Shows `window` in front, loading it anew through `load` when it is
    // not loaded.
    template <class T, class Load>
    T* showWindow(QPointer<T>& window, Load load)
    {
        if (!window || !windows.isLoaded(window))
            window = load();
        window->show();
        window->raise();
        window->activateWindow();
        return window;
    }

private:
    ShellProgram& program_;
    std::unique_ptr<SettingsStore> settings_;
    QPointer<HiddenHelperWindow> helperWindow_;
};
