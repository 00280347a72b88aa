#pragma once
// The base of the small programs' working windows: the window base with
// the menus those windows share. "Set &Preferences" holds "Run &Maximized",
// which switches the window between its maximized and normal states and
// stores the choice for the next start; "&Help" holds Contents, Search,
// Online Information, the program's Purpose message and its About box.
// The window keeps its controls, its designed places and its own handlers.

#include "common/shell/programwindow.h"

class QAction;
class QMenu;
class Shell;

// The exit item of the small programs' working windows that print.
inline constexpr char kSmallProgramExitCaption[] = "E&xit                           Alt + F4";

// The program's Help menu of a small program's working window.
struct SmallProgramHelpMenu {
    QMenu** menu;
    QAction** contents;
    QAction** search;
    QAction** online;
    QAction** purpose;
    QAction** about;
};

class SmallProgramWindow : public ProgramWindow {
    Q_OBJECT
public:
    // Run Maximized: the check mark, the preference ("True" or "False",
    // stored at once) and the window's state follow each other.
    void onRunMaximizedTriggered();
    // The program's help file at its questions and answers, in the browser.
    void onOnlineInformationTriggered();
    // The Purpose message: the program's purpose in its own words.
    void onPurposeTriggered();
    void onAboutTriggered();

protected:
    // `purpose` is the Purpose message's text.
    SmallProgramWindow(Shell& shell, QString purpose);

    // "Set &Preferences" with "Run &Maximized", checked when the stored
    // preference is "True".
    QMenu* createPreferenceMenu(QAction** runMaximized);
    // "&Help": "&Contents...", "&Search...", "Online Information", a
    // separator, "&Purpose...", a separator, "&About...".
    void createProgramHelpMenu(const SmallProgramHelpMenu& help);

    // The font the controls take when the window is resized: "Arial" while
    // it is maximized, "MS Sans Serif" in its normal state.
    QString resizeFontName() const;
    // The window's resize steps, run at every resize of its inner area: its
    // controls at their fractions of it, in the font resizeFontName gives.
    virtual void onResized() = 0;
    // A change of the window's state lays the window out again, in the font
    // of the state it is now in: a window manager may give the window its
    // new size before it tells it its new state, and the resize then took
    // the font of the state the window was leaving.
    void changeEvent(QEvent* event) override;

    // For the window's event filter, which sees the keys of its boxes: the
    // shortcut of an enabled menu item comes before the box's own keys, so
    // that Ctrl+C typed in a box runs the menu's copy command. A text box
    // otherwise claims the standard editing keys for itself, and its key
    // filter would refuse them as typed characters.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Shell& shell_;
    QString purpose_;
    QAction* runMaximized_ = nullptr;
};
