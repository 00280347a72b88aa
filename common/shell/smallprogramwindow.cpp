/*
 * Builds the preference and help menus of a small program's window and answers their items,
 * handing most of the work to shell functions that share one Shell. createPreferenceMenu has to
 * run before onRunMaximizedTriggered can, since it creates the action the handler reads. Keys
 * typed in a watched box pass through eventFilter, where a matching menu shortcut wins over the
 * box. A change of the window's state goes through changeEvent to the derived window's onResized.
 */
#include "common/shell/smallprogramwindow.h"

#include "common/shell/aboutbox.h"
#include "common/shell/menucommands.h"
#include "common/shell/shell.h"
#include "platform/prompter.h"

#include <QAction>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>

namespace {

// Whether `keys` is the shortcut of one of the enabled, shown `items` or of
// an item of their submenus.
bool isMenuShortcut(const QList<QAction*>& items, const QKeySequence& keys)
{
    for (const QAction* item : items) {
        // Skipping the item also leaves out its whole submenu, so a shortcut below a disabled menu
        // stays with the box.
        if (!item->isEnabled() || !item->isVisible())
            continue;
        // An item with a submenu is judged by the submenu's items alone. The match is on the
        // complete sequence, so a single key combination does not match a shortcut of several
        // strokes.
        if (item->menu() ? isMenuShortcut(item->menu()->actions(), keys) : item->shortcuts().contains(keys))
            return true;
    }
    return false;
}

}  // namespace

SmallProgramWindow::SmallProgramWindow(Shell& shell, QString purpose)
    : ProgramWindow(shell), shell_(shell), purpose_(std::move(purpose))
{
}

QMenu* SmallProgramWindow::createPreferenceMenu(QAction** runMaximized)
{
    QMenu* menu = createMenu(QStringLiteral("Set &Preferences"), {{&runMaximized_, "Run &Maximized"}});
    runMaximized_->setCheckable(true);
    // The comparison is exact: a stored text other than "True" leaves the item unchecked.
    // setChecked does not emit triggered, so showing the stored choice does not store it again.
    runMaximized_->setChecked(shell_.preferences.RunMaximizedSetting == QLatin1String("True"));
    connect(runMaximized_, &QAction::triggered, this, &SmallProgramWindow::onRunMaximizedTriggered);
    *runMaximized = runMaximized_;
    return menu;
}

void SmallProgramWindow::createProgramHelpMenu(const SmallProgramHelpMenu& help)
{
    *help.menu = createMenu(QStringLiteral("&Help"), {{help.contents, "&Contents...", "", MenuCommand::HelpContents},
                                                      {help.search, "&Search...", "", MenuCommand::HelpSearch},
                                                      {help.online, "Online Information"},
                                                      MenuItem::separator(),
                                                      {help.purpose, "&Purpose..."},
                                                      MenuItem::separator(),
                                                      {help.about, "&About..."}});
    // These pointers are valid only after createMenu has filled them in.
    connect(*help.online, &QAction::triggered, this, &SmallProgramWindow::onOnlineInformationTriggered);
    connect(*help.purpose, &QAction::triggered, this, &SmallProgramWindow::onPurposeTriggered);
    connect(*help.about, &QAction::triggered, this, &SmallProgramWindow::onAboutTriggered);
}

void SmallProgramWindow::onRunMaximizedTriggered()
{
    // The item's check mark has already switched with the click.
    SwitchRunMaximized(shell_, this, runMaximized_->isChecked());
}

void SmallProgramWindow::onOnlineInformationTriggered()
{
    OpenOnlineInformation(shell_);
}

void SmallProgramWindow::onPurposeTriggered()
{
    prompter().MsgBox(purpose_, MsgBoxStyle::Information, QStringLiteral("Purpose"));
}

void SmallProgramWindow::onAboutTriggered()
{
    ShowAboutBox(shell_);
}

QString SmallProgramWindow::resizeFontName() const
{
    return isMaximized() ? QStringLiteral("Arial") : QStringLiteral("MS Sans Serif");
}

void SmallProgramWindow::changeEvent(QEvent* event)
{
    ProgramWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange)
        onResized();
}

bool SmallProgramWindow::eventFilter(QObject* watched, QEvent* event)
{
    // Qt offers a key as ShortcutOverride before it tries the shortcuts, and a widget that accepts
    // the offer receives the key as typing. With the menu bar disabled the search is skipped.
    if (event->type() == QEvent::ShortcutOverride && menuBar()->isEnabled()
        && isMenuShortcut(menuBar()->actions(), QKeySequence(static_cast<QKeyEvent*>(event)->keyCombination())))
        return true;  // left unclaimed by the box: the menu's shortcut runs
    return ProgramWindow::eventFilter(watched, event);
}
