/*
 * Builds and loads the window that shows an Anova table, with its heading, its buttons and the
 * menus for printing, copying and saving. Loading either just runs the save of transformed values
 * or goes through the full sequence: heading suffix, buttons, layout, next caption, heading and
 * table. The step label in the engine's analysis and the next button's caption in the shell's
 * results are shared state, through which the table for one subject affects the next. The heading
 * steps run in a fixed order because later ones may overwrite the label set by earlier ones.
 */
#include "programs/tesselin/form6.h"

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

constexpr int kForm6PlotsTopic = 740;
constexpr int kKelvornGraphTopic = 750;
constexpr int kKelvornStepTopic = 370;

// Works on a copy of the widget's current font, so size and weight stay and only the family
// changes.
void setFontFamily(QWidget* widget, const QString& family)
{
    QFont font = widget->font();
    font.setFamily(family);
    widget->setFont(font);
}

}  // namespace

// The fixed-pitch font is meant for the table and heading; createControls and createMenus give the
// buttons and the menu bar another family.
Form6::Form6(TesselinWindows& windows)
    : AnovaTableWindow(windows.shell, kLook), windows_(windows), engine_(windows.step)
{
    QFont font = this->font();
    font.setFamily(QStringLiteral("Courier New"));
    font.setPointSizeF(9.75);
    font.setBold(true);
    setFont(font);
    createControls();
    createMenus();
    setHelpTopic(PlotsButton, kForm6PlotsTopic);
    setHelpTopic(KelvorngraphButton, kKelvornGraphTopic);
    setHelpTopic(KelvornButton, kKelvornStepTopic);
    // Unlike the design window, this one passes no cancel action for its close box. The buttons
    // listed last are the three that were given help topics above.
    finishLoading(&Form6::connectEvents, &Form6::Form_Load, CloseBox::EndsProgram, {},
                  {PlotsButton, KelvorngraphButton, KelvornButton});
}

void Form6::createControls()
{
    QWidget* area = centralWidget();
    Grid2->setFixedCols(1);
    Label1->setText(QStringLiteral("Label1"));
    Image1 = Named(new QLabel(area), "Image1");
    Image1->setPixmap(style()->standardIcon(QStyle::SP_DialogSaveButton).pixmap(32, 32));
    Image1->hide();
    NextButton = Named(new QPushButton(QStringLiteral("&New Problem"), area), "NextButton");
    CancelButton = Named(new QPushButton(QStringLiteral("&Return to Specification Window"), area),
                         "CancelButton");
    PlotsButton = Named(new QPushButton(QStringLiteral("&Plots"), area), "PlotsButton");
    PlotsButton->hide();
    KelvorngraphButton = Named(new QPushButton(QStringLiteral("View &Transformation"), area),
                               "KelvorngraphButton");
    KelvorngraphButton->hide();
    // Hidden and disabled separately, so showing the button alone does not make it usable.
    KelvorngraphButton->setEnabled(false);
    KelvornButton = Named(new QPushButton(QStringLiteral("Next Kelvorn &Step"), area), "KelvornButton");
    KelvornButton->hide();
    for (QPushButton* b : {NextButton, CancelButton, PlotsButton, KelvorngraphButton, KelvornButton}) {
        setFontFamily(b, QStringLiteral("MS Sans Serif"));
        b->setAutoDefault(true);
    }
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(4000);
    // Fires once, four seconds after each start. While it runs, heading() returns the saved
    // caption in place of the label's text.
    Timer1->setSingleShot(true);
}

void Form6::createMenus()
{
    createOutputFileMenu({&FileItem, &Printitem, "&Print Anova Table", &NewWinword, &ExistingWinword, &printsetup,
                          &ExitItem, "E&xit                   Alt + F4", &sep, &sepa},
                         {MenuItem::separator(&separa),
                          {&Saveitem, "&Save Transformed Values in File As...", "Ctrl+S"},
                          {&Appenditem, "Append &Transformed Values to File", "Ctrl+T"}});
    // A QAction that is not visible does not respond to its shortcut either, so Ctrl+S and Ctrl+T
    // do nothing until these items are shown.
    for (QAction* hidden : {separa, Saveitem, Appenditem})
        hidden->setVisible(false);
    EditItem = createMenu(QStringLiteral("Edit"), {{&Copyitem, "&Copy Table to Clipboard", "Ctrl+C"}});
    createHelpMenu({&HelpItem, &ContentsItem, &SearchItem, &Howtoitem, "&Search..."});
    QFont menuFont = menuBar()->font();
    menuFont.setFamily(QStringLiteral("MS Sans Serif"));
    menuFont.setBold(false);
    menuBar()->setFont(menuFont);
}

void Form6::connectEvents()
{
    connect(NextButton, &QPushButton::clicked, this, &Form6::NextButton_Click);
    connect(CancelButton, &QPushButton::clicked, this, &Form6::CancelButton_Click);
    connect(PlotsButton, &QPushButton::clicked, this, &Form6::PlotsButton_Click);
    connect(KelvorngraphButton, &QPushButton::clicked, this, &Form6::KelvorngraphButton_Click);
    connect(KelvornButton, &QPushButton::clicked, this, &Form6::KelvornButton_Click);
    connect(Timer1, &QTimer::timeout, this, &Form6::Timer1_Timer);
    connect(Printitem, &QAction::triggered, this, &Form6::Printitem_Click);
    connect(NewWinword, &QAction::triggered, this, &Form6::NewWinword_Click);
    connect(ExistingWinword, &QAction::triggered, this, &Form6::ExistingWinword_Click);
    connect(Copyitem, &QAction::triggered, this, &Form6::Copyitem_Click);
    connect(Saveitem, &QAction::triggered, this, &Form6::Saveitem_Click);
    connect(Appenditem, &QAction::triggered, this, &Form6::Appenditem_Click);
}

void Form6::Form_Load()
{
    busyPointer().showBusy();
    // In this case the load only runs the save. It returns before the window is disabled, so there
    // is nothing to enable again, and no layout or table is made.
    if (windows_.SaveFromTransformationGraph) {
        Saveitem_Click();
        busyPointer().showDefault();
        return;
    }
    // The window stays disabled until the last line of this method; a return added in between
    // would have to enable it first.
    DisableFormWindow(this);
    setHeadingSuffix();
    setButtonsForMode();

    Label1->raise();
    loadLayout(placesForMode(), {QStringLiteral("Image1")});

    // While Monanova is active the next button keeps the caption it already has, and the stored
    // caption is not changed.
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
void Form6::setHeadingSuffix()
{
    Design& d = engine_.design;
    const AnalysisSpec& a = engine_.analysis;
    const bool individual = a.AnalysisChoice == ::AnalysisChoice::Individual || a.AnalysisChoice == ::AnalysisChoice::IndividualAndGroup;
    if (individual && a.AnalysisMode == ErrorTerm::Replicates) {
        const int s = a.SubjectsFactor;
        // The subject is named only if the Subjects factor is a valid slot with more than one
        // level. Otherwise the step label stays as it was.
        if (s >= 1 && s < kFactorSlots && d.FactorLevels[size_t(s)] > 1)
            engine_.analysis.StepLabel = d.ProblemLabel + QStringLiteral("  Subject") + Str(a.CurrentSubject);
    } else if ((individual && a.AnalysisMode == ErrorTerm::Subjects) || a.AnalysisChoice == ::AnalysisChoice::Group) {
        engine_.analysis.StepLabel = d.ProblemLabel + QStringLiteral("  Group");
    }
}

void Form6::setNextCaption()
{
    Design& d = engine_.design;
    AnalysisSpec& a = engine_.analysis;
    // Starts from the present caption, so a case that chooses none below, such as the Subjects
    // error term, keeps it.
    QString caption = NextButton->text();
    if (a.AnalysisChoice == ::AnalysisChoice::Individual || a.AnalysisChoice == ::AnalysisChoice::IndividualAndGroup) {
        const bool savedSubjects = a.SavedSubjectsFactor >= 1 && a.SavedSubjectsFactor <= kMaxFactors;
        // With no Subjects factor, current or saved, there is no further subject to step to, so
        // the button offers a new problem.
        if (a.SubjectsFactor == kNoFactor && !savedSubjects) {
            caption = QStringLiteral("&New Problem");
        } else {
            NextButton->show();
            if (a.AnalysisMode != ErrorTerm::Subjects) {
                // The first subject sets the caption and the label. Later subjects take the
                // caption stored by the table before them: a new window's button starts as "&New
                // Problem", so for subject 2 "&Next Subject" has to come from the shell's results.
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
    // Stored on every path through this method, because the table of a later subject reads it
    // back.
    shell_.results.NextButtonCaption = caption;
}

void Form6::setHeading()
{
    Design& d = engine_.design;
    AnalysisSpec& a = engine_.analysis;
    // A pure group analysis overrides whatever label the earlier steps left and marks that no
    // subject is extracted.
    if (a.GroupAnalysis && !a.IndividualAnalysis) {
        engine_.analysis.StepLabel = d.ProblemLabel + QStringLiteral("  Group");
        a.SubjectExtracted = false;
    }
    // Set before showHeading is called, so that the heading is built with the current value.
    priorHeading_ = engine_.transform.KelvornActive && windows_.ShowEachStep;
    showHeading();
}

QString Form6::heading() const
{
    if (Timer1->isActive())
        return SavedHeadingCaption;
    // isHidden() reports only whether the label itself was hidden. Unlike isVisible(), it lets the
    // text be returned while the window is not yet on the screen.
    return Label1->isHidden() ? QString() : Label1->text();
}

const QWidget* Form6::buttonRow() const
{
    return NextButton;
}

Form6* ShowTableWindow(TesselinWindows& windows)
{
    return ShowNewTableWindow<Form6>(windows.shell, windows);
}

}  // namespace tesselin
