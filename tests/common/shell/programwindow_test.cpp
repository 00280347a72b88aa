/*
 * Drives real windows built on ProgramWindow through shown menus, key presses, triggers and close
 * requests, and checks what reaches the shell. The sample windows build their menus in their
 * constructors, ask for form events and then enter themselves in the shell's window list. The
 * fixture owns the shell and a test program that reports its end through a flag, so tests read the
 * outcome from shell state, that flag and the window list. Windows are made with new and given up
 * by unloading, which leaves the object in place until deferred deletions are delivered. Several
 * checks rely on that gap, so the order of unloading, event handling and reading matters.
 */
#include "common/shell/programwindow.h"

#include "common/shell/shell.h"
#include "platform/helpwindow.h"
#include "platform/scriptedprompter.h"
#include "tests/support/sandbox.h"
#include "tests/support/testshellprogram.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTest>

#include <memory>

namespace {

// A window made on the base as the program's windows are: a File menu with
// its own print item among the standard ones, an Edit menu of its own, the
// standard Help menu and one box to type into.
class SampleWindow : public ProgramWindow {
public:
    // The menus and the box are built before events are watched and the window is listed, so
    // whatever finds the window through the shell sees it complete. An empty cancel function is
    // the default, for windows whose close box does not run one.
    SampleWindow(Shell& shell, CloseBox closeBox, std::function<void()> cancel = {})
        : ProgramWindow(shell)
    {
        Box = Named(new QLineEdit(MakeInnerArea(this)), "Box");
        // Entries hand over the address of the member that is to receive the action. The members
        // have no initial value, so they must not be read before createMenu has filled them. The
        // second separator passes no address, and tests reach it by its place in the menu.
        FileItem = createMenu(QStringLiteral("&File"),
                              {{&Printitem, "&Print Cell Means", "Ctrl+P"},
                               {&NewWinword, "Print &New", "Ctrl+N", MenuCommand::NewWord},
                               {&ExistingWinword, "Print &Existing", "Ctrl+E", MenuCommand::ExistingWord},
                               MenuItem::separator(&sep),
                               {&printsetup, "P&rinter Setup...", "Ctrl+R", MenuCommand::PrinterSetup},
                               MenuItem::separator(),
                               {&Exititem, "E&xit                   Alt + F4", "", MenuCommand::Exit}});
        EditItem = createMenu(QStringLiteral("&Edit"), {{&Copyitem, "&Copy Means to Clipboard", "Ctrl+C"}});
        createHelpMenu({&HelpItem, &ContentsItem, &SearchItem, &HowtoItem});
        watchFormEvents(closeBox, std::move(cancel));
        // Being listed is what isLoaded reports on, and it is also how the fixture finds the
        // window to unload it at the end.
        shell.windows.loaded(this);
    }

    QLineEdit* Box;
    QMenu* FileItem;
    QAction* Printitem;
    QAction* NewWinword;
    QAction* ExistingWinword;
    QAction* sep;
    QAction* printsetup;
    QAction* Exititem;
    QMenu* EditItem;
    QAction* Copyitem;
    QMenu* HelpItem;
    QAction* ContentsItem;
    QAction* SearchItem;
    QAction* HowtoItem;
};

// A window whose File menu is the output windows' one, with two items of
// its own and both separators named.
class OutputSampleWindow : public ProgramWindow {
public:
    explicit OutputSampleWindow(Shell& shell)
        : ProgramWindow(shell)
    {
        MakeInnerArea(this);
        // The first braces are filled by position: the menu and its actions, with the print and
        // exit captions beside the items they belong to. The second list holds the window's own
        // items, which land between the Word items and the printer setup, so it brings its own
        // leading separator.
        createOutputFileMenu({&FileItem, &Printitem, "&Print Anova Table", &NewWinword, &ExistingWinword,
                              &printsetup, &ExitItem, "E&xit        Alt + F4", &sep, &sepa},
                             {MenuItem::separator(&separa), {&Saveitem, "&Save Values", "Ctrl+S"}});
        watchFormEvents(CloseBox::EndsProgram);
        shell.windows.loaded(this);
    }

    QMenu* FileItem;
    QAction* Printitem;
    QAction* NewWinword;
    QAction* ExistingWinword;
    QAction* separa;
    QAction* Saveitem;
    QAction* sep;
    QAction* printsetup;
    QAction* sepa;
    QAction* ExitItem;
};

// Holds one shell with its program and sandbox for a single test. GoogleTest makes a new fixture
// object per test, so flags and settings objects start afresh.
class ProgramWindowTest : public ::testing::Test {
protected:
    ProgramWindowTest()
    {
        shell.loadHelperWindow();
    }
    // The destructor body runs before the members are destroyed, so the windows are deleted while
    // the shell they refer to still exists. Deferred deletions are sent by name, because an
    // ordinary processEvents call outside a running event loop does not deliver them.
    ~ProgramWindowTest() override
    {
        for (QWidget* window : shell.windows.windows())
            shell.windows.unload(window);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Returns after the events of showing have been handled, so activation has already had its
    // effect. The caller must not delete the window; unloading it, here or in the fixture's
    // destructor, disposes of it.
    SampleWindow* open(CloseBox closeBox = CloseBox::EndsProgram, std::function<void()> cancel = {})
    {
        auto* window = new SampleWindow(shell, closeBox, std::move(cancel));
        window->show();
        QApplication::processEvents();
        return window;
    }

    // The order of these members matters. The program takes the address of ended and the shell
    // takes the program, so each must be declared after what it uses. Destruction runs backwards:
    // the shell goes first and the sandbox last.
    SettingsSandbox sandbox;
    ScriptedPrompter prompts;
    bool ended = false;
    TestShellProgram program{&ended};
    Shell shell{ProgramProfile{QStringLiteral("Testprog"), QStringLiteral("Testprog_Setup"),
                               QStringLiteral("Testprog.html"), QStringLiteral("About Testprog"),
                               QStringLiteral("Version 1.0"), QStringLiteral("The Suite"), 16352},
                program};
};

// Each item's caption and shortcut as designed.
void expectDesignedItems(const QList<QPair<QAction*, QStringList>>& designed)
{
    // The list beside an action holds its caption and then its shortcut as text. An action without
    // a shortcut gives an empty string, which is how the exit and help items are written.
    for (const auto& [action, texts] : designed) {
        SCOPED_TRACE(texts[0].toStdString());
        EXPECT_EQ(action->text(), texts[0]);
        EXPECT_EQ(action->shortcut().toString(), texts[1]);
    }
}

}  // namespace

TEST_F(ProgramWindowTest, MenusHoldTheDesignedItemsInOrder)
{
    SampleWindow* window = open();
    const QList<QMenu*> menus{window->FileItem, window->EditItem, window->HelpItem};
    ASSERT_EQ(window->menuBar()->actions().size(), 3);
    for (int i = 0; i < menus.size(); ++i)
        EXPECT_EQ(window->menuBar()->actions()[i]->menu(), menus[i]);
    EXPECT_EQ(window->HelpItem->title(), QStringLiteral("&Help"));

    // Captions and shortcuts as the cell means window designs them.
    const QList<QPair<QAction*, QStringList>> designed{
        {window->Printitem, {"&Print Cell Means", "Ctrl+P"}},
        {window->NewWinword, {"Print &New", "Ctrl+N"}},
        {window->ExistingWinword, {"Print &Existing", "Ctrl+E"}},
        {window->printsetup, {"P&rinter Setup...", "Ctrl+R"}},
        {window->Exititem, {"E&xit                   Alt + F4", ""}},
        {window->Copyitem, {"&Copy Means to Clipboard", "Ctrl+C"}},
        {window->ContentsItem, {"&Contents...", ""}},
        {window->SearchItem, {"&Search for Help on...", ""}},
        {window->HowtoItem, {"How to &Use Help", ""}},
    };
    expectDesignedItems(designed);
    const QList<QAction*> file = window->FileItem->actions();
    // Five items and two separators: print 0, new 1, existing 2, sep 3, setup 4, the unnamed
    // separator 5, exit 6. The size is asserted first so that the indexing below stays in range.
    ASSERT_EQ(file.size(), 7);
    EXPECT_EQ(file[0], window->Printitem);
    EXPECT_EQ(file[3], window->sep);
    EXPECT_TRUE(file[3]->isSeparator());
    EXPECT_TRUE(file[5]->isSeparator());
    EXPECT_EQ(file[6], window->Exititem);
    EXPECT_EQ(window->HelpItem->actions(),
              (QList<QAction*>{window->ContentsItem, window->SearchItem, window->HowtoItem}));
}

TEST_F(ProgramWindowTest, AltF4InABoxRunsTheExitRoutine)
{
    SampleWindow* window = open();
    // The key is sent to the box and not to the window, so the exit routine runs only if the key
    // is caught on its way to a child widget.
    QTest::keyClick(window->Box, Qt::Key_F4, Qt::AltModifier);
    EXPECT_TRUE(shell.flags.ExitRequested);
    EXPECT_TRUE(ended);
    // The window has left the list but its deletion is still pending, which is why its box can be
    // read on the next line.
    EXPECT_FALSE(shell.windows.isLoaded(window));
    EXPECT_EQ(window->Box->text(), QString());  // the key went no further
}

TEST_F(ProgramWindowTest, ExitItemRunsTheExitRoutine)
{
    SampleWindow* window = open();
    window->Exititem->trigger();
    EXPECT_TRUE(shell.flags.ExitRequested);
    EXPECT_TRUE(ended);
    EXPECT_FALSE(shell.windows.isLoaded(window));
}

TEST_F(ProgramWindowTest, ActivationEndsTheLoading)
{
    // Set by hand before the window opens, so that a cleared flag afterwards must come from the
    // opening itself.
    shell.layout.LoadingForm = true;
    open();
    EXPECT_FALSE(shell.layout.LoadingForm);
}

// A window unloaded before the events of its showing are handled is not
// activated afterwards: its activation would reach into a program that may
// be gone by then.
TEST_F(ProgramWindowTest, AWindowUnloadedAtOnceIsNotActivatedAfterwards)
{
    auto* window = new QWidget;
    int activations = 0;
    // A plain QWidget is enough here, since the event handling is attached from outside. The last
    // argument is run on activation, and the counter stands in for the program's own work.
    new FormEvents(window, shell, CloseBox::Unloads, {}, [&activations] { ++activations; });
    shell.windows.loaded(window);
    window->show();
    // Unloading comes before any event is processed, so what showing the window has posted is
    // still waiting in the queue.
    shell.windows.unload(window);
    QApplication::processEvents();
    // Both ordinary events and the deferred deletion have been delivered by now, so a late
    // activation would have been counted.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(activations, 0);
}

// A window unloaded and a window still loaded when the program's state goes
// (an end with events not yet handled) are deleted with it, while what their
// destructors read is still there, not later by the event loop.
TEST_F(ProgramWindowTest, WindowsAwaitingDeletionGoWithTheShell)
{
    // The destructor reads the shell's layout and records the font name. A recorded "Arial"
    // therefore shows that the layout was still intact when the window was destroyed.
    class FontKeepingWindow : public QWidget {
    public:
        FontKeepingWindow(Shell& shell, QStringList& seen) : shell_(shell), seen_(seen) {}
        ~FontKeepingWindow() override { seen_.push_back(shell_.layout.UIFontName); }

    private:
        Shell& shell_;
        QStringList& seen_;
    };
    QStringList seen;
    // A second shell is needed because it has to be destroyed in the middle of the test, while the
    // fixture's shell lives on to the end.
    auto own = std::make_unique<Shell>(shell.profile, program);
    own->layout.UIFontName = QStringLiteral("Arial");
    // QPointer turns null when its object is destroyed, so the windows' fate can be checked
    // without touching freed memory.
    QPointer<QWidget> unloaded = new FontKeepingWindow(*own, seen);
    QPointer<QWidget> loaded = new FontKeepingWindow(*own, seen);
    own->windows.loaded(unloaded);
    own->windows.loaded(loaded);
    own->windows.unload(unloaded);
    own->windows.unload(unloaded);  // a second unload changes nothing
    // No events are processed between the unload and this line, so the destruction of the shell
    // itself must delete both windows.
    own.reset();
    EXPECT_TRUE(unloaded.isNull());
    EXPECT_TRUE(loaded.isNull());
    EXPECT_EQ(seen, QStringList({QStringLiteral("Arial"), QStringLiteral("Arial")}));
    // A deletion still queued for either window would run now. The count staying at two shows that
    // neither destructor ran again.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(seen.size(), 2);
}

// What each kind of close box does to a loaded window whose cancel command
// only counts its runs.
struct CloseCase {
    CloseBox closeBox;
    bool programEnds;
    int cancelRuns;
    bool stillLoaded;
    bool stillShown;
    // Describes the windows that use this kind of close box; it serves as the trace text when a
    // case fails.
    const char* windows;
};

TEST_F(ProgramWindowTest, TheCloseBoxDoesWhatTheWindowsKindAsks)
{
    // The two middle kinds both run cancel once and leave the window loaded, but RunsCancel also
    // leaves it on screen while ClosesAndRunsCancel hides it. The first and last kinds unload the
    // window without running cancel.
    const CloseCase cases[] = {
        {CloseBox::EndsProgram, true, 0, false, false, "start, data entry and table windows"},
        {CloseBox::RunsCancel, false, 1, true, true, "design and cell means windows, selection dialogs"},
        {CloseBox::ClosesAndRunsCancel, false, 1, true, false, "labels, transformation and screening dialogs"},
        {CloseBox::Unloads, false, 0, false, false, "about box"},
    };
    for (const CloseCase& c : cases) {
        SCOPED_TRACE(c.windows);
        // The flag belongs to the fixture and is set by the first case, so it has to be cleared
        // for the cases that must not end the program.
        ended = false;
        int cancelRuns = 0;
        SampleWindow* window = open(c.closeBox, [&cancelRuns] { ++cancelRuns; });
        window->close();
        EXPECT_EQ(ended, c.programEnds);
        EXPECT_EQ(cancelRuns, c.cancelRuns);
        EXPECT_EQ(shell.windows.isLoaded(window), c.stillLoaded);
        EXPECT_EQ(window->isVisible(), c.stillShown);
        // For the kinds that already unloaded the window this is a second unload, which changes
        // nothing. The deletion is then delivered at once, so the window is gone before the
        // counter its cancel function refers to leaves scope.
        shell.windows.unload(window);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(ProgramWindowTest, HowToUseHelpShowsThePage)
{
    SampleWindow* window = open();
    window->HowtoItem->trigger();
    ASSERT_NE(currentHelpWindow(), nullptr);
    EXPECT_EQ(currentHelpWindow()->currentAnchor(), QStringLiteral("using-help"));
    // The help window is reached through a free function and not through the shell's window list,
    // so it is told to quit here.
    WinHelp(nullptr, QString(), HelpCommand::HELP_QUIT);
    shell.windows.unload(window);
}

// The Word items' captions as the windows show them today: the data grid
// ("Data"), the table windows ("Table"), the cell means window ("Cell
// Means") and the plot windows ("Graph").
struct WordCase {
    int version;
    const char* noun;
    const char* newCaption;
    const char* existingCaption;
    // False when both Word items must be hidden.
    bool shown;
};

TEST_F(ProgramWindowTest, WordCaptionsFollowTheVersionAndName)
{
    // For version 8 and "Data" the captions become "Print Data to &New Winword 8.0 Document" and
    // its Append counterpart. Version 0 hides the items and leaves their designed captions, while
    // -1, 3 and 5 leave the captions and keep the items visible.
    const WordCase cases[] = {
        {8, "Data", "Print Data to &New Winword 8.0 Document", "Append Data to &Existing Winword 8.0 Document", true},
        {2, "Data", "Print Data to &New Winword 2.0 Document", "Append Data to &Existing Winword 2.0 Document", true},
        {6, "Table", "Print Table to &New Winword 6.0 Document", "Append Table to &Existing Winword 6.0 Document",
         true},
        {16, "Table", "Print Table to &New Winword 16.0 Document", "Append Table to &Existing Winword 16.0 Document",
         true},
        {7, "Cell Means", "Print Cell Means to &New Winword 7.0 Document",
         "Append Cell Means to &Existing Winword 7.0 Document", true},
        {11, "Graph", "Print Graph to &New Winword 11.0 Document", "Append Graph to &Existing Winword 11.0 Document",
         true},
        // No word processor: both items hidden.
        {0, "Table", "Print &New", "Print &Existing", false},
        // Versions without a document interface of their own keep the
        // designed captions.
        {-1, "Table", "Print &New", "Print &Existing", true},
        {3, "Data", "Print &New", "Print &Existing", true},
        {5, "Cell Means", "Print &New", "Print &Existing", true},
    };
    for (const WordCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.version) + " " + c.noun);
        // Every case gets a new window, because a case that expects the designed captions would
        // otherwise see those set by the case before. The version is changed after opening, so
        // setWordCaptions must read it when called.
        SampleWindow* window = open();
        shell.system.WordVersion = c.version;
        window->setWordCaptions(QString::fromUtf8(c.noun));
        EXPECT_EQ(window->NewWinword->text(), QString::fromUtf8(c.newCaption));
        EXPECT_EQ(window->ExistingWinword->text(), QString::fromUtf8(c.existingCaption));
        EXPECT_EQ(window->NewWinword->isVisible(), c.shown);
        EXPECT_EQ(window->ExistingWinword->isVisible(), c.shown);
        shell.windows.unload(window);
    }
}

TEST_F(ProgramWindowTest, OutputFileMenuHoldsPrintWordOwnSetupAndExitInOrder)
{
    auto* window = new OutputSampleWindow(shell);
    window->show();
    QApplication::processEvents();
    EXPECT_EQ(window->FileItem->title(), QStringLiteral("&File"));
    // The window's own separator and save item come after the Word items, followed by the standard
    // separator, printer setup, separator and exit.
    const QList<QAction*> expected{window->Printitem, window->NewWinword, window->ExistingWinword,
                                   window->separa,    window->Saveitem,  window->sep,
                                   window->printsetup, window->sepa,     window->ExitItem};
    EXPECT_EQ(window->FileItem->actions(), expected);
    for (QAction* separator : {window->separa, window->sep, window->sepa})
        EXPECT_TRUE(separator->isSeparator());
    const QList<QPair<QAction*, QStringList>> designed{
        {window->Printitem, {"&Print Anova Table", "Ctrl+P"}},
        {window->NewWinword, {"Print &New", "Ctrl+N"}},
        {window->ExistingWinword, {"Print &Existing", "Ctrl+E"}},
        {window->Saveitem, {"&Save Values", "Ctrl+S"}},
        {window->printsetup, {"P&rinter Setup...", "Ctrl+R"}},
        {window->ExitItem, {"E&xit        Alt + F4", ""}},
    };
    expectDesignedItems(designed);
    // The Word items are the ones the Word captions rename, and Exit runs
    // the exit routine.
    shell.system.WordVersion = 8;
    window->setWordCaptions(QStringLiteral("Table"));
    EXPECT_EQ(window->NewWinword->text(), QStringLiteral("Print Table to &New Winword 8.0 Document"));
    EXPECT_EQ(window->ExistingWinword->text(), QStringLiteral("Append Table to &Existing Winword 8.0 Document"));
    window->ExitItem->trigger();
    EXPECT_TRUE(ended);
}
