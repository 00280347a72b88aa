/*
 * Builds the ANOVA table window and fills it for the step in hand, which may be one subject, the
 * group or a transformed table. The window works on windows.step and not on the engine's own
 * state, so the labels and flags it changes belong to the step. The constructor makes the controls
 * and menus, then hands connectEvents and loadWindow to finishLoading. Loading settles the step's
 * label, the buttons and the next button's caption before the heading, legend and table are shown.
 * The caption is also kept in the shell's results, from where a later window can take it up.
 */
#include "programs/tesselin/tesselintablewindow.h"

#include "programs/tesselin/tesselinwindows.h"
#include "common/shell/formevents.h"
#include "common/shell/shell.h"
#include "programs/tesselin/engine/state.h"
#include "platform/basic.h"
#include "platform/busypointer.h"
#include "platform/flexgrid.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStyle>
#include <QTimer>

namespace tesselin {

namespace {

// The window's size, and its columns after the sources in half widths of
// "W", shrunk together with 50 twips to spare when the grid is narrower.
constexpr AnovaTableLook kLook{8990, 7300, 1.5, 1.0, {5, 17, 15, 14, 9}, AnovaTableLook::Shares::Exact, 50};

// Help topic numbers of the three optional buttons, attached in the constructor.
constexpr int kTableWindowPlotsTopic = 740;
constexpr int kKelvornGraphTopic = 750;
constexpr int kKelvornStepTopic = 370;

// Changes the family alone; the size and weight the widget already has stay.
void setFontFamily(QWidget* widget, const QString& family)
{
    QFont font = widget->font();
    font.setFamily(family);
    widget->setFont(font);
}

}  // namespace

// The buttons must exist before setHelpTopic and finishLoading receive them, so createControls
// comes ahead of both.
TesselinTableWindow::TesselinTableWindow(TesselinWindows& windows)
    : AnovaTableWindow(windows.shell, kLook), windows_(windows), engine_(windows.step)
{
    QFont font = this->font();
    font.setFamily(QStringLiteral("Courier New"));
    font.setPointSizeF(9.75);
    font.setBold(true);
    setFont(font);
    createControls();
    createMenus();
    setHelpTopic(PlotsButton, kTableWindowPlotsTopic);
    setHelpTopic(KelvorngraphButton, kKelvornGraphTopic);
    setHelpTopic(KelvornButton, kKelvornStepTopic);
    finishLoading(&TesselinTableWindow::connectEvents, &TesselinTableWindow::loadWindow, CloseBox::EndsProgram, {},
                  {PlotsButton, KelvorngraphButton, KelvornButton});
}

void TesselinTableWindow::createControls()
{
    QWidget* area = centralWidget();
    tableGrid->setFixedCols(1);
    headingLabel->setText(QStringLiteral("Label1"));
    savingImage = Named(new QLabel(area), "savingImage");
    savingImage->setPixmap(style()->standardIcon(QStyle::SP_DialogSaveButton).pixmap(32, 32));
    savingImage->hide();
    NextButton = Named(new QPushButton(QStringLiteral("&New Problem"), area), "NextButton");
    CancelButton = Named(new QPushButton(QStringLiteral("&Return to Specification Window"), area),
                         "CancelButton");
    // The three optional buttons start hidden, so a load that does not call for them shows just
    // the next and return buttons.
    PlotsButton = Named(new QPushButton(QStringLiteral("&Plots"), area), "PlotsButton");
    PlotsButton->hide();
    KelvorngraphButton = Named(new QPushButton(QStringLiteral("View &Transformation"), area),
                               "KelvorngraphButton");
    KelvorngraphButton->hide();
    KelvorngraphButton->setEnabled(false);
    KelvornButton = Named(new QPushButton(QStringLiteral("Next Kelvorn &Step"), area), "KelvornButton");
    KelvornButton->hide();
    // The buttons get their own font family instead of the window's Courier New. With autoDefault
    // on, Enter presses the focused button as Space does.
    for (QPushButton* b : {NextButton, CancelButton, PlotsButton, KelvorngraphButton, KelvornButton}) {
        setFontFamily(b, QStringLiteral("MS Sans Serif"));
        b->setAutoDefault(true);
    }
    savingNoticeTimer = new QTimer(this);
    savingNoticeTimer->setObjectName(QStringLiteral("savingNoticeTimer"));
    // The notice lasts four seconds and ends once; a repeating timer would call
    // onSavingNoticeTimeout again and again.
    savingNoticeTimer->setInterval(4000);
    savingNoticeTimer->setSingleShot(true);
}

void TesselinTableWindow::createMenus()
{
    // The addresses passed here let the shared window fill in this class's action pointers, so
    // they are valid only after this call.
    createOutputFileMenu({&FileItem, &Printitem, "&Print Anova Table", &NewWinword, &ExistingWinword, &printsetup,
                          &ExitItem, "E&xit                   Alt + F4", &sep, &sepa},
                         {MenuItem::separator(&separa),
                          {&Saveitem, "&Save Transformed Values in File As...", "Ctrl+S"},
                          {&Appenditem, "Append &Transformed Values to File", "Ctrl+T"}});
    // Qt also disables a hidden action, so Ctrl+S and Ctrl+T do nothing until the items are made
    // visible.
    for (QAction* hidden : {separa, Saveitem, Appenditem})
        hidden->setVisible(false);
    EditItem = createMenu(QStringLiteral("Edit"), {{&Copyitem, "&Copy Table to Clipboard", "Ctrl+C"}});
    createHelpMenu({&HelpItem, &ContentsItem, &SearchItem, &Howtoitem, "&Search..."});
    QFont menuFont = menuBar()->font();
    menuFont.setFamily(QStringLiteral("MS Sans Serif"));
    menuFont.setBold(false);
    menuBar()->setFont(menuFont);
}

void TesselinTableWindow::connectEvents()
{
    connect(NextButton, &QPushButton::clicked, this, &TesselinTableWindow::onNextClicked);
    connect(CancelButton, &QPushButton::clicked, this, &TesselinTableWindow::onCancelClicked);
    connect(PlotsButton, &QPushButton::clicked, this, &TesselinTableWindow::onPlotsClicked);
    connect(KelvorngraphButton, &QPushButton::clicked, this, &TesselinTableWindow::onKelvornGraphClicked);
    connect(KelvornButton, &QPushButton::clicked, this, &TesselinTableWindow::onKelvornClicked);
    connect(savingNoticeTimer, &QTimer::timeout, this, &TesselinTableWindow::onSavingNoticeTimeout);
    connect(Printitem, &QAction::triggered, this, &TesselinTableWindow::onPrintItemTriggered);
    connect(NewWinword, &QAction::triggered, this, &TesselinTableWindow::onNewWordDocumentTriggered);
    connect(ExistingWinword, &QAction::triggered, this, &TesselinTableWindow::onExistingWordDocumentTriggered);
    connect(Copyitem, &QAction::triggered, this, &TesselinTableWindow::onCopyItemTriggered);
    connect(Saveitem, &QAction::triggered, this, &TesselinTableWindow::onSaveItemTriggered);
    connect(Appenditem, &QAction::triggered, this, &TesselinTableWindow::onAppendItemTriggered);
}

void TesselinTableWindow::loadWindow()
{
    busyPointer().showBusy();
    // When the transformation graph asks for a save, the window loads just to run it: no layout,
    // heading or table is made, and the pointer is set back before the early return.
    if (windows_.SaveFromTransformationGraph) {
        onSaveItemTriggered();
        busyPointer().showDefault();
        return;
    }
    // The window stays disabled while it is being built; EnableFormWindow at the end must be
    // reached on this path, or it would not answer the user.
    DisableFormWindow(this);
    setHeadingSuffix();
    setButtonsForMode();

    headingLabel->raise();
    loadLayout(placesForMode(), {QStringLiteral("savingImage")});

    // During a monotone transformation the button keeps its caption, and the caption kept in the
    // shell's results is not touched.
    if (!engine_.transform.MonanovaActive)
        setNextCaption();
    setHeading();
    showLegend(true);
    fillTable();
    placeLegendAndGrid();
    setWordCaptions(QStringLiteral("Table"));
    busyPointer().showDefault();
    EnableFormWindow(this);
}

// The analysis's suffix of the heading, rebuilt from the base label.
void TesselinTableWindow::setHeadingSuffix()
{
    // Starting from ProblemLabel keeps suffixes from piling up as the steps go by. Individual
    // analysis with the replicates error term names the current subject; with the subjects error
    // term, or in a group analysis, the label says Group. Other combinations leave StepLabel as it
    // is.
    Design& d = engine_.design;
    const AnalysisSpec& a = engine_.analysis;
    const bool individual = a.AnalysisChoice == ::AnalysisChoice::Individual || a.AnalysisChoice == ::AnalysisChoice::IndividualAndGroup;
    if (individual && a.AnalysisMode == ErrorTerm::Replicates) {
        const int s = a.SubjectsFactor;
        // The range test guards the index into FactorLevels, and a factor with a single level gets
        // no subject suffix.
        if (s >= 1 && s < kFactorSlots && d.FactorLevels[size_t(s)] > 1)
            engine_.analysis.StepLabel = d.ProblemLabel + QStringLiteral("  Subject") + Str(a.CurrentSubject);
    } else if ((individual && a.AnalysisMode == ErrorTerm::Subjects) || a.AnalysisChoice == ::AnalysisChoice::Group) {
        engine_.analysis.StepLabel = d.ProblemLabel + QStringLiteral("  Group");
    }
}

void TesselinTableWindow::setNextCaption()
{
    Design& d = engine_.design;
    AnalysisSpec& a = engine_.analysis;
    // Starts from the button's present text, which remains when no case below applies, as with the
    // subjects error term.
    QString caption = NextButton->text();
    if (a.AnalysisChoice == ::AnalysisChoice::Individual || a.AnalysisChoice == ::AnalysisChoice::IndividualAndGroup) {
        // The subjects factor may be held in SavedSubjectsFactor while SubjectsFactor is
        // kNoFactor. Either one means there are subjects to step through; with neither, the one
        // table is the whole analysis and a new problem follows.
        const bool savedSubjects = a.SavedSubjectsFactor >= 1 && a.SavedSubjectsFactor <= kMaxFactors;
        if (a.SubjectsFactor == kNoFactor && !savedSubjects) {
            caption = QStringLiteral("&New Problem");
        } else {
            NextButton->show();
            if (a.AnalysisMode != ErrorTerm::Subjects) {
                // The first subject starts the sequence and sets the caption itself. From the
                // second on, the caption comes from the shell's results, because the button of a
                // newly loaded window has just its initial text.
                if (a.CurrentSubject == 1) {
                    caption = QStringLiteral("&Next Subject");
                    engine_.analysis.StepLabel = d.ProblemLabel + QStringLiteral("  Subject 1");
                    a.SubjectExtracted = true;
                } else {
                    caption = shell_.results.NextButtonCaption;
                }
            }
        }
    } else if (a.AnalysisChoice == ::AnalysisChoice::Group) {
        caption = QStringLiteral("&New Problem");
    }
    NextButton->setText(caption);
    // Kept outside the window so that it outlives it and the next load can read it back.
    shell_.results.NextButtonCaption = caption;
}

void TesselinTableWindow::setHeading()
{
    Design& d = engine_.design;
    AnalysisSpec& a = engine_.analysis;
    // A pure group analysis shows no subject's slice, so the flag set for the first subject is
    // cleared here.
    if (a.GroupAnalysis && !a.IndividualAnalysis) {
        engine_.analysis.StepLabel = d.ProblemLabel + QStringLiteral("  Group");
        a.SubjectExtracted = false;
    }
    // This has to be set before showHeading, which uses it to decide on the step-by-step note.
    priorHeading_ = engine_.transform.KelvornActive && windows_.ShowEachStep;
    showHeading();
}

QString TesselinTableWindow::heading() const
{
    // While the saving notice is up, the caption set aside is returned, so a caller does not get
    // the label's temporary text.
    if (savingNoticeTimer->isActive())
        return SavedHeadingCaption;
    // isHidden looks at the label's own state and not at whether the window is on the screen, so
    // the heading can be read before the window is shown.
    return headingLabel->isHidden() ? QString() : headingLabel->text();
}

const QWidget* TesselinTableWindow::buttonRow() const
{
    return NextButton;
}

// The new window keeps references to windows and its step, so windows must outlive it.
TesselinTableWindow* ShowTableWindow(TesselinWindows& windows)
{
    return ShowNewTableWindow<TesselinTableWindow>(windows.shell, windows);
}

}  // namespace tesselin
