// The design window's choices in the equal cell size road,
// its Restart in the unequal modes, and the two explanation windows.

#include "programs/brimmeck/design/designwindow.h"
#include "programs/brimmeck/design/designoptionswindow.h"
#include "programs/brimmeck/design/nestingexplanationwindow.h"
#include "tests/programs/brimmeck/brimmecktest.h"
#include "tests/support/labelfonts.h"
#include "tests/support/screensizes.h"

#include "common/shell/levellabelsdialog.h"
#include "platform/printer.h"
#include "platform/prompter.h"

#include <QClipboard>
#include <QFile>
#include <QMenuBar>
#include <QPrinter>
#include <QTemporaryDir>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>

using namespace brimmeck;
using namespace startwindowdriver;

class DesignWindowTest : public BrimmeckTest {
protected:
    // A confirmed equal cell size design of three factors; the design
    // window opens as the data entry grid's "Anova Design" opens it.
    DesignWindow* equalDesign(const QStringList& names = {"Age", "Block", "Cues"})
    {
        start();
        answerDesign({2, 3, 4}, names);
        QTest::mouseClick(form->proceedButton, Qt::LeftButton);
        DesignWindow* design = program->showDesignWindow();
        Settle();
        return design;
    }
};

TEST_F(DesignWindowTest, LoadsWithTheFactorsAsDesignationsAndNothingChosen)
{
    DesignWindow* design = equalDesign({"Age", "Background", "Cues"});
    EXPECT_EQ(design->windowTitle(), "Design Specification");
    EXPECT_EQ(design->designationFrame->title(), "Designate the Replicates Factor:");
    EXPECT_EQ(design->Designate[0]->text(), "Age");
    EXPECT_EQ(design->Designate[1]->text(), "Bac");  // ten letters: the first three
    EXPECT_TRUE(design->Designate[2]->isVisible());
    EXPECT_FALSE(design->Designate[3]->isVisible());
    EXPECT_TRUE(design->Structype[0]->isChecked());
    EXPECT_FALSE(design->NestButton->isVisible());
    EXPECT_EQ(design->Calculate->text(), "&Prepare Table");
    EXPECT_FALSE(design->Calculate->isEnabled());
    EXPECT_FALSE(design->SimpleButton->isVisible());
    EXPECT_EQ(design->CancelButton->text(), "&Return to Grid");
    EXPECT_TRUE(design->Explanation->isVisible());
    EXPECT_EQ(DesignationCaption("Ninechars"), "Ninechars");
}

TEST_F(DesignWindowTest, EachChoiceUndoesTheLaterOnes)
{
    DesignWindow* design = equalDesign();
    design->AnovType[1]->click();
    EXPECT_EQ(design->designationFrame->title(), "Designate the Subjects Factor:");
    design->Designate[2]->click();
    EXPECT_EQ(choices().DesignatedFactor, 3);
    EXPECT_TRUE(design->Calculate->isEnabled());

    // Nested: the designation goes, and designating enables only Nesting.
    design->Structype[1]->click();
    EXPECT_FALSE(design->Designate[2]->isChecked());
    EXPECT_FALSE(design->Calculate->isEnabled());
    design->Designate[2]->click();
    EXPECT_TRUE(design->NestButton->isEnabled());
    EXPECT_FALSE(design->Calculate->isEnabled());

    // No F-ratios needs no designation.
    design->AnovType[2]->click();
    EXPECT_EQ(choices().DesignatedFactor, 0);
    EXPECT_FALSE(choices().NestingSpecified);
    EXPECT_FALSE(design->designationFrame->isVisible());
    EXPECT_FALSE(design->Structype[1]->isEnabled());
    EXPECT_TRUE(design->Calculate->isEnabled());
}

TEST_F(DesignWindowTest, ComparisonChoicesRenameCalculate)
{
    start();
    form->plannedComparisonsAction->trigger();
    answerDesign({2, 2}, {"Age", "Block"});
    QTest::mouseClick(form->proceedButton, Qt::LeftButton);
    DesignWindow* design = program->showDesignWindow();
    EXPECT_EQ(design->Calculate->text(), "Set up &Comparisons");
    design->Designate[0]->click();
    QTest::mouseClick(design->Calculate, Qt::LeftButton);
    EXPECT_TRUE(design->isVisible());  // nothing happens
    EXPECT_FALSE(design->structureFrame->isVisible());  // two factors: no structure choice
}

TEST_F(DesignWindowTest, RestartInAnUnequalModeBeginsANewProblem)
{
    start();
    DesignWindow* design = confirmInMode(form->proportionalCellSizeAction, {"Age", "Block", "Cases"});
    ASSERT_NE(design, nullptr);
    QTest::mouseClick(design->CancelButton, Qt::LeftButton);
    Settle();
    EXPECT_EQ(program->shell.windows.find<DesignWindow>(), nullptr);
    ASSERT_NE(program->startWindow, nullptr);
    EXPECT_TRUE(program->startWindow->isVisible());
    EXPECT_FALSE(choices().unequalCellSizes());
    EXPECT_FALSE(program->startWindow->proportionalCellSizeAction->isChecked());
    EXPECT_EQ(program->problem.design.NumFactors, 2);
}

TEST_F(DesignWindowTest, TheExplanationsCopyTheirTextsAndLeadBackToTheDesign)
{
    DesignWindow* design = equalDesign();
    QTest::mouseClick(design->Explanation, Qt::LeftButton);
    Settle();
    auto* options = program->shell.windows.find<DesignOptionsWindow>();
    ASSERT_NE(options, nullptr);
    EXPECT_FALSE(design->isVisible());
    EXPECT_TRUE(options->isVisible());
    options->CopyItem->trigger();
    const QString copied = QGuiApplication::clipboard()->text();
    EXPECT_TRUE(copied.startsWith(QString(15, ' ') + "Design Explanation\r\n\r\n   The independent "
                                                      "groups design is used"));
    // Paragraphs break at lone carriage returns; the texts follow each other.
    EXPECT_TRUE(copied.contains("the number of replicates.\r    If you specify an independent"));
    EXPECT_TRUE(copied.contains("factor's name.    If you specify neither"));
    EXPECT_TRUE(copied.endsWith("  Additional information is available."));
    // The two paragraphs stand one under the other, the buttons below.
    EXPECT_EQ(options->otherChoicesLabel->y(), options->designKindsLabel->y() + options->designKindsLabel->height());
    EXPECT_EQ(options->ReturnButton->y(), options->NestingButton->y());

    QTest::mouseClick(options->NestingButton, Qt::LeftButton);
    Settle();
    auto* nesting = program->shell.windows.find<NestingExplanationWindow>();
    ASSERT_NE(nesting, nullptr);
    EXPECT_FALSE(options->isVisible());
    nesting->CopyItem->trigger();
    const QString nestingText = QGuiApplication::clipboard()->text();
    EXPECT_TRUE(nestingText.startsWith(QString(15, ' ') + "Nesting Explanation\r\n\r\n   The term "
                                                          "\"nesting\" refers"));
    EXPECT_TRUE(nestingText.contains("is not estimable.\r\n   The program will handle"));
    EXPECT_TRUE(nestingText.endsWith("implicit nests.\r\n"));
    EXPECT_EQ(nesting->ReturnButton->y(), nesting->complexNestsLabel->y() + nesting->complexNestsLabel->height());

    QTest::mouseClick(nesting->ReturnButton, Qt::LeftButton);
    Settle();
    EXPECT_EQ(program->shell.windows.find<NestingExplanationWindow>(), nullptr);
    EXPECT_TRUE(design->isVisible());
    EXPECT_NE(program->shell.windows.find<DesignOptionsWindow>(), nullptr);  // hidden, kept as it was
    EXPECT_FALSE(program->shell.windows.find<DesignOptionsWindow>()->isVisible());
}

TEST_F(DesignWindowTest, TheNestingExplanationPrintsItsPictureWithoutItsButton)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath("nesting.pdf");
    // The printer is made on first use and reads PRINTER_PDF then.
    qputenv("PRINTER_PDF", QFile::encodeName(pdf));
    printer().device().setOutputFormat(QPrinter::PdfFormat);
    printer().device().setOutputFileName(pdf);

    DesignWindow* design = equalDesign();
    QTest::mouseClick(design->Explanation, Qt::LeftButton);
    Settle();
    QTest::mouseClick(program->shell.windows.find<DesignOptionsWindow>()->NestingButton, Qt::LeftButton);
    Settle();
    auto* nesting = program->shell.windows.find<NestingExplanationWindow>();
    ASSERT_NE(nesting, nullptr);

    prompts.answerPrinter(false);  // cancelled: nothing printed, nothing said
    nesting->PrintItem->trigger();
    EXPECT_FALSE(QFile::exists(pdf));
    prompts.answerPrinter(true);
    nesting->PrintItem->trigger();
    EXPECT_GT(QFileInfo(pdf).size(), 0);
    ASSERT_EQ(prompts.boxes().size(), 2);
    EXPECT_EQ(prompts.boxes()[1].title, "Print Nesting Explanation");
    EXPECT_EQ(prompts.boxes()[1].kind, RecordedBox::Printer);
    EXPECT_TRUE(nesting->ReturnButton->isVisible());
    EXPECT_TRUE(nesting->menuBar()->isVisible());
}

TEST_F(DesignWindowTest, LevelLabelsComeBeforeTheDataOrTheSizes)
{
    store().setValue("Use_Level_Labels", "True");
    start();
    EXPECT_TRUE(form->levelLabelsAction->isChecked());
    answerDesign({2, 2}, {"Age", "Block"});
    QTest::mouseClick(form->proceedButton, Qt::LeftButton);
    Settle();
    auto* labeler = program->shell.windows.find<LevelLabelsDialog>();
    ASSERT_NE(labeler, nullptr);
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(form->proceedButton->text(), "&Proceed to Data Entry");
    QTest::mouseClick(labeler->CancelButton, Qt::LeftButton);
    Settle();
    EXPECT_TRUE(form->isVisible());
    EXPECT_FALSE(design().UseLevelLabels);
    program.reset();
    Settle();

    // In an unequal cell size mode the design window asks for them first.
    start();
    DesignWindow* design = confirmInMode(form->proportionalCellSizeAction, {"Age", "Block", "Cases"});
    ASSERT_NE(design, nullptr);
    EXPECT_EQ(design->Calculate->text(), "Enter &Labels for Levels...");
    design->Designate[2]->click();
    QTest::mouseClick(design->Calculate, Qt::LeftButton);
    Settle();
    labeler = program->shell.windows.find<LevelLabelsDialog>();
    ASSERT_NE(labeler, nullptr);
    EXPECT_FALSE(design->isVisible());
    EXPECT_EQ(design->Calculate->text(), "&Enter Cell n's");
    QTest::mouseClick(labeler->CancelButton, Qt::LeftButton);
    Settle();
    EXPECT_TRUE(design->isVisible());
}

namespace {

// Counts the times a window is hidden and shown, as the window system
// unmaps and maps it.
class VisibilityCount : public QObject {
public:
    explicit VisibilityCount(QWidget* window) { window->installEventFilter(this); }
    int hidden = 0;
    int shown = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Hide)
            ++hidden;
        else if (event->type() == QEvent::Show)
            ++shown;
        return QObject::eventFilter(watched, event);
    }
};

// Maximizes `window` and restores it, as the user does with its title
// bar's buttons: it comes back at the place and size it opened at, within
// the screen, and it is never hidden while its controls move. Hiding it
// would make the window manager forget the size to restore it to, and
// leave it screen-sized past the screen's edges.
void ExpectRestoredInPlaceWithoutHiding(QWidget* window, const char* stage)
{
    SCOPED_TRACE(stage);
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->isVisible());
    const QRect opened = window->frameGeometry();
    const QRect screen = window->screen()->availableGeometry();
    ASSERT_TRUE(screen.contains(opened));
    VisibilityCount visibility(window);
    window->showMaximized();
    Settle();
    EXPECT_TRUE(window->isMaximized());
    EXPECT_GT(window->width(), screen.width() * 9 / 10) << "not maximized";
    window->showNormal();
    Settle();
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(window->isMaximized());
    const QRect restored = window->frameGeometry();
    EXPECT_EQ(restored, opened) << "restored to " << restored.width() << " x " << restored.height() << " at ("
                                << restored.x() << ", " << restored.y() << "), opened at " << opened.width()
                                << " x " << opened.height() << " at (" << opened.x() << ", " << opened.y() << ")";
    EXPECT_TRUE(screen.contains(restored));
    EXPECT_EQ(visibility.hidden, 0);
    EXPECT_EQ(visibility.shown, 0);
}

}  // namespace

// The design window and the explanation it opens, each maximized and
// restored.
TEST_F(DesignWindowTest, ScreenSizesRestoreTheWindowsToTheirOpeningPlacesWithoutHidingThem)
{
    DesignWindow* design = equalDesign();
    ExpectRestoredInPlaceWithoutHiding(design, "the design window");
    QTest::mouseClick(design->Explanation, Qt::LeftButton);
    Settle();
    ExpectRestoredInPlaceWithoutHiding(program->shell.windows.find<DesignOptionsWindow>(), "the design explanation");
}

namespace {

// The paragraphs of an explanation window, read as the user sees them: in
// one font; the window's own (its buttons') where the paragraphs, each as
// high as its text needs at that font, stand stacked with the buttons under
// them inside the window; otherwise the largest that does, within a
// quarter point: at a quarter point more the paragraphs, each as high as
// its label asks for, would push the buttons' foot out of the window.
void expectParagraphsInOneFittedFont(QMainWindow& window, const QList<QLabel*>& paragraphs,
                                     const std::string& where)
{
    const QList<QPushButton*> buttons = window.centralWidget()->findChildren<QPushButton*>();
    ASSERT_FALSE(buttons.isEmpty());
    const double own = buttons.first()->font().pointSizeF();
    const double shown = paragraphs.first()->font().pointSizeF();
    int foot = 0;
    int growth = 0;
    for (const QLabel* paragraph : paragraphs) {
        EXPECT_EQ(paragraph->font().pointSizeF(), shown) << where << ": " << paragraph->objectName().toStdString();
        foot = std::max(foot, paragraph->geometry().bottom());
        growth += labelfonts::heightAt(*paragraph, shown + labelfonts::kFittedStep) - paragraph->height();
    }
    for (const QPushButton* button : buttons)
        if (button->isVisible())
            foot = std::max(foot, button->geometry().bottom());
    const int room = window.centralWidget()->height();
    EXPECT_LT(foot, room) << where << ": the buttons' foot out of the window";
    EXPECT_LE(shown, own) << where;
    if (shown < own) {
        EXPECT_GE(foot + growth, room) << where << ": drawn at " << shown << " pt where a larger font fits";
    }
}

}  // namespace

class ExplanationParagraphsTest : public DesignWindowTest {
protected:
    // The design options window and the nesting explanation, each opened
    // from the window before it, checked as opened, maximized and restored
    // (expectParagraphsInOneFittedFont, every text whole).
    void checkBothExplanations()
    {
        DesignWindow* design = equalDesign();
        QTest::mouseClick(design->Explanation, Qt::LeftButton);
        Settle();
        auto* options = program->shell.windows.find<DesignOptionsWindow>();
        ASSERT_NE(options, nullptr);
        CheckOpenedMaximizedAndRestored(options, "the design options", [options](const std::string& where) {
            expectParagraphsInOneFittedFont(*options, {options->designKindsLabel, options->otherChoicesLabel}, where);
            screensizes::expectWhole(*options, where);
        });
        QTest::mouseClick(options->NestingButton, Qt::LeftButton);
        Settle();
        auto* nesting = program->shell.windows.find<NestingExplanationWindow>();
        ASSERT_NE(nesting, nullptr);
        CheckOpenedMaximizedAndRestored(nesting, "the nesting explanation", [nesting](const std::string& where) {
            expectParagraphsInOneFittedFont(*nesting, {nesting->nestingLabel, nesting->complexNestsLabel}, where);
            screensizes::expectWhole(*nesting, where);
        });
    }
};

// On the tests' screen of 800 x 600: a user found the design options'
// first paragraph drawn smaller than the second, where the window showed
// both whole in one size before.
TEST_F(ExplanationParagraphsTest, ShowTheParagraphsInOneFontThatFits)
{
    checkBothExplanations();
}

// On a screen of each size the screen tests run on; a user found the two
// sizes in the design options at 640 x 480 and in the nesting explanation
// at 640 x 480 maximized.
TEST_F(ExplanationParagraphsTest, ScreenSizesShowTheParagraphsInOneFontThatFits)
{
    SKIP_UNLESS_ON_SCREEN_TEST_SIZE();
    checkBothExplanations();
}

// The design options made a third as high as they opened: the paragraphs
// no longer fit at the window's font and take, together, the largest that
// fits.
TEST_F(ExplanationParagraphsTest, AShortWindowShowsTheParagraphsInTheLargestFontThatFits)
{
    DesignWindow* design = equalDesign();
    QTest::mouseClick(design->Explanation, Qt::LeftButton);
    Settle();
    auto* options = program->shell.windows.find<DesignOptionsWindow>();
    ASSERT_NE(options, nullptr);
    options->resize(options->width(), options->height() / 3);
    Settle();
    ASSERT_LT(options->designKindsLabel->font().pointSizeF(), options->ReturnButton->font().pointSizeF());
    expectParagraphsInOneFittedFont(*options, {options->designKindsLabel, options->otherChoicesLabel},
                                    "a third as high");
}
