// The start window's menus: preferences, recent files and help.

#include "tests/programs/tesselin/tesselintest.h"

#include "common/dataentry/datagridwindow.h"
#include "common/shell/aboutbox.h"
#include "platform/basic.h"
#include "platform/helpwindow.h"
#include "programs/tesselin/engine/state.h"
#include "tests/support/filesizelimit.h"

#include <QAction>
#include <QDesktopServices>
#include <QLabel>
#include <QPushButton>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

using namespace tesselin;

namespace {

// Stores recent-file entry number e under the seven keys the program reads back: the path under
// Recent_File1, Recent_File2 and so on, the rest under the same base with a suffix. It has to run
// before start(), because the menu is built from the store then. Keep names and levels the same
// length: "A,B" goes with "2,3".
void writeRecent(SettingsStore& store, int e, const QString& path, const QString& names,
                 const QString& levels, const QString& labelsFlag = QStringLiteral("False"),
                 const QString& labels = {})
{
    const QString base = QStringLiteral("Recent_File%1").arg(e);
    store.setValue(base, path);
    store.setValue(base + QStringLiteral("_Probname"), QStringLiteral("Problem %1").arg(e));
    // The factor count is one more than the commas, so "S,T,U" gives 3. An empty list would still
    // count as 1.
    store.setValue(base + QStringLiteral("_NFactors"),
                   QString::number(names.count(u',') + 1));
    store.setValue(base + QStringLiteral("_FactorNames"), names);
    store.setValue(base + QStringLiteral("_Nlevels"), levels);
    store.setValue(base + QStringLiteral("_LevLabels"), labelsFlag);
    store.setValue(base + QStringLiteral("_LevelLabels"), labels);
}

// A data file of `count` scores (1, 2, 3 ...) in `folder`; its path.
QString writeScores(const QTemporaryDir& folder, const QString& name, int count)
{
    const QString path = folder.filePath(name);
    QFile file(path);
    // An open failure comes back as an empty path, not as a test failure at this point.
    if (!file.open(QIODevice::WriteOnly))
        return {};
    // One score to a line. The count has to match the design stored with the file: levels "2,3"
    // need 6 scores, "2,2,4" need 16.
    for (int i = 1; i <= count; ++i)
        file.write(QByteArray::number(i) + "\r\n");
    // The QFile closes when it goes out of scope, so the scores are on disk before the caller uses
    // the path.
    return path;
}

// Takes the place of the browser and collects the addresses it is given. QDesktopServices finds
// the slot by its name, so the class needs Q_OBJECT, and because it is declared in a .cpp file the
// .moc include at the end of the file goes with it.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    void open(const QUrl& url) { opened << url; }
};

}  // namespace

// Two runs share one store. The first flips the five switches and checks the text stored for each;
// the second must come up with the same settings.
TEST_F(TesselinTest, PreferencesAreWrittenAndReadBack)
{
    start();
    // Each trigger flips a switch away from its default. The outlier check starts on, so it is the
    // one that ends as "False".
    form->levelLabelsAction->trigger();
    form->showSmallFsAction->trigger();
    form->runMaximizedAction->trigger();
    form->outlierCheckAction->trigger();
    form->decimalSeparatorAction->trigger();
    // The caption follows the labels switch at once, without a restart.
    EXPECT_EQ(form->proceedButton->text(), QStringLiteral("Yes, Enter &Labels for Levels..."));
    EXPECT_TRUE(form->isMaximized());

    EXPECT_EQ(store().value(QStringLiteral("Use_Level_Labels")), QStringLiteral("True"));
    EXPECT_EQ(store().value(QStringLiteral("ShowFsCheck")), QStringLiteral("True"));
    EXPECT_EQ(store().value(QStringLiteral("Run_Maximized")), QStringLiteral("True"));
    EXPECT_EQ(store().value(QStringLiteral("OutlierCheck")), QStringLiteral("False"));
    EXPECT_EQ(store().value(QStringLiteral("Change_Decimal_Style")), QStringLiteral(","));

    program.reset();  // the next run reads them
    settle();
    // The separator belongs to the process and outlives the program object. Putting the period
    // back makes sure that the comma seen below was read from the store and is no leftover of the
    // first run.
    setDecimalSeparator(QLatin1Char('.'));
    start();
    const Preferences& p = program->shell.preferences;
    EXPECT_TRUE(p.LevelLabelsPreference);
    EXPECT_TRUE(p.ShowSmallFs);
    EXPECT_EQ(p.RunMaximizedSetting, QStringLiteral("True"));
    EXPECT_FALSE(p.OutlierCheck);
    EXPECT_EQ(p.DecimalSeparator, QStringLiteral(","));
    EXPECT_TRUE(form->levelLabelsAction->isChecked());
    EXPECT_TRUE(form->showSmallFsAction->isChecked());
    EXPECT_TRUE(form->runMaximizedAction->isChecked());
    EXPECT_FALSE(form->outlierCheckAction->isChecked());
    // The caption names the separator the user can change to, not the one in force: with a comma
    // in force it offers the period.
    EXPECT_EQ(form->decimalSeparatorAction->text(), QStringLiteral("Change &Decimal Separator to Period"));
    EXPECT_TRUE(form->isMaximized());
    // The stored separator is in force from the start.
    EXPECT_EQ(CStr(2.5), QStringLiteral("2,5"));
    // Later tests in the same process would otherwise format and read numbers with a comma.
    setDecimalSeparator(QLatin1Char('.'));
}

// On a full disk every switch still holds for this run, and the user hears
// that it was not stored.
TEST_F(TesselinTest, APreferenceThatCannotBeStoredIsReported)
{
    start();
    QAction* const items[] = {form->levelLabelsAction, form->showSmallFsAction, form->runMaximizedAction,
                              form->outlierCheckAction, form->decimalSeparatorAction};
    for (QAction* item : items) {
        SCOPED_TRACE(item->text().toStdString());
        // The boxes of all passes stay in the list, so each pass compares with the size before it:
        // exactly one more box for each switch.
        const qsizetype before = prompts.boxes().size();
        // The answer has to be ready before the trigger, because the message opens while the item
        // is being handled.
        prompts.answer(MsgBoxAnswer::OK);
        {
            // The inner block lifts the limit before the checks, so only the attempt to store the
            // preference runs under it.
            FileSizeLimit full(8);
            item->trigger();
        }
        // An assertion that stops the test, because last() below must not be called on an empty
        // list.
        ASSERT_EQ(prompts.boxes().size(), before + 1);
        EXPECT_EQ(prompts.boxes().last().title, QStringLiteral("Error in Saving!"));
        EXPECT_EQ(prompts.boxes().last().buttonsAndIcon, MsgBoxStyle::OKOnly);
    }
    // Each store failed, yet the five settings must have their new values in memory.
    const Preferences& p = program->shell.preferences;
    EXPECT_TRUE(p.LevelLabelsPreference);
    EXPECT_TRUE(p.ShowSmallFs);
    EXPECT_EQ(p.RunMaximizedSetting, QStringLiteral("True"));
    EXPECT_FALSE(p.OutlierCheck);
    EXPECT_EQ(decimalSeparator(), QLatin1Char(','));
    setDecimalSeparator(QLatin1Char('.'));
}

// The period is stored before the start, so the test does not depend on the default. The separator
// then goes from "." to "," and back, with the caption naming the opposite one each time, and the
// store must end with "." too.
TEST_F(TesselinTest, SwitchingTheSeparatorTwiceGivesItBack)
{
    store().setValue(QStringLiteral("Change_Decimal_Style"), QStringLiteral("."));
    start();
    EXPECT_EQ(form->decimalSeparatorAction->text(), QStringLiteral("Change &Decimal Separator to Comma"));
    form->decimalSeparatorAction->trigger();
    EXPECT_EQ(decimalSeparator(), QLatin1Char(','));
    EXPECT_EQ(form->decimalSeparatorAction->text(), QStringLiteral("Change &Decimal Separator to Period"));
    form->decimalSeparatorAction->trigger();
    EXPECT_EQ(decimalSeparator(), QLatin1Char('.'));
    EXPECT_EQ(form->decimalSeparatorAction->text(), QStringLiteral("Change &Decimal Separator to Comma"));
    EXPECT_EQ(store().value(QStringLiteral("Change_Decimal_Style")), QStringLiteral("."));
}

// Confirming the first factor's levels with OK puts the labels switch out of reach; Start Over,
// which goes back to the first question, releases it.
TEST_F(TesselinTest, TheLabelsSwitchWaitsWhileTheQuestionsRun)
{
    start();
    typeInto(form->answerBox, QStringLiteral("3"));
    QTest::mouseClick(form->okButton, Qt::LeftButton);
    EXPECT_FALSE(form->levelLabelsAction->isEnabled());
    QTest::mouseClick(form->StartOverButton, Qt::LeftButton);
    EXPECT_TRUE(form->levelLabelsAction->isEnabled());
}

// Store keys count from 1 and the menu actions from 0, so Recent_File1 is recentFileActions[0].
// With two entries stored, actions 0 and 1 show and 2 and 3 stay hidden. The test creates no file
// at these paths; the menu needs the stored text only.
TEST_F(TesselinTest, TheFileMenuListsTheRecentFiles)
{
    writeRecent(store(), 1, QStringLiteral("/data/one.dat"), QStringLiteral("A,B"),
                QStringLiteral("2,3"));
    writeRecent(store(), 2, QStringLiteral("/data/two.dat"), QStringLiteral("S,T,U"),
                QStringLiteral("2,2,4"));
    start();
    EXPECT_TRUE(form->recentFilesSeparator->isVisible());
    EXPECT_TRUE(form->recentFileActions[0]->isVisible());
    // The ampersand makes the digit the key that picks the entry in the open menu.
    EXPECT_EQ(form->recentFileActions[0]->text(), QStringLiteral("&1 /data/one.dat"));
    EXPECT_EQ(form->recentFileActions[1]->text(), QStringLiteral("&2 /data/two.dat"));
    EXPECT_FALSE(form->recentFileActions[2]->isVisible());
    EXPECT_FALSE(form->recentFileActions[3]->isVisible());
}

// With no entries the separator has to go as well, or the menu would show a line with nothing to
// divide.
TEST_F(TesselinTest, AnEmptyStoreShowsNoRecentFiles)
{
    start();
    EXPECT_FALSE(form->recentFilesSeparator->isVisible());
    for (QAction* entry : form->recentFileActions)
        EXPECT_FALSE(entry->isVisible());
}

TEST_F(TesselinTest, ADamagedRecentFileIsLeftOut)
{
    writeRecent(store(), 1, QStringLiteral("/data/one.dat"), QStringLiteral("A,B"),
                QStringLiteral("2,3"));
    // "many" is no level count, which makes this entry the damaged one.
    writeRecent(store(), 2, QStringLiteral("/data/two.dat"), QStringLiteral("S,T"),
                QStringLiteral("2,many"));
    writeRecent(store(), 3, QStringLiteral("/data/three.dat"), QStringLiteral("A,B"),
                QStringLiteral("2,2"));
    start();
    // Reading ends at the damaged entry: the third is sound but is dropped with it, so the count
    // is 1 and not 2.
    EXPECT_EQ(program->shell.recent.RecentFileCount, 1);
    EXPECT_TRUE(form->recentFileActions[0]->isVisible());
    EXPECT_FALSE(form->recentFileActions[1]->isVisible());
}

// Opens the second of two entries and follows it through the design, the flags and the store,
// where the two entries must have changed places.
TEST_F(TesselinTest, ARecentFileMovesToTheTopWithItsDesign)
{
    QTemporaryDir folder;
    const QString one = writeScores(folder, QStringLiteral("one.dat"), 6);
    const QString two = writeScores(folder, QStringLiteral("two.dat"), 16);
    writeRecent(store(), 1, one, QStringLiteral("A,B"), QStringLiteral("2,3"));
    // The labels run through the factors in order: s and l for Size, am and pm for Time, 1 to 4
    // for Rep, which makes 2 + 2 + 4 = 8.
    writeRecent(store(), 2, two, QStringLiteral("Size,Time,Rep"), QStringLiteral("2,2,4"),
                QStringLiteral("True"), QStringLiteral("s,l,am,pm,1,2,3,4"));
    start();
    form->recentFileActions[1]->trigger();
    settle();
    ASSERT_NE(program->dataEntry.dataGridWindow(), nullptr);  // the grid read the file
    EXPECT_EQ(design().NumFactors, 3);
    // Factor names and levels are indexed from 1, so Size is [1] and the 4 levels of Rep are at
    // [3].
    EXPECT_EQ(design().FactorNames[1], QStringLiteral("Size"));
    EXPECT_EQ(design().FactorLevels[3], 4);
    EXPECT_EQ(design().NumScores, 16);
    EXPECT_EQ(design().ProblemLabel, QStringLiteral("Problem 2"));
    EXPECT_EQ(program->shell.flags.DataFilePath, two);
    EXPECT_TRUE(program->shell.flags.OpenedFromRecent);
    EXPECT_FALSE(design().UseLevelLabels);  // labels are off in the preferences
    // The list was reordered and written back.
    EXPECT_EQ(store().value(QStringLiteral("Recent_File1")), two);
    // The whole entry has to move with its path. If only the path moved, two.dat would be reopened
    // with the design of one.dat.
    EXPECT_EQ(store().value(QStringLiteral("Recent_File1_FactorNames")),
              QStringLiteral("Size,Time,Rep"));
    // The labels stay in the store although this run did not use them, so they are there when the
    // preference is switched on.
    EXPECT_EQ(store().value(QStringLiteral("Recent_File1_LevelLabels")),
              QStringLiteral("s,l,am,pm,1,2,3,4"));
    // The entry that was first moves down one place and is not lost.
    EXPECT_EQ(store().value(QStringLiteral("Recent_File2")), one);
}

TEST_F(TesselinTest, TheTopRecentFileLeavesTheListAsItIs)
{
    QTemporaryDir folder;
    const QString one = writeScores(folder, QStringLiteral("one.dat"), 6);
    writeRecent(store(), 1, one, QStringLiteral("A,B"), QStringLiteral("2,3"));
    writeRecent(store(), 2, writeScores(folder, QStringLiteral("two.dat"), 4), QStringLiteral("S,T"),
                QStringLiteral("2,2"));
    start();
    form->recentFileActions[0]->trigger();
    settle();
    ASSERT_NE(program->dataEntry.dataGridWindow(), nullptr);  // the grid read the file
    EXPECT_EQ(store().value(QStringLiteral("Recent_File1")), one);
    // The default design has 2 levels for every factor and two.dat has 2 as well, so the 3 can
    // only come from the entry that was picked.
    EXPECT_EQ(design().FactorLevels[2], 3);
}

// Labels are used when the preference is on and the entry was stored with them. The first entry
// meets both conditions, the second only the first.
TEST_F(TesselinTest, StoredLabelsComeWithARecentFileWhenLabelsAreOn)
{
    // The preference is read at the start, so it has to be in the store before start().
    store().setValue(QStringLiteral("Use_Level_Labels"), QStringLiteral("True"));
    QTemporaryDir folder;
    writeRecent(store(), 1, writeScores(folder, QStringLiteral("one.dat"), 4), QStringLiteral("A,B"),
                QStringLiteral("2,2"), QStringLiteral("True"), QStringLiteral("a1,a2,b1,b2"));
    writeRecent(store(), 2, writeScores(folder, QStringLiteral("two.dat"), 4), QStringLiteral("S,T"),
                QStringLiteral("2,2"));
    start();
    form->recentFileActions[0]->trigger();
    settle();
    DataGridWindow* grid = program->dataEntry.dataGridWindow();
    ASSERT_NE(grid, nullptr);  // the grid read the file
    EXPECT_TRUE(design().UseLevelLabels);
    // The first index is the factor and the second the level, both from 1: [2][1] is the third
    // label of the list.
    EXPECT_EQ(design().LevelLabels[2][1], QStringLiteral("b1"));
    QTest::mouseClick(grid->CancelButton, Qt::LeftButton);  // Restart: a fresh start window
    settle();
    // The restart made a new window, so the pointer has to be taken again before the menu is used.
    form = program->startWindow;
    ASSERT_NE(form, nullptr);
    // The first entry was already on top, so opening it did not reorder the list and index 1 is
    // still two.dat.
    form->recentFileActions[1]->trigger();  // stored without labels
    EXPECT_FALSE(design().UseLevelLabels);
    EXPECT_TRUE(program->shell.preferences.LevelLabelsPreference);  // the preference stays on
}

TEST_F(TesselinTest, APreviousFailedReadingDisablesTheTopEntryUntilStartOver)
{
    writeRecent(store(), 1, QStringLiteral("/data/one.dat"), QStringLiteral("A,B"),
                QStringLiteral("2,3"));
    // The steps of a start are written out here because the flag has to be set after the program
    // object exists and before Main builds the window.
    program = std::make_unique<TestedTesselin>(ended);
    program->shell.flags.GridNeedsReload = true;
    Main(*program, QCoreApplication::applicationDirPath());
    form = program->startWindow;
    // The flag turns off the top entry; Start Over turns it on again.
    EXPECT_FALSE(form->recentFileActions[0]->isEnabled());
    QTest::mouseClick(form->StartOverButton, Qt::LeftButton);
    EXPECT_TRUE(form->recentFileActions[0]->isEnabled());
}

TEST_F(TesselinTest, PurposeTellsWhatTheProgramDoes)
{
    start();
    prompts.answer(MsgBoxAnswer::OK);
    form->PurposeItem->trigger();
    ASSERT_EQ(prompts.titles(), QStringList{QStringLiteral("Purpose")});
    const QString text = prompts.boxes()[0].prompt;
    EXPECT_TRUE(text.startsWith(QStringLiteral("     This program performs functional measurement")));
    // The line break is matched as "\n\r", in that order, so a change to "\r\n" in the text would
    // fail here.
    EXPECT_TRUE(text.contains(QStringLiteral("substantive factors).\n\r     An additive")));
    EXPECT_TRUE(text.endsWith(QStringLiteral("treated as ordinary factors.")));
    EXPECT_EQ(prompts.boxes()[0].buttonsAndIcon, MsgBoxStyle::OKOnly | MsgBoxStyle::Information);
}

TEST_F(TesselinTest, HelpContentsAndSearchOpenTheHelpFile)
{
    start();
    form->ContentsItem->trigger();
    HelpWindow* help = currentHelpWindow();
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isVisible());
    EXPECT_TRUE(help->helpFile().endsWith(QStringLiteral("/Tesselin.html")));
    // The help file has the contents, the index and the three box topics.
    EXPECT_GE(help->index().contents.size(), 10);
    EXPECT_GE(help->index().keywords.size(), 20);
    // These are the topics that a right click on the count, level and name boxes asks for; one
    // missing from the help file would leave its box without help.
    for (int topic : {10, 20, 30})
        EXPECT_TRUE(help->index().popups.contains(topic)) << topic;
    form->SearchItem->trigger();
    EXPECT_TRUE(help->isVisible());
    // Closes the help, so that its window is not left over for the next test.
    WinHelp(nullptr, help->helpFile(), HelpCommand::HELP_QUIT);
}

TEST_F(TesselinTest, HelpCoversPrintingWordAndTheFileDialogs)
{
    start();
    form->ContentsItem->trigger();
    HelpWindow* help = currentHelpWindow();
    ASSERT_NE(help, nullptr);
    // The contents are a list of links, so the anchors are gathered first and can then be looked
    // up by name.
    QStringList anchors;
    for (const HelpLink& link : help->index().contents)
        anchors << link.anchor;
    // The commands of the File menus: printing, the printer set-up, the
    // Word documents.
    for (const char* topic : {"printing", "printer-setup", "word"})
        EXPECT_TRUE(anchors.contains(QLatin1String(topic))) << topic;
    // The help contexts of the file dialogs: 60 the Word document dialogs,
    // 70 the data file dialog.
    for (int topic : {60, 70})
        EXPECT_TRUE(help->index().popups.contains(topic)) << topic;
    WinHelp(nullptr, help->helpFile(), HelpCommand::HELP_QUIT);
}

TEST_F(TesselinTest, OnlineInformationOpensTheQuestionsInTheBrowser)
{
    start();
    UrlCatcher catcher;
    // For the time of the trigger, file addresses go to the catcher and no real browser opens.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &catcher, "open");
    form->OnlineItem->trigger();
    // The handler is removed before the assertions: a failing ASSERT leaves the function at once,
    // and Qt would keep a pointer to a catcher that no longer exists.
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    ASSERT_EQ(catcher.opened.size(), 1);
    EXPECT_TRUE(catcher.opened[0].isLocalFile());
    EXPECT_TRUE(catcher.opened[0].path().endsWith(QStringLiteral("/Tesselin.html")));
    // The page is the help file itself; the fragment takes the reader to its section of questions.
    EXPECT_EQ(catcher.opened[0].fragment(), QStringLiteral("questions"));
}

TEST_F(TesselinTest, AboutShowsTheAboutBox)
{
    start();
    form->AboutItem->trigger();
    // The box is looked up by its type among the shell's windows; the null check has to come
    // before its members are used.
    AboutBox* about = program->shell.windows.find<AboutBox>();
    ASSERT_NE(about, nullptr);
    EXPECT_TRUE(about->isVisible());
    EXPECT_EQ(about->windowTitle(), QStringLiteral("About Functional Measurement"));
    EXPECT_EQ(about->versionLabel->text(), QStringLiteral("Version 3.0.0"));
}

#include "tesselinstartwindow_menus_test.moc"
