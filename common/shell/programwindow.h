#pragma once
// The base of the program's main windows: what every one of them does alike.
// It builds the window's menus from a short description (the standard File
// and Help commands among the window's own items), runs printer set-up,
// exit and the three help commands, routes Alt+F4 and the close box through
// the exit routine or the window's cancel command, ends the loading at
// activation, and captions the Word items for the Word version on hand. The
// window keeps its controls, its table of designed places and its own
// handlers.

#include "common/shell/formevents.h"

#include <QHash>
#include <QMainWindow>

#include <functional>
#include <initializer_list>
#include <span>

class QAction;
class QMenu;
class Shell;

// What choosing a menu item does. The window wires its own items (Own);
// the base wires printer set-up, exit and help, and captions the two Word
// items, which the window wires to its own output commands.
enum class MenuCommand {
    Own,
    Separator,
    NewWord,
    ExistingWord,
    PrinterSetup,
    Exit,
    HelpContents,
    HelpSearch,
    HowToUseHelp,
};

// One item of a menu as designed: the window's member that holds it (none
// for a separator nobody names), its caption and its shortcut.
struct MenuItem {
    QAction** action = nullptr;
    const char* caption = "";
    const char* shortcut = "";
    MenuCommand command = MenuCommand::Own;

    static MenuItem separator(QAction** action = nullptr) { return {action, "", "", MenuCommand::Separator}; }
};

// The Help menu most windows have: Contents, Search and How to Use Help.
struct HelpMenu {
    QMenu** menu;
    QAction** contents;
    QAction** search;
    QAction** howTo;
    const char* searchCaption = "&Search for Help on...";
};

// The File menu of a window whose output goes to the printer and to Word:
// its print item (Ctrl+P), "Print &New" (Ctrl+N) and "Print &Existing"
// (Ctrl+E), the window's own items, then "P&rinter Setup..." (Ctrl+R) and
// its exit item, each after a separator; `setupSeparator` and
// `exitSeparator` receive those separators when the window names them. A
// window whose design words the Word or set-up items otherwise gives their
// captions.
struct OutputFileMenu {
    QMenu** menu;
    QAction** print;
    const char* printCaption;
    QAction** newWord;
    QAction** existingWord;
    QAction** printerSetup;
    QAction** exit;
    const char* exitCaption = "E&xit                   Alt + F4";
    QAction** setupSeparator = nullptr;
    QAction** exitSeparator = nullptr;
    const char* newWordCaption = "Print &New";
    const char* existingWordCaption = "Print &Existing";
    const char* printerSetupCaption = "P&rinter Setup...";
};

class ProgramWindow : public QMainWindow {
    Q_OBJECT
public:
    // Activation ends the window's loading for the layout.
    virtual void onActivated();
    // Alt+F4 anywhere in the window: the exit routine.
    void onAltF4Pressed();

    // The standard commands of the menus.
    void onPrinterSetupTriggered();
    void onExitTriggered();
    void onHelpContentsTriggered();
    void onHelpSearchTriggered();
    void onHowToUseHelpTriggered();

    // Captions the Word items for the Word version on hand, naming what
    // goes to Word ("Data", "Table", "Cell Means", "Graph"): for Word 2 and
    // 6 and above "Print <noun> to &New Winword <v>.0 Document" and "Append
    // <noun> to &Existing Winword <v>.0 Document"; with no word processor
    // (version 0) both items are hidden; other versions keep the designed
    // captions.
    void setWordCaptions(const QString& noun);

    // The help topic a right click on `control` shows; 0 for none.
    int helpTopic(const QObject* control) const { return helpTopics_.value(control); }

protected:
    explicit ProgramWindow(Shell& shell);

    // Starts handling the window events, once the controls and menus exist:
    // activation, Alt+F4 and the close box as `closeBox` says, with the
    // window's `cancel` command for the close boxes that run it.
    void watchFormEvents(CloseBox closeBox, std::function<void()> cancel = {});
    // The same, then the window's own event filter on its inner area and on
    // the `watched` controls (right clicks for help, keys of their own),
    // ahead of the window events.
    void watchWindow(CloseBox closeBox, std::function<void()> cancel = {},
                     std::initializer_list<QWidget*> watched = {});
    // Registers the window as loaded with the shell.
    void markLoaded();
    // Esc in the window runs `cancel`, as in the system's dialog boxes.
    void cancelOnEscape(std::function<void()> cancel);
    void keyPressEvent(QKeyEvent* event) override;

    // The end of a window's construction, once its controls and menus
    // exist: the window watched (watchWindow), its controls' events
    // connected by its `connectEvents`, the window registered as loaded,
    // and its `onLoad` run.
    template <class Window>
    void finishLoading(void (Window::*connectEvents)(), void (Window::*formLoad)(), CloseBox closeBox,
                       std::function<void()> cancel = {}, std::initializer_list<QWidget*> watched = {})
    {
        auto* window = static_cast<Window*>(this);
        watchWindow(closeBox, std::move(cancel), watched);
        (window->*connectEvents)();
        markLoaded();
        (window->*formLoad)();
    }

    // Right clicks on `control` show help topic `topic` of the program's help
    // file (0: none). True when the control had no topic before.
    bool setHelpTopic(const QObject* control, int topic);
    // F1 while `item` is highlighted in its menu (or while the menu whose
    // item it is stands open with nothing highlighted) opens help topic
    // `topic` of the program's help file.
    void setMenuHelpTopic(QAction* item, int topic);
    // For the window's event filter: a right-button release on a control
    // with a topic shows that topic. True when it was shown, the event then
    // taken.
    bool showHelpTopicOnRightClick(QObject* watched, QEvent* event);

    // Adds a menu to the menu bar with the items in the order given, fills
    // the window's members with them and wires the standard commands.
    QMenu* createMenu(const QString& title, std::initializer_list<MenuItem> items);
    // The File menu of an output window under "&File", with the window's
    // `own` items after the Word items.
    void createOutputFileMenu(const OutputFileMenu& file, std::initializer_list<MenuItem> own = {});
    // The standard Help menu under "&Help".
    void createHelpMenu(const HelpMenu& help);
    // The menu bar in the window's font without its bold: the captions of
    // the controls are bold, the menus are not.
    void setPlainMenuFont();

private:
    QMenu* addMenu(const QString& title, std::span<const MenuItem> items);

    Shell& shell_;
    std::function<void()> escape_;
    QAction* newWord_ = nullptr;
    QAction* existingWord_ = nullptr;
    QHash<const QObject*, int> helpTopics_;
    QObject* menuHelpKeys_ = nullptr;
};
