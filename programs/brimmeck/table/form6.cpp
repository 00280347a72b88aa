/*
 * Builds the analysis of variance table window and fills its grid from the results of the
 * analysis. The constructor creates the controls and menus, then hands the event connections and
 * Form_Load to the base class. Loading sets up two tables: table_, which the commands change, and
 * saved_, which Revert and Return go back to. fillGrid writes table_ to the grid, and
 * takeGridSources brings names edited in the grid back into table_. It must therefore run before
 * anything that relies on the names in table_.
 */
#include "programs/brimmeck/table/form6.h"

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
constexpr ControlPlace kForm6Places[] = {
    // name                left   top  width  height
    {"Label1",             480,   75,  6495,   315},
    {"Label2",               0,  120,  7092,   768},
    {"Grid2",              240, 1080,  8370,  4050},
    {"RestartButton",       81, 5231,  1695,   830},
    {"Picture2",          1920, 5231,  2595,   830},
    {"OmegaChoice(0)",     600,    0,  1920,   480},
    {"OmegaChoice(1)",     600,  480,  1920,   348},
    {"OmegaChoice(2)",     120,  480,   372,   192},
    {"Label3",              25,  120,   255,   500},
    {"Label4",             240,   75,   255,   240},
    {"CancelButton",      4680, 5231,  3975,   830},
};

// The window's size, and its columns after the sources in half widths of
// "W", each rounded to whole twips and shrunk together with 250 twips to
// spare when the grid is narrower; a grid too tall for its room takes 99
// hundredths of it. The p column is wider in simple-effects mode.
constexpr AnovaTableLook kLook{8900, 7208, 1.0, 0.99, {6, 18, 17, 13, 12}, AnovaTableLook::Shares::WholeTwips, 250};
// Counted in half widths of "W" like the list above, so the p column grows from 6 to 7 letters.
constexpr double kSimpleEffectsPWidth = 14;

constexpr int kEffectPanelTopic = 800;
constexpr int kHaysTopic = 810;
constexpr int kPartialTopic = 820;

}  // namespace

// The controls must exist before the help topics are attached and before finishLoading receives
// them, so createControls comes first.
Form6::Form6(BrimmeckProgram& program)
    : AnovaTableWindow(program.shell, kLook), program_(program), choices_(program.choices)
{
    createControls();
    createMenus();
    setHelpTopic(Picture2, kEffectPanelTopic);
    setHelpTopic(OmegaChoice[0], kHaysTopic);
    setHelpTopic(OmegaChoice[1], kPartialTopic);
    finishLoading(&Form6::connectEvents, &Form6::Form_Load, CloseBox::EndsProgram, {},
                  {Picture2, OmegaChoice[0], OmegaChoice[1]});
}

void Form6::createControls()
{
    QWidget* area = centralWidget();
    Grid2->setFixedCols(0);  // the sources are cells the user can click and rename
    RestartButton = Named(new QPushButton(QStringLiteral("&New Problem"), area), "RestartButton");
    Picture2 = Named(new QGroupBox(area), "Picture2");
    // The panel stays hidden unless showEffectSizePanel finds that the design allows effect sizes.
    Picture2->hide();
    const char* captions[] = {"Hays", "Partial", "Revert"};
    for (int i = 0; i < 3; ++i) {
        // The names run from OmegaChoice(0) to OmegaChoice(2) and must agree with the entries in
        // kForm6Places.
        const QByteArray name = "OmegaChoice(" + QByteArray::number(i) + ")";
        OmegaChoice[size_t(i)] = Named(new QRadioButton(QLatin1String(captions[i]), Picture2), name.constData());
    }
    // Revert has nothing to undo until an effect size has been chosen.
    OmegaChoice[2]->hide();
    // The Greek letter omega and the 2 are separate labels; the 2 is placed to the right and 45
    // twips higher, so together they read as omega squared.
    Label3 = Named(new QLabel(QString(QChar(0x03C9)), Picture2), "Label3");
    Label4 = Named(new QLabel(QStringLiteral("2"), Picture2), "Label4");
    CancelButton = Named(new QPushButton(QStringLiteral("&Return to Specification Window"), area),
                         "CancelButton");
    for (QPushButton* b : {RestartButton, CancelButton})
        b->setAutoDefault(true);
}

void Form6::createMenus()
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
    // Copying rows becomes visible only in simple-effects mode, through setCaptions, and is
    // enabled by a click in the grid.
    copyrowsitem->setVisible(false);
    copyrowsitem->setEnabled(false);
    finishedrenamingitem->setEnabled(false);
    // Form_Load shows this item for repeated measures designs, the only ones whose df may be
    // adjusted.
    Adjustitem->setVisible(false);
    createHelpMenu({&Helpitem, &contentsitem, &searchitem, &howtoitem, "&Search..."});
    setPlainMenuFont();
}

void Form6::connectEvents()
{
    // The index is captured by value, so each button keeps its own number after the loop has
    // ended. The clicked signal comes from the user's clicks and not from setChecked, so clearing
    // the buttons while loading starts no computation.
    for (int i = 0; i < 3; ++i)
        connect(OmegaChoice[size_t(i)], &QRadioButton::clicked, this, [this, i] { OmegaChoice_Click(i); });
    connect(Grid2, &FlexGrid::Click, this, &Form6::Grid2_Click);
    connect(Grid2, &FlexGrid::DblClick, this, &Form6::Grid2_DblClick);
    connect(Grid2, &FlexGrid::KeyPress, this, &Form6::Grid2_KeyPress);
    connect(RestartButton, &QPushButton::clicked, this, &Form6::RestartButton_Click);
    connect(CancelButton, &QPushButton::clicked, this, &Form6::CancelButton_Click);
    connect(PrintItem, &QAction::triggered, this, &Form6::PrintItem_Click);
    connect(NewWinword, &QAction::triggered, this, &Form6::NewWinword_Click);
    connect(ExistingWinword, &QAction::triggered, this, &Form6::ExistingWinword_Click);
    connect(copyitem, &QAction::triggered, this, &Form6::copyitem_Click);
    connect(copyrowsitem, &QAction::triggered, this, &Form6::copyrowsitem_Click);
    connect(RenameItem, &QAction::triggered, this, &Form6::RenameItem_Click);
    connect(finishedrenamingitem, &QAction::triggered, this, &Form6::finishedrenamingitem_Click);
    connect(Adjustitem, &QAction::triggered, this, &Form6::Adjustitem_Click);
}

void Form6::Form_Activate()
{
    AnovaTableWindow::Form_Activate();
    // A window can be activated many times; the warning is held back once TablePrepared is set.
    if (choices_.UnweightedMeansMode && choices_.UnequalScorePhase && !choices_.TablePrepared)
        prompter().MsgBox(QStringLiteral("     The method of unweighted means yields statistical tests that "
                                         "are slighly biased. \n\r      You may wish to use a more "
                                         "stringent significance level, such as .025 for a nominal .05 test."),
                          MsgBoxStyle::OKOnly | MsgBoxStyle::Information, QStringLiteral("Nonorthogonal Analysis"));
}

void Form6::Form_Load()
{
    shell_.layout.FormSwitching = false;
    // Entry 4 is the fifth column after the sources, the p column. It is changed before the
    // columns are laid out, because their widths are derived from it.
    if (choices_.SimpleEffectsMode)
        look_.halfLetters[4] = kSimpleEffectsPWidth;
    loadLayout(kForm6Places);
    OmegaChoice[0]->setText(QStringLiteral("Hays, P-h P"));
    loadTable();
    showEffectSizePanel();
    if (choices_.AnovaType == AnovaKind::RepeatedMeasures)
        Adjustitem->setVisible(true);
    RenameMode = AdjustMode = CellDoubleClicked = false;
    const QString label = program_.problem.design.ProblemLabel;
    Label1->setText(label);
    // Without a label the heading is hidden, and placeLegendAndGrid then starts the legend at the
    // heading's own height.
    Label1->setVisible(!label.isEmpty());
    // The legend and the grid must have their texts before they are placed, since the legend's
    // height comes from its number of lines and the column widths from the cell texts.
    setLegend();
    setCaptions();
    placeLegendAndGrid();
    setWordCaptions(QStringLiteral("Table"));
}

// The engine's table, its df mark for imputed scores, and the copy that
// Revert and Return go back to.
void Form6::loadTable()
{
    const BrimmeckResults& r = program_.results;
    table_ = WindowTable{r.AnovaTable, r.AnovaTableRows, r.TableDecimals};
    // Row 0 means that no df was reduced for imputed scores. The mark is made before saved_ is
    // copied, so it is still there after Revert.
    if (r.ImputedDfRow > 0)
        MarkImputedDf(table_, r.ImputedDfRow);
    saved_ = table_;
    mode_ = EffectSizeMode::Plain;
    partialChosen_ = false;
    showSmallFs_ = shell_.preferences.ShowSmallFs;
    // The grid keeps a heading and one row below it even when the table has fewer than two rows.
    Grid2->setRows(std::max(2, table_.rows));
    // This first filling writes the source names as well; later ones leave that column alone.
    fillGrid(true);
    Grid2->setColAlignment(0, FlexAlign::LeftCenter);
}

// Effect sizes are offered for a plain independent-groups table, where
// every source is tested against the within-cells error.
void Form6::showEffectSizePanel()
{
    const bool offered = !choices_.SimpleEffectsMode && choices_.AnovaType == AnovaKind::IndependentGroups
        && !choices_.NestingSpecified && !choices_.unequalCellSizes();
    if (!offered)
        return;
    Picture2->setStyleSheet(QStringLiteral("QGroupBox, QRadioButton, QLabel { background: rgb(255, 255, 80); }"));
    Picture2->show();
    for (QRadioButton* option : OmegaChoice) {
        // Qt does not let the checked button of an exclusive group be unchecked, so exclusiveness
        // is lifted while the button is cleared and set again afterwards.
        option->setAutoExclusive(false);
        option->setChecked(false);
        option->setAutoExclusive(true);
    }
}

// Passing false starts at column 1, so names the user has typed into the source column survive a
// new filling. The small F preference counts only in the plain table, before any effect size is
// chosen or reverted.
void Form6::fillGrid(bool sources)
{
    const bool effects = mode_ == EffectSizeMode::Hays || mode_ == EffectSizeMode::Partial;
    const bool smallFs = showSmallFs_ && mode_ == EffectSizeMode::Plain;
    showTableTexts(ShownTableTexts(table_, smallFs, effects), sources ? 0 : 1);
}

void Form6::takeGridSources()
{
    // Table row 2 is grid row 1, the first source; the heading is left out. Each cell is taken as
    // it stands, even when it is empty.
    for (int row = 2; row <= table_.rows; ++row)
        table_.grid.cell(AnovaGrid::Source, row) = Grid2->TextMatrix(row - 1, 0);
}

}  // namespace brimmeck
