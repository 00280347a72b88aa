/*
 * Builds the table window and fills its grid from the last analysis. The constructor makes the
 * controls and menus first and then passes connectEvents and loadWindow to finishLoading, so the
 * widgets exist before either uses them. loadTable copies the engine's results into table_ and
 * again into saved_, and fillGrid writes the texts made from table_ and mode_ to the grid. Names
 * edited in the grid reach table_ through takeGridSources, which must therefore run before a fill
 * that rewrites the source column.
 */
#include "programs/brimmeck/table/brimmecktablewindow.h"

#include "common/shell/formevents.h"
#include "common/shell/shell.h"
#include "platform/basic.h"
#include "platform/flexgrid.h"
#include "platform/prompter.h"
#include "programs/brimmeck/brimmeckprogram.h"

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>

namespace brimmeck {

namespace {

// Designed positions in twips; the controls in the panel are placed in it.
constexpr ControlPlace kTableWindowPlaces[] = {
    // name                left   top  width  height
    {"headingLabel",             480,   75,  6495,   315},
    {"legendLabel",               0,  120,  7092,   768},
    {"tableGrid",              240, 1080,  8370,  4050},
    {"RestartButton",       81, 5231,  1695,   830},
    {"effectSizePanel",          1920, 5231,  2595,   830},
    {"OmegaChoice(0)",     600,    0,  1920,   480},
    {"OmegaChoice(1)",     600,  480,  1920,   348},
    {"OmegaChoice(2)",     120,  480,   372,   192},
    {"omegaLabel",              25,  120,   255,   500},
    {"omegaSquaredLabel",             240,   75,   255,   240},
    {"CancelButton",      4680, 5231,  3975,   830},
};

// The window's size, and its columns after the sources in half widths of
// "W", each rounded to whole twips and shrunk together with 250 twips to
// spare when the grid is narrower; a grid too tall for its room takes 99
// hundredths of it. The p column is wider in simple-effects mode.
constexpr AnovaTableLook kLook{8900, 7208, 1.0, 0.99, {6, 18, 17, 13, 12}, AnovaTableLook::Shares::WholeTwips, 250};
// Takes the place of the 12 at index 4 of the look's half widths when loadWindow finds
// simple-effects mode.
constexpr double kSimpleEffectsPWidth = 14;

constexpr int kEffectPanelTopic = 800;
constexpr int kHaysTopic = 810;
constexpr int kPartialTopic = 820;

}  // namespace

BrimmeckTableWindow::BrimmeckTableWindow(BrimmeckProgram& program)
    : AnovaTableWindow(program.shell, kLook), program_(program), choices_(program.choices)
{
    createControls();
    createMenus();
    setHelpTopic(effectSizePanel, kEffectPanelTopic);
    setHelpTopic(OmegaChoice[0], kHaysTopic);
    setHelpTopic(OmegaChoice[1], kPartialTopic);
    finishLoading(&BrimmeckTableWindow::connectEvents, &BrimmeckTableWindow::loadWindow, CloseBox::EndsProgram, {},
                  {effectSizePanel, OmegaChoice[0], OmegaChoice[1]});
}

void BrimmeckTableWindow::createControls()
{
    QWidget* area = centralWidget();
    tableGrid->setFixedCols(0);  // the sources are cells the user can click and rename
    RestartButton = Named(new QPushButton(QStringLiteral("&New Problem"), area), "RestartButton");
    effectSizePanel = Named(new QGroupBox(area), "effectSizePanel");
    effectSizePanel->hide();
    const char* captions[] = {"Hays", "Partial", "Revert"};
    for (int i = 0; i < 3; ++i) {
        // The name matches the button's row in kTableWindowPlaces, index included, so both must
        // change together. The three buttons share the panel as parent, which makes Qt treat them
        // as one exclusive group.
        const QByteArray name = "OmegaChoice(" + QByteArray::number(i) + ")";
        OmegaChoice[size_t(i)] = Named(new QRadioButton(QLatin1String(captions[i]), effectSizePanel), name.constData());
    }
    OmegaChoice[2]->hide();
    // The omega squared sign is made of two labels, the 2 sitting higher through its designed top
    // of 75 against 120.
    omegaLabel = Named(new QLabel(QString(QChar(0x03C9)), effectSizePanel), "omegaLabel");
    omegaSquaredLabel = Named(new QLabel(QStringLiteral("2"), effectSizePanel), "omegaSquaredLabel");
    CancelButton = Named(new QPushButton(QStringLiteral("&Return to Specification Window"), area),
                         "CancelButton");
    // Lets Enter press the focused button; Qt turns this on by itself only for buttons inside a
    // dialog.
    for (QPushButton* b : {RestartButton, CancelButton})
        b->setAutoDefault(true);
}

void BrimmeckTableWindow::createMenus()
{
    createOutputFileMenu(
        {&Fileitem, &PrintItem, "&Print Anova Table", &NewWinword, &ExistingWinword, &printsetup, &Exititem});
    Edititem = createMenu(QStringLiteral("&Edit"),
                          {{&copyitem, "&Copy Table to Clipboard", "Ctrl+C"},
                           {&copyrowsitem, "Copy Selected &Rows to Clipboard", ""},
                           MenuItem::separator(),
                           {&RenameItem, "&Rename Source", "Ctrl+S"},
                           {&finishedrenamingitem, "&Finished Renaming Sources", ""},
                           {&Adjustitem, "&Adjust Error df", "Ctrl+D"}});
    copyrowsitem->setVisible(false);
    copyrowsitem->setEnabled(false);
    finishedrenamingitem->setEnabled(false);
    // loadWindow shows this for repeated measures. Qt disables an action while it is hidden, so
    // until then Ctrl+D does nothing either.
    Adjustitem->setVisible(false);
    createHelpMenu({&Helpitem, &contentsitem, &searchitem, &howtoitem, "&Search..."});
    setPlainMenuFont();
}

void BrimmeckTableWindow::connectEvents()
{
    // The clicked signal comes from the user's clicks and not from setChecked, so clearing the
    // buttons in showEffectSizePanel does not start a change of effect size. The index is captured
    // by value because the loop variable is gone when the lambda runs.
    for (int i = 0; i < 3; ++i)
        connect(OmegaChoice[size_t(i)], &QRadioButton::clicked, this, [this, i] { onEffectSizeClicked(i); });
    connect(tableGrid, &FlexGrid::Click, this, &BrimmeckTableWindow::onTableGridClicked);
    connect(tableGrid, &FlexGrid::DblClick, this, &BrimmeckTableWindow::onTableGridDoubleClicked);
    connect(tableGrid, &FlexGrid::KeyPress, this, &BrimmeckTableWindow::onTableGridKeyPressed);
    connect(RestartButton, &QPushButton::clicked, this, &BrimmeckTableWindow::onRestartClicked);
    connect(CancelButton, &QPushButton::clicked, this, &BrimmeckTableWindow::onCancelClicked);
    connect(PrintItem, &QAction::triggered, this, &BrimmeckTableWindow::onPrintItemTriggered);
    connect(NewWinword, &QAction::triggered, this, &BrimmeckTableWindow::onNewWordDocumentTriggered);
    connect(ExistingWinword, &QAction::triggered, this, &BrimmeckTableWindow::onExistingWordDocumentTriggered);
    connect(copyitem, &QAction::triggered, this, &BrimmeckTableWindow::onCopyItemTriggered);
    connect(copyrowsitem, &QAction::triggered, this, &BrimmeckTableWindow::onCopyRowsItemTriggered);
    connect(RenameItem, &QAction::triggered, this, &BrimmeckTableWindow::onRenameItemTriggered);
    connect(finishedrenamingitem, &QAction::triggered, this, &BrimmeckTableWindow::onFinishedRenamingItemTriggered);
    connect(Adjustitem, &QAction::triggered, this, &BrimmeckTableWindow::onAdjustItemTriggered);
}

void BrimmeckTableWindow::onActivated()
{
    AnovaTableWindow::onActivated();
    // Tested at each activation, and nothing here records that the note was shown, so it can come
    // again while the three conditions hold.
    if (choices_.UnweightedMeansMode && choices_.UnequalScorePhase && !choices_.TablePrepared)
        prompter().MsgBox(QStringLiteral("     The method of unweighted means yields statistical tests that "
                                         "are slighly biased. \n\r      You may wish to use a more "
                                         "stringent significance level, such as .025 for a nominal .05 test."),
                          MsgBoxStyle::OKOnly | MsgBoxStyle::Information, QStringLiteral("Nonorthogonal Analysis"));
}

void BrimmeckTableWindow::loadWindow()
{
    shell_.layout.FormSwitching = false;
    if (choices_.SimpleEffectsMode)
        look_.halfLetters[4] = kSimpleEffectsPWidth;
    loadLayout(kTableWindowPlaces);
    // Replaces the caption given in createControls, since the Hays choice also puts post hoc power
    // in the F column.
    OmegaChoice[0]->setText(QStringLiteral("Hays, P-h P"));
    loadTable();
    showEffectSizePanel();
    if (choices_.AnovaType == AnovaKind::RepeatedMeasures)
        Adjustitem->setVisible(true);
    RenameMode = AdjustMode = CellDoubleClicked = false;
    const QString label = program_.problem.design.ProblemLabel;
    headingLabel->setText(label);
    headingLabel->setVisible(!label.isEmpty());
    setLegend();
    setCaptions();
    placeLegendAndGrid();
    setWordCaptions(QStringLiteral("Table"));
}

// The engine's table, its df mark for imputed scores, and the copy that
// Revert and Return go back to.
void BrimmeckTableWindow::loadTable()
{
    const BrimmeckResults& r = program_.results;
    table_ = WindowTable{r.AnovaTable, r.AnovaTableRows, r.TableDecimals};
    // The mark goes on before saved_ is taken, so going back to that copy keeps the star. An
    // ImputedDfRow of 0 leaves the table unmarked.
    if (r.ImputedDfRow > 0)
        MarkImputedDf(table_, r.ImputedDfRow);
    saved_ = table_;
    // fillGrid reads mode_ and showSmallFs_, so both must be set before it runs below.
    mode_ = EffectSizeMode::Plain;
    partialChosen_ = false;
    showSmallFs_ = shell_.preferences.ShowSmallFs;
    // The count includes the heading row: 5 gives the grid its headings and four rows, the same
    // number of lines as ShownTableTexts returns. At least one row is kept under the headings.
    tableGrid->setRows(std::max(2, table_.rows));
    fillGrid(true);
    tableGrid->setColAlignment(0, FlexAlign::LeftCenter);
}

// Effect sizes are offered for a plain independent-groups table, where
// every source is tested against the within-cells error.
void BrimmeckTableWindow::showEffectSizePanel()
{
    const bool offered = !choices_.SimpleEffectsMode && choices_.AnovaType == AnovaKind::IndependentGroups
        && !choices_.NestingSpecified && !choices_.unequalCellSizes();
    if (!offered)
        return;
    effectSizePanel->setStyleSheet(QStringLiteral("QGroupBox, QRadioButton, QLabel { background: rgb(255, 255, 80); }"));
    effectSizePanel->show();
    for (QRadioButton* option : OmegaChoice) {
        // In an exclusive group Qt does not let the checked button be unchecked, so exclusivity is
        // lifted while each one is cleared. The panel then starts with no choice marked.
        option->setAutoExclusive(false);
        option->setChecked(false);
        option->setAutoExclusive(true);
    }
}

void BrimmeckTableWindow::fillGrid(bool sources)
{
    // Reverted counts as neither an effect-size view nor Plain: it shows the ordinary columns, but
    // an F of .73 reads "<1" there even when small Fs are wanted.
    const bool effects = mode_ == EffectSizeMode::Hays || mode_ == EffectSizeMode::Partial;
    const bool smallFs = showSmallFs_ && mode_ == EffectSizeMode::Plain;
    // Starting at column 1 leaves the names typed by the user in column 0.
    showTableTexts(ShownTableTexts(table_, smallFs, effects), sources ? 0 : 1);
    if (sources)
        renamedRow_ = 0;  // the names are the table's own again
}

// Table row 2 is grid row 1, because the grid counts its headings as row 0. Only table_ takes the
// names here; saved_ keeps its own. IsErrorTerm reads these texts for rows of kind Other.
void BrimmeckTableWindow::takeGridSources()
{
    for (int row = 2; row <= table_.rows; ++row)
        table_.grid.cell(AnovaGrid::Source, row) = tableGrid->TextMatrix(row - 1, 0);
}

}  // namespace brimmeck
