/*
 * Builds the window in which the user enters K and n, and keeps both numbers in step with their
 * boxes. The constructor makes the controls, then the menus, and hands connectEvents and onLoad to
 * finishLoading, since both need what was made before. From then on text changes update K_ and n_
 * through countOf, while eventFilter screens the keys typed, empties a clicked box and reacts to
 * size changes. The grid's columns are remembered as shares of its width, recorded once the layout
 * is loaded and applied again on resizing.
 */
#include "programs/glaswick/permutationwindow.h"

#include "common/shell/formevents.h"
#include "common/shell/keyfilters.h"
#include "common/shell/shell.h"
#include "platform/basic.h"
#include "platform/flexgrid.h"
#include "platform/prompter.h"
#include "platform/updown.h"
#include "programs/glaswick/glaswickprogram.h"

#include <QAction>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>

#include <algorithm>
#include <cmath>

namespace glaswick {

namespace {

// Designed positions in twips. The progress bar and its Cancel button
// stand in the place of the display button while a long draw runs.
constexpr ControlPlace kPermutationPlaces[] = {
    // name                 left   top  width  height
    {"countLabel",           120,  300,  5655,   465},
    {"countBox",            5980,  240,   700,   500},
    {"countUpDown",         6720,  240,   195,   495},
    {"permutationsLabel",      0,  975,  5775,   315},
    {"permutationsBox",     5980,  900,   700,   500},
    {"permutationsUpDown",  6720,  900,   195,   495},
    {"permutationGrid",      840, 1560,  5772,  3432},
    {"displayButton",       1560, 5160,  4335,   495},
    {"progressBar",         1560, 5160,  3015,   495},
    {"cancelButton",        4680, 5160,  1215,   495},
};

constexpr double kDesignWidth = 7560;
constexpr double kLoadHeight = 6844;

const QString kPurpose = QStringLiteral(
    "This program creates n random orderings of the integers between 1 and K.  These are useful for "
    "determining the random orders through which n subjects go through the K conditions in a "
    "repeated-measures design, or for assigning the n X K subjects to the K treatments in an independent "
    "groups design.");

const QString kEnterNumber = QStringLiteral("Please enter a number");
const QString kNumericOnly = QStringLiteral("Only numeric characters are permitted here");

void errorBox(const QString& text)
{
    prompter().MsgBox(text, MsgBoxStyle::Critical, QStringLiteral("Error!"));
}

// A count as a box gives it: the number its text begins with, rounded to
// the nearest whole number (halves to the even one). A number beyond the
// 16-bit range (or beyond the range of any number) counts as its nearest
// end, so that the display refuses it as too large rather than wrapping
// round.
int countOf(const QString& text)
{
    // Under the default rounding mode 2.5 gives 2 and 3.5 gives 4.
    const double value = std::nearbyint(ValOrInfinity(text));
    // The limits are applied while the value is still a double, because converting one beyond
    // int's range is undefined. 40000 becomes 32767, which is one more than kMaxCount.
    return int(std::clamp(value, -32768.0, 32767.0));
}

}  // namespace

PermutationWindow::PermutationWindow(GlaswickProgram& program)
    : SmallProgramWindow(program.shell, kPurpose),
      program_(program),
      shell_(program.shell),
      layout_(program.shell.layout, this, MakeInnerArea(this), menuBar())
{
    setObjectName(QStringLiteral("RandomPermutation"));
    setWindowTitle(QStringLiteral("Random Permutation"));
    {
        // The braces end controlFont before createMenus runs, so its scope covers the creation of
        // the controls alone.
        const ControlFontScope controlFont(this, shell_.layout);
        createControls();
    }
    createMenus();
    finishLoading(&PermutationWindow::connectEvents, &PermutationWindow::onLoad, CloseBox::EndsProgram, {},
                  {countBox, permutationsBox});
}

void PermutationWindow::createControls()
{
    QWidget* area = centralWidget();
    countLabel = Named(new QLabel(QStringLiteral("How many numbers do you wish to permute? (K)"), area), "countLabel");
    countLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    countBox = Named(new QLineEdit(area), "countBox");
    countBox->setAlignment(Qt::AlignCenter);
    countUpDown = Named(new UpDown(area), "countUpDown");
    countUpDown->setBuddy(countBox);
    // This range does not bound K_: onCountChanged reads the box's text through countOf, which
    // goes up to 32767.
    countUpDown->setRange(2, 1000);
    permutationsLabel =
        Named(new QLabel(QStringLiteral("How many independent randomizations? (n)"), area), "permutationsLabel");
    permutationsLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    permutationsBox = Named(new QLineEdit(area), "permutationsBox");
    permutationsBox->setAlignment(Qt::AlignCenter);
    permutationsUpDown = Named(new UpDown(area), "permutationsUpDown");
    permutationsUpDown->setBuddy(permutationsBox);
    permutationsUpDown->setRange(1, 1000);
    permutationGrid = Named(new FlexGrid(area), "permutationGrid");
    // One heading row, one heading column and a single ordinary cell, so that onLoad has a column
    // 1 to size and align before any table exists.
    permutationGrid->setCols(2);
    permutationGrid->setRows(2);
    permutationGrid->setFixedRows(1);
    permutationGrid->setFixedCols(1);
    permutationGrid->hide();
    displayButton = Named(new QPushButton(QStringLiteral("&Display Permutations"), area), "displayButton");
    // Auto-default lets Enter press the button while it has the focus. onPermutationsKeyPressed
    // relies on this: one Enter in the box moves here, the next starts the display.
    displayButton->setAutoDefault(true);
    progressBar = Named(new QProgressBar(area), "progressBar");
    progressBar->hide();
    cancelButton = Named(new QPushButton(QStringLiteral("Cancel"), area), "cancelButton");
    cancelButton->setAutoDefault(true);
    cancelButton->hide();
}

void PermutationWindow::createMenus()
{
    // The helpers get the addresses of the menu and action members to fill in, so printItem and
    // copyItem can be used only after these calls.
    createOutputFileMenu({.menu = &fileMenu,
                          .print = &printItem,
                          .printCaption = "&Print Table",
                          .newWord = &newWordItem,
                          .existingWord = &existingWordItem,
                          .printerSetup = &printSetupItem,
                          .exit = &exitItem,
                          .exitCaption = kSmallProgramExitCaption,
                          .newWordCaption = "Print Table to &New Winword Document",
                          .existingWordCaption = "Print Table to &Existing Winword Document",
                          .printerSetupCaption = "P&rint Setup..."});
    editMenu = createMenu(QStringLiteral("&Edit"), {{&copyItem, "&Copy Square to Clipboard", "Ctrl+C"}});
    // Printing and copying start disabled, as there is no table yet.
    printItem->setEnabled(false);
    copyItem->setEnabled(false);
    preferenceMenu = createPreferenceMenu(&maxItem);
    createProgramHelpMenu({&helpMenu, &contentsItem, &searchItem, &onlineItem, &purposeItem, &aboutItem});
    setPlainMenuFont();
}

// Needs the controls and the menu actions to exist, so it may run only after createControls and
// createMenus.
void PermutationWindow::connectEvents()
{
    connect(displayButton, &QPushButton::clicked, this, &PermutationWindow::onDisplayClicked);
    connect(cancelButton, &QPushButton::clicked, this, &PermutationWindow::onCancelClicked);
    connect(countBox, &QLineEdit::textChanged, this, &PermutationWindow::onCountChanged);
    connect(permutationsBox, &QLineEdit::textChanged, this, &PermutationWindow::onPermutationsChanged);
    connect(copyItem, &QAction::triggered, this, &PermutationWindow::onCopyTriggered);
    connect(printItem, &QAction::triggered, this, &PermutationWindow::onPrintTriggered);
    connect(newWordItem, &QAction::triggered, this, &PermutationWindow::onNewWordDocumentTriggered);
    connect(existingWordItem, &QAction::triggered, this, &PermutationWindow::onExistingWordDocumentTriggered);
}

// Sets the grid's starting columns, loads the layout and fills in the first counts. The order
// matters: the column shares and the spin buttons' heights are taken from sizes that exist only
// once the layout is loaded.
void PermutationWindow::onLoad()
{
    shell_.layout.FormSwitching = false;
    // The grid's first columns: 2.7 widths of "0" each, measured in the
    // window's font.
    const double zero = std::round(QFontMetricsF(permutationGrid->font()).horizontalAdvance(QLatin1Char('0'))
                                   * permutationGrid->twipsPerPixelX());
    permutationGrid->setFixedAlignment(0, FlexAlign::LeftBottom);
    for (int c = 0; c < permutationGrid->Cols(); ++c) {
        permutationGrid->setColWidth(c, int(std::lround(zero * 2.7)));
        if (c > 0)
            permutationGrid->setColAlignment(c, FlexAlign::LeftBottom);
    }
    layout_.load(shell_.windowDesign(kDesignWidth, kLoadHeight, true, {QStringLiteral("countUpDown"),
                                                                       QStringLiteral("permutationsUpDown")}),
                 kPermutationPlaces);
    recordColumnShares();
    // The design gives the spin buttons 495 twips beside boxes of 500, so they take over the
    // boxes' actual heights here.
    countUpDown->resize(countUpDown->width(), countBox->height());
    permutationsUpDown->resize(permutationsUpDown->width(), permutationsBox->height());
    countBox->setText(QStringLiteral("2"));
    permutationsBox->setText(QStringLiteral("1"));
    // The counts are set directly as well, so they are right even if the text changes above were
    // not yet connected to their handlers.
    K_ = 2;
    n_ = 1;
    setWordCaptions(QStringLiteral("Table"));
}

// Remembers each column's width as a fraction of the grid's, for onResized to apply. In a grid of
// 5772 twips, a column of 324 has a share of about 0.056.
void PermutationWindow::recordColumnShares()
{
    // The lower limit of 1 keeps a grid without width from causing a division by zero.
    const double gridTwips = std::max(1.0, permutationGrid->width() * permutationGrid->twipsPerPixelX());
    columnShares_.assign(size_t(permutationGrid->Cols()), 0.0);
    for (int c = 0; c < permutationGrid->Cols(); ++c)
        columnShares_[size_t(c)] = permutationGrid->ColWidth(c) / gridTwips;
}

// The controls keep their fractions of the window and the grid's columns
// their shares of the grid, as it grows or shrinks. Columns 1 to the last
// are aligned left and bottom, whatever the table's display gave them. The
// first spin button takes its box's height; the second keeps the height
// its fractions give it.
void PermutationWindow::onResized()
{
    if (layout_.resizeSuppressed())
        return;
    // The layout goes first, because the column widths below are worked out from the grid's new
    // width.
    layout_.resize(resizeFontName());
    for (int c = 1; c < permutationGrid->Cols(); ++c)
        permutationGrid->setColAlignment(c, FlexAlign::LeftBottom);
    const double gridTwips = permutationGrid->width() * permutationGrid->twipsPerPixelX();
    // The grid may have gained or lost columns since the shares were recorded. Columns without a
    // share keep their width.
    const int columns = std::min(permutationGrid->Cols(), int(columnShares_.size()));
    // A column recorded at 324 twips in a grid of 5772 gets 648 when the grid grows to 11544.
    for (int c = 0; c < columns; ++c)
        permutationGrid->setColWidth(c, int(std::lround(gridTwips * columnShares_[size_t(c)])));
    countUpDown->resize(countUpDown->width(), countBox->height());
}

void PermutationWindow::onCountChanged(const QString& text)
{
    // Empty text keeps the last K_, so a click that clears the box does not lose the number.
    if (!text.isEmpty())
        K_ = countOf(text);
}

void PermutationWindow::onPermutationsChanged(const QString& text)
{
    // The grid is hidden before the test for empty text, so clearing the box also takes the old
    // table away while n_ keeps its value.
    permutationGrid->hide();
    if (!text.isEmpty())
        n_ = countOf(text);
}

// Returning true keeps an event from the watched widget, which is how refused characters stay out
// of the boxes. A mouse press is not held back: the box is emptied and the press still goes on to
// the base class's filter.
bool PermutationWindow::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
        if (watched == countBox)
            return onCountKeyPressed(static_cast<QKeyEvent*>(event));
        if (watched == permutationsBox)
            return onPermutationsKeyPressed(static_cast<QKeyEvent*>(event));
        break;
    case QEvent::MouseButtonPress:
        // A click into a box empties it; the count stays as it was.
        if (watched == countBox || watched == permutationsBox)
            static_cast<QLineEdit*>(watched)->clear();
        break;
    case QEvent::Resize:
        if (watched == centralWidget())
            onResized();
        break;
    default:
        break;
    }
    return SmallProgramWindow::eventFilter(watched, event);
}

// Enter is used up here in every case: it reports a missing number or moves on to the second box.
bool PermutationWindow::onCountKeyPressed(QKeyEvent* key)
{
    if (IsEnterKey(key)) {
        if (ValOrInfinity(countBox->text()) == 0)
            errorBox(kEnterNumber);
        else if (permutationsBox->isVisible()) {
            // Its number comes up selected, so that a number typed takes
            // its place rather than joining it.
            permutationsBox->setFocus();
            permutationsBox->selectAll();
        }
        return true;
    }
    // Digits, Backspace, the decimal point and keys that type no character go on to the box.
    if (IsDigitKey(key) || key->key() == Qt::Key_Backspace || key->text() == QLatin1String(".")
        || !TypesCharacter(key))
        return false;
    errorBox(kNumericOnly);
    // A refused character costs the whole entry: typing x after 12 empties the box, though K_
    // stays 12 because onCountChanged passes over empty text.
    countBox->clear();
    return true;
}

// Only digits: the decimal point and Backspace are refused here like any
// other character.
bool PermutationWindow::onPermutationsKeyPressed(QKeyEvent* key)
{
    if (IsEnterKey(key)) {
        if (ValOrInfinity(permutationsBox->text()) == 0)
            errorBox(kEnterNumber);
        else if (displayButton->isVisible())
            displayButton->setFocus();
        return true;
    }
    if (IsDigitKey(key) || !TypesCharacter(key))
        return false;
    errorBox(kNumericOnly);
    // Clearing a filled box sets off onPermutationsChanged, so a refused character also hides the
    // grid, while n_ stays as it was.
    permutationsBox->clear();
    return true;
}

}  // namespace glaswick
