/*
 * Builds a window's menus from short descriptions and connects the standard commands to the exit,
 * printer set-up and help routines. A derived window sets its central widget and builds its menus
 * first, then has its events watched and registers itself as loaded. Menus are made in addMenu,
 * which hands the actions back through the caller's pointers and remembers the two Word items;
 * setWordCaptions depends on those. Help topics take two routes: a hash for right clicks on
 * controls, and a property on the action for F1 in a menu.
 */
#include "common/shell/programwindow.h"

#include "common/shell/shell.h"
#include "common/shell/systemservices.h"
#include "platform/helpwindow.h"

#include <QAction>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QMenu>
#include <QMenuBar>

#include <vector>

ProgramWindow::ProgramWindow(Shell& shell)
    : shell_(shell)
{
}

void ProgramWindow::watchFormEvents(CloseBox closeBox, std::function<void()> cancel)
{
    // The lambda calls the virtual onActivated at the time of activation, so a derived window's
    // override is the one that runs.
    new FormEvents(this, shell_, closeBox, std::move(cancel), [this] { onActivated(); });
}

void ProgramWindow::watchWindow(CloseBox closeBox, std::function<void()> cancel,
                                std::initializer_list<QWidget*> watched)
{
    // Qt calls the filter installed last first. The window's own filter therefore goes in after
    // FormEvents, and sees an event before any filter FormEvents has put on the same object.
    watchFormEvents(closeBox, std::move(cancel));
    // centralWidget() is null until the window has set one, so that has to happen before this
    // call.
    centralWidget()->installEventFilter(this);
    for (QWidget* control : watched)
        control->installEventFilter(this);
}

void ProgramWindow::markLoaded()
{
    shell_.windows.loaded(this);
}

void ProgramWindow::cancelOnEscape(std::function<void()> cancel)
{
    escape_ = std::move(cancel);
}

void ProgramWindow::keyPressEvent(QKeyEvent* event)
{
    // With no cancel command set, Esc goes on to QMainWindow like other keys; otherwise it is used
    // up here.
    if (escape_ && event->matches(QKeySequence::Cancel)) {
        escape_();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

void ProgramWindow::onActivated()
{
    shell_.layout.LoadingForm = false;
}

void ProgramWindow::onAltF4Pressed()
{
    RunExitRoutine(shell_);
}

QMenu* ProgramWindow::createMenu(const QString& title, std::initializer_list<MenuItem> items)
{
    // The span only borrows the list's storage, which lives until the caller's full expression
    // ends. addMenu keeps the actions it makes, not the items.
    return addMenu(title, std::span<const MenuItem>(items.begin(), items.size()));
}

void ProgramWindow::createOutputFileMenu(const OutputFileMenu& file, std::initializer_list<MenuItem> own)
{
    std::vector<MenuItem> items{{file.print, file.printCaption, "Ctrl+P"},
                                {file.newWord, file.newWordCaption, "Ctrl+N", MenuCommand::NewWord},
                                {file.existingWord, file.existingWordCaption, "Ctrl+E", MenuCommand::ExistingWord}};
    items.insert(items.end(), own.begin(), own.end());
    items.push_back(MenuItem::separator(file.setupSeparator));
    items.push_back({file.printerSetup, file.printerSetupCaption, "Ctrl+R", MenuCommand::PrinterSetup});
    items.push_back(MenuItem::separator(file.exitSeparator));
    items.push_back({file.exit, file.exitCaption, "", MenuCommand::Exit});
    *file.menu = addMenu(QStringLiteral("&File"), items);
}

QMenu* ProgramWindow::addMenu(const QString& title, std::span<const MenuItem> items)
{
    QMenu* menu = menuBar()->addMenu(title);
    for (const MenuItem& item : items) {
        QAction* action = nullptr;
        if (item.command == MenuCommand::Separator) {
            action = menu->addSeparator();
        } else {
            action = menu->addAction(QString::fromUtf8(item.caption));
            action->setShortcut(QKeySequence(QString::fromUtf8(item.shortcut)));
        }
        // The window's member is null or stale until this line, so handlers can be connected to it
        // only after the menu is built.
        if (item.action)
            *item.action = action;
        switch (item.command) {
        case MenuCommand::Own:
        case MenuCommand::Separator:
            break;
        // The Word items are only remembered. A later item with the same command would take over
        // the pointer, and setWordCaptions would then reach that one alone.
        case MenuCommand::NewWord:
            newWord_ = action;
            break;
        case MenuCommand::ExistingWord:
            existingWord_ = action;
            break;
        case MenuCommand::PrinterSetup:
            connect(action, &QAction::triggered, this, &ProgramWindow::onPrinterSetupTriggered);
            break;
        case MenuCommand::Exit:
            connect(action, &QAction::triggered, this, &ProgramWindow::onExitTriggered);
            break;
        case MenuCommand::HelpContents:
            connect(action, &QAction::triggered, this, &ProgramWindow::onHelpContentsTriggered);
            break;
        case MenuCommand::HelpSearch:
            connect(action, &QAction::triggered, this, &ProgramWindow::onHelpSearchTriggered);
            break;
        case MenuCommand::HowToUseHelp:
            connect(action, &QAction::triggered, this, &ProgramWindow::onHowToUseHelpTriggered);
            break;
        }
    }
    return menu;
}

void ProgramWindow::createHelpMenu(const HelpMenu& help)
{
    *help.menu = createMenu(QStringLiteral("&Help"),
                            {{help.contents, "&Contents...", "", MenuCommand::HelpContents},
                             {help.search, help.searchCaption, "", MenuCommand::HelpSearch},
                             {help.howTo, "How to &Use Help", "", MenuCommand::HowToUseHelp}});
}

void ProgramWindow::setPlainMenuFont()
{
    QFont menuFont = menuBar()->font();
    menuFont.setBold(false);
    menuBar()->setFont(menuFont);
}

void ProgramWindow::onPrinterSetupTriggered()
{
    ShowPrinterSetup(shell_);
}

void ProgramWindow::onExitTriggered()
{
    RunExitRoutine(shell_);
}

void ProgramWindow::onHelpContentsTriggered()
{
    WinHelp(this, shell_.system.HelpFilePath, HelpCommand::HELP_CONTENTS);
}

void ProgramWindow::onHelpSearchTriggered()
{
    WinHelp(this, shell_.system.HelpFilePath, HelpCommand::HELP_PARTIALKEY, QString());
}

void ProgramWindow::onHowToUseHelpTriggered()
{
    WinHelp(this, shell_.system.HelpFilePath, HelpCommand::HELP_HELPONHELP);
}

namespace {

constexpr char kMenuHelpTopic[] = "menuHelpTopic";

// F1 in an open menu: the help topic of the highlighted item, else of the
// menu itself.
class MenuHelpKeys final : public QObject {
public:
    // `helpFile` is read when F1 is pressed: the shell's help file path.
    MenuHelpKeys(QWidget* window, const QString& helpFile) : QObject(window), window_(window), helpFile_(helpFile) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* menu = qobject_cast<QMenu*>(watched);
        if (!menu || event->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(event)->key() != Qt::Key_F1)
            return false;
        const QAction* item = menu->activeAction() ? menu->activeAction() : menu->menuAction();
        const int topic = item->property(kMenuHelpTopic).toInt();
        if (topic <= 0)
            return false;
        // The topic was read beforehand because closing can clear the highlight. The menu closes
        // before help opens, since an open popup holds on to mouse and keyboard input.
        menu->close();
        WinHelp(window_, helpFile_, HelpCommand::HELP_CONTEXT, {}, topic);
        return true;
    }

private:
    QWidget* window_;
    // A reference, so the string it is bound to must outlive this object, which is deleted with
    // its parent window.
    const QString& helpFile_;
};

}  // namespace

void ProgramWindow::setMenuHelpTopic(QAction* item, int topic)
{
    // One filter serves all the window's menus. Installing it again on a menu that already has it
    // adds no second call, so several items of one menu can have topics.
    if (!menuHelpKeys_)
        menuHelpKeys_ = new MenuHelpKeys(this, shell_.system.HelpFilePath);
    item->setProperty(kMenuHelpTopic, topic);
    if (auto* menu = item->menu())  // the menu's own title
        menu->installEventFilter(menuHelpKeys_);
    // The menu is found through the action, so the item must already have been added to it. A
    // title also belongs to the menu bar, which the cast passes over.
    for (QObject* owner : item->associatedObjects())
        if (auto* menu = qobject_cast<QMenu*>(owner))
            menu->installEventFilter(menuHelpKeys_);
}

bool ProgramWindow::setHelpTopic(const QObject* control, int topic)
{
    // Looked up before the assignment, because operator[] adds the key. A topic of 0 is stored
    // too, so the control counts as known afterwards.
    const bool first = !helpTopics_.contains(control);
    helpTopics_[control] = topic;
    return first;
}

bool ProgramWindow::showHelpTopicOnRightClick(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::MouseButtonRelease
        || static_cast<QMouseEvent*>(event)->button() != Qt::RightButton)
        return false;
    // An object without an entry gives 0, and the release goes on to it. The cast below relies on
    // topics being set for widgets only.
    const int topic = helpTopic(watched);
    if (topic <= 0)
        return false;
    ShowWhatsThisTopic(static_cast<QWidget*>(watched), shell_.system.HelpFilePath, topic);
    return true;
}

void ProgramWindow::setWordCaptions(const QString& noun)
{
    Q_ASSERT(newWord_ && existingWord_);
    const int version = shell_.system.WordVersion;
    if (WordInterfaceOf(version) != WordInterface::None) {
        const QString v = QString::number(version);
        newWord_->setText(QStringLiteral("Print ") + noun + QStringLiteral(" to &New Winword ") + v
                          + QStringLiteral(".0 Document"));
        existingWord_->setText(QStringLiteral("Append ") + noun + QStringLiteral(" to &Existing Winword ") + v
                               + QStringLiteral(".0 Document"));
    } else if (version == kWordNotOffered) {
        newWord_->setVisible(false);
        existingWord_->setVisible(false);
    }
}
