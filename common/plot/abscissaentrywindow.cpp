/*
 * Collects one abscissa value per level for each factor that occurs in the chosen pairs, one
 * factor at a time. onLoad marks those factors and showFactor lays out the grid for the current
 * one, while typed text stays in the grid cells until Next Factor or Return. readValues then
 * copies the cells into plots_.AbscissaValues, checkOrder looks for values out of order, and
 * advance moves to the next marked factor. The checks work on the stored values, so readValues has
 * to succeed before checkOrder or NormalizeAbscissaValues runs. EntryFactor beyond NumFactors
 * means that no factor is left to enter.
 */
#include "common/plot/abscissaentrywindow.h"

#include "common/plot/modalwindow.h"
#include "common/plot/twowayplots.h"
#include "common/problem/problem.h"
#include "common/results/analysiswindows.h"
#include "common/shell/entrygrid.h"
#include "common/shell/shell.h"
#include "platform/basic.h"
#include "platform/beep.h"
#include "platform/flexgrid.h"
#include "platform/prompter.h"

#include <QEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>

#include <cmath>
#include <limits>

namespace {

using namespace MsgBoxStyle;

// The names must match those given in createControls, so a renamed control has to change in both
// places.
constexpr ControlPlace kAbscissaPlaces[] = {
    // name                 left   top  width  height
    {"Instructions",         240,    0,  6132,  1068},
    {"factorLabel",               480, 1200,  4212,   312},
    {"valuesGrid",               1200, 1560,  2892,  3240},
    {"NextFactorButton",    4320, 1920,  2175,   465},
    {"CancelButton",        4320, 2880,  2175,   465},
    {"ReturnButton",        4320, 3840,  2175,   465},
    {"IndexButton",         1200, 4920,  5295,   465},
};

constexpr double kAbscissaDesignWidth = 6660;
constexpr double kAbscissaLoadHeight = 6768;

constexpr int kEnter = 13;
constexpr int kBackspace = 8;

}  // namespace

// The window keeps references to the plots, the shell and the design, so all three must outlive
// it.
AbscissaEntryWindow::AbscissaEntryWindow(TwoWayPlots& plots)
    : ProgramWindow(plots.windows.shell),
      plots_(plots),
      shell_(plots.windows.shell),
      design_(plots.windows.problem.design),
      layout_(plots.windows.shell.layout, this, MakeInnerArea(this), menuBar())
{
    setObjectName(QStringLiteral("Abscissa"));
    setWindowTitle(QStringLiteral("Enter Abscissa Values"));
    QFont font = this->font();
    font.setBold(true);
    setFont(font);
    // The controls have to exist before finishLoading is given connectEvents and onLoad, since
    // both use the control pointers.
    createControls();
    finishLoading(&AbscissaEntryWindow::connectEvents, &AbscissaEntryWindow::onLoad, CloseBox::RunsCancel,
                  [this] { onCancelClicked(); });
}

void AbscissaEntryWindow::createControls()
{
    // Each control gets the inner area as its parent, which deletes it, so the window never frees
    // these pointers itself.
    QWidget* area = centralWidget();
    Instructions = Named(new QLabel(area), "Instructions");
    Instructions->setWordWrap(true);
    factorLabel = Named(new QLabel(area), "factorLabel");
    valuesGrid = Named(new FlexGrid(area), "valuesGrid");
    NextFactorButton = Named(new QPushButton(QStringLiteral("Next &Factor"), area), "NextFactorButton");
    CancelButton = Named(new QPushButton(QStringLiteral("&Cancel"), area), "CancelButton");
    ReturnButton = Named(new QPushButton(QStringLiteral("&Return"), area), "ReturnButton");
    IndexButton = Named(new QPushButton(QStringLiteral("Use Cell &Indices (equal spacing) for this Factor"), area),
                        "IndexButton");
    createHelpMenu({&Helpitem, &contentsitem, &searchitem, &howtoitem});
}

void AbscissaEntryWindow::connectEvents()
{
    connect(valuesGrid, &FlexGrid::KeyPress, this, &AbscissaEntryWindow::onValuesGridKeyPressed);
    connect(valuesGrid, &FlexGrid::KeyDown, this, &AbscissaEntryWindow::onValuesGridKeyDown);
    connect(valuesGrid, &FlexGrid::Click, this, &AbscissaEntryWindow::onValuesGridClicked);
    connect(IndexButton, &QPushButton::clicked, this, &AbscissaEntryWindow::onIndexClicked);
    connect(NextFactorButton, &QPushButton::clicked, this, &AbscissaEntryWindow::onNextFactorClicked);
    connect(ReturnButton, &QPushButton::clicked, this, &AbscissaEntryWindow::onReturnClicked);
    connect(CancelButton, &QPushButton::clicked, this, &AbscissaEntryWindow::onCancelClicked);
}

void AbscissaEntryWindow::onLoad()
{
    layout_.load(shell_.windowDesign(kAbscissaDesignWidth, kAbscissaLoadHeight, true), kAbscissaPlaces);
    // Levels count from 1, so slot 0 stays unused and one spare slot follows the last level. The
    // loop below resizes each factor to its own length: 3 levels give 5 slots, of which 1 to 3
    // hold values.
    for (auto& values : plots_.AbscissaValues)
        values.assign(size_t(design_.DesignMaxLevels > 0 ? design_.DesignMaxLevels : 1) + 2, 0.0);
    for (int f = 0; f < kFactorSlots; ++f)
        plots_.AbscissaValues[size_t(f)].resize(size_t(design_.FactorLevels[size_t(f)]) + 2, 0.0);
    plots_.AbscissaUseIndices.fill(false);
    PlottedFactors.fill(false);
    const AnalysisWindows& w = plots_.windows;
    // Pairs count from 1 as well. The second test keeps the index inside the pair list when more
    // items are selected than it holds.
    for (int n = 1; n <= shell_.results.NumSelectedItems && n < int(w.PairFirstFactors.size()); ++n) {
        PlottedFactors[size_t(w.PairFirstFactors[size_t(n)])] = true;
        PlottedFactors[size_t(w.PairSecondFactors[size_t(n)])] = true;
    }
    // Entry starts at the first factor that a pair uses. The bound is tested before the array is
    // read, and advance repeats the same search.
    EntryFactor = 1;
    while (EntryFactor <= design_.NumFactors && !PlottedFactors[size_t(EntryFactor)])
        ++EntryFactor;
    // The second column has to exist before showFactor writes headings and cells into it.
    valuesGrid->setCols(2);
    valuesGrid->setFixedRows(1);
    valuesGrid->setFixedCols(1);
    valuesGrid->setColAlignment(0, FlexAlign::LeftBottom);
    showFactor();
    NextFactorButton->setEnabled(false);
    ReturnButton->setEnabled(false);
    Instructions->setText(
        QStringLiteral("   Enter an abscissa value for each level of the factors appearing in the plots."));
    // Cleared on each load, so that a cancel from an earlier use does not count for this one.
    shell_.results.AbscissaEntryCancelled = false;
}

void AbscissaEntryWindow::exec()
{
    ShowModally(this);
}

// Returns 0 when IsFactor rejects the number, so loops over the levels do nothing and FactorLevels
// is not read out of range.
int AbscissaEntryWindow::levels() const
{
    return IsFactor(EntryFactor) ? design_.FactorLevels[size_t(EntryFactor)] : 0;
}

// Starts a factor with an empty value column. The row count is the levels plus the heading, so the
// grid row of a value is also its level number.
void AbscissaEntryWindow::showFactor()
{
    factorLabel->setText(QStringLiteral("Factor: ") + design_.FactorNames[size_t(EntryFactor)]);
    const int k = levels();
    valuesGrid->setRows(k + 1);
    valuesGrid->setTextMatrix(0, 0, QStringLiteral("Level   "));
    valuesGrid->setTextMatrix(0, 1, QStringLiteral("Abscissa Value"));
    for (int i = 1; i <= k; ++i) {
        valuesGrid->setTextMatrix(i, 0,
                             design_.UseLevelLabels ? design_.LevelLabels[size_t(EntryFactor)].value(i)
                                                    : QString::number(i));
        valuesGrid->setTextMatrix(i, 1, QString());
    }
    SetEntryGridColumns(*valuesGrid, 8, 10);
    // The shares are kept for onResized, which spreads the columns again without measuring the
    // texts.
    columnShares_ = FitEntryGrid(*valuesGrid);
    valuesGrid->setRow(1);
    valuesGrid->setCol(1);
    valuesGrid->setFocus();
    // EntryRow is kept apart from the grid's own row, so it is set to match the setRow(1) above.
    EntryRow = 1;
    cursorOnHeading_ = false;
    IndexButton->setEnabled(true);
    // Next Factor stays off until the last level receives a character, Enter passes the last level
    // or the cell indices are chosen.
    NextFactorButton->setEnabled(false);
}

// Edits the current cell by hand, since a key only appends to or shortens its text. Characters
// other than digits, comma, minus and point are dropped without a sound.
void AbscissaEntryWindow::onValuesGridKeyPressed(int& keyAscii)
{
    const QChar c(keyAscii);
    if (keyAscii == kBackspace && !cursorOnHeading_) {
        const QString text = valuesGrid->Text();
        if (text.isEmpty())
            Beep();
        else
            valuesGrid->setText(text.left(text.size() - 1));
    } else if (keyAscii == kEnter) {
        // With 3 levels, Enter on row 3 makes EntryRow 4, which wraps to 0, the heading. The next
        // Enter in the grid counts from there and lands on level 1.
        ++EntryRow;
        if (EntryRow > levels()) {
            // Past the last level the entry moves to the heading row; the
            // grid's current cell stays on the last level, as a heading
            // cell cannot be current.
            EntryRow = 0;
            cursorOnHeading_ = true;
            NextFactorButton->setEnabled(true);
            NextFactorButton->setFocus();
        } else {
            cursorOnHeading_ = false;
            valuesGrid->setRow(EntryRow);
        }
    } else if (cursorOnHeading_) {
        // The heading row takes no typing.
    } else if (c.isDigit() || c == QLatin1Char(',') || c == QLatin1Char('-') || c == QLatin1Char('.')) {
        valuesGrid->setText(valuesGrid->Text() + c);
        if (c == QLatin1Char('-') && valuesGrid->Text().size() > 1) {
            Beep();
        } else if (EntryRow == levels() && EntryFactor <= design_.NumFactors) {
            // A first character in the last level is enough here, as the full check waits for
            // readValues. Return opens early only on the design's last factor; if the last plotted
            // factor comes before it, advance enables Return instead.
            NextFactorButton->setEnabled(true);
            if (EntryFactor == design_.NumFactors)
                ReturnButton->setEnabled(true);
        }
    }
    // The code is zeroed on every path, so the sender sees no key left to handle.
    keyAscii = 0;
}

void AbscissaEntryWindow::onValuesGridKeyDown(int& keyCode, int)
{
    switch (keyCode) {
    case KeyCode::End:
        EntryRow = levels();
        cursorOnHeading_ = false;
        valuesGrid->setRow(EntryRow);
        break;
    case KeyCode::Home:
        // Only the entry position moves to the heading; the grid's current cell stays put. Typing,
        // Backspace and Delete are then ignored, and Enter goes to level 1.
        EntryRow = 0;
        cursorOnHeading_ = true;
        break;
    case KeyCode::Up:
    case KeyCode::Down:
        EntryRow = cursorOnHeading_ ? 0 : valuesGrid->Row();
        cursorOnHeading_ = false;
        break;
    case KeyCode::Delete:
        if (!cursorOnHeading_)
            valuesGrid->setText(QString());
        break;
    default: break;
    }
}

// The clicked cell is emptied because typing appends: without this, a new 7 over an old 25 would
// give 257.
void AbscissaEntryWindow::onValuesGridClicked()
{
    cursorOnHeading_ = false;
    valuesGrid->setText(QString());
}

// Level numbers go through the same reading and checking as typed values. They are already in
// normalised form, so with 4 levels normalising 1, 2, 3, 4 gives the same values again.
void AbscissaEntryWindow::onIndexClicked()
{
    for (int i = 1; i <= levels(); ++i)
        valuesGrid->setTextMatrix(i, 1, QString::number(i));
    plots_.AbscissaUseIndices[size_t(EntryFactor)] = true;
    NextFactorButton->setEnabled(true);
    NextFactorButton->setFocus();
    IndexButton->setEnabled(false);
}

// Cell indices fill the value column with the level numbers, which read
// back as numbers where level labels would not.
bool AbscissaEntryWindow::readValues()
{
    // Values are stored as the loop goes, so a refusal at level 3 leaves levels 1 and 2 already
    // written. The next attempt overwrites them.
    std::vector<double>& x = plots_.AbscissaValues[size_t(EntryFactor)];
    for (int i = 1; i <= levels(); ++i) {
        // Trimming makes a cell of blanks count as missing rather than as a wrong number.
        const QString text = valuesGrid->TextMatrix(i, 1).trimmed();
        double value = 0;
        const bool number = !text.isEmpty() && TryCDbl(text, value);
        // The values are kept as singles: a larger one would be infinite
        // and have no place on the abscissa.
        if (!number || std::fabs(value) > std::numeric_limits<float>::max()) {
            const QString level = QStringLiteral("The abscissa value for level") + Str(i);
            prompter().MsgBox(text.isEmpty() ? level + QStringLiteral(" is missing.")
                              : number       ? level + QStringLiteral(" is too large.")
                                             : level + QStringLiteral(" is not a number."),
                              OKOnly | Critical,
                              text.isEmpty() ? QStringLiteral("Missing Entry") : QStringLiteral("Input Error!"));
            // The grid's cell is put on the refused level, ready for the correction.
            valuesGrid->setFocus();
            valuesGrid->setRow(i);
            valuesGrid->setCol(1);
            return false;
        }
        // Rounding to single precision happens here, so the order check and the normalising
        // compare the rounded values.
        x[size_t(i)] = double(float(value));
    }
    return true;
}

bool AbscissaEntryWindow::checkOrder(bool normaliseOnce)
{
    const int k = levels();
    std::vector<double>& x = plots_.AbscissaValues[size_t(EntryFactor)];
    // The first two levels set the direction, and equal ones count as falling. A factor with one
    // level reads the spare slot here and then enters neither loop.
    const bool rising = float(x[2] - x[1]) > 0;
    for (int i = 2; i <= k - 1; ++i)
        for (int j = i + 1; j <= k; ++j) {
            // Equal values pass; only a step against the direction counts. For 1, 5, 3 the
            // direction is rising and 5 > 3 brings the question; for 9, 4, 6 it is falling and 4 <
            // 6 does.
            if (!(rising ? x[size_t(i)] > x[size_t(j)] : x[size_t(i)] < x[size_t(j)]))
                continue;
            const int answer = prompter().MsgBox(
                QStringLiteral("The abscissa values for ") + design_.FactorNames[size_t(EntryFactor)]
                    + QStringLiteral(" are not arranged monotonically, so the graph may appear to be ordered "
                                     "improperly.  Do you wish to change the values?"),
                YesNo | Exclamation, QStringLiteral("Graph Peculiarity"));
            if (answer == MsgBoxAnswer::Yes) {
                // Both the stored values and the cells are cleared, and the false result keeps the
                // window on this factor.
                for (int l = 1; l <= k; ++l) {
                    x[size_t(l)] = 0;
                    valuesGrid->setTextMatrix(l, 1, QString());
                }
                IndexButton->setEnabled(true);
                return false;
            }
            if (!NormalizeAbscissaValues())
                return false;
            // Return stops at the first No. For Next Factor the loops go on over the normalised
            // values, so another pair out of order asks again.
            if (normaliseOnce)
                return true;
        }
    return true;
}

bool AbscissaEntryWindow::NormalizeAbscissaValues()
{
    const int k = levels();
    std::vector<double>& x = plots_.AbscissaValues[size_t(EntryFactor)];
    // Equal ends would make the divisor below zero. Fewer than 3 levels have no middle value to
    // divide for, so they skip the test.
    if (k >= 3 && x[size_t(k)] == x[1]) {
        prompter().MsgBox(QStringLiteral("The abscissa values of the first and the last level of ")
                              + design_.FactorNames[size_t(EntryFactor)]
                              + QStringLiteral(" are equal.  Please enter different values."),
                          OKOnly | Critical, QStringLiteral("Input Error!"));
        return false;
    }
    const float span = float(k - 1);
    // The middle levels are worked out while x[1] and x[k] still hold the entered ends, so the
    // ends must be replaced last. For 2, 3, 6 the middle is (3 - 2) * 2 / (6 - 2) + 1 = 1.5,
    // giving 1, 1.5, 3.
    for (int i = 2; i <= k - 1; ++i)
        x[size_t(i)] = double(float((x[size_t(i)] - x[1]) * span / (x[size_t(k)] - x[1]) + 1));
    x[1] = 1;
    x[size_t(k)] = k;
    return true;
}

void AbscissaEntryWindow::onNextFactorClicked()
{
    // Values in order are stored as entered; this path normalises only after a No in checkOrder.
    if (!readValues() || !checkOrder(false))
        return;
    advance();
}

void AbscissaEntryWindow::advance()
{
    // Factors outside the pairs are skipped: with 1 and 3 plotted, entry goes from 1 straight to
    // 3.
    ++EntryFactor;
    while (EntryFactor <= design_.NumFactors && !PlottedFactors[size_t(EntryFactor)])
        ++EntryFactor;
    if (EntryFactor > design_.NumFactors) {
        prompter().MsgBox(QStringLiteral("Abscissa values for all of the factors have been entered."), OKOnly,
                          QStringLiteral("Finished!"));
        IndexButton->setEnabled(false);
        NextFactorButton->setEnabled(false);
        ReturnButton->setEnabled(true);
        ReturnButton->setFocus();
        return;
    }
    showFactor();
}

void AbscissaEntryWindow::onReturnClicked()
{
    // Once advance has passed the last factor, everything is stored and the window just closes.
    if (EntryFactor <= design_.NumFactors) {
        if (!readValues())
            return;
        // The copy shows whether checkOrder has already normalised. Values in order, such as 10,
        // 20, 40, come back unchanged and are normalised below to 1, about 1.67 and 3.
        const std::vector<double> before = plots_.AbscissaValues[size_t(EntryFactor)];
        if (!checkOrder(true))
            return;
        if (plots_.AbscissaValues[size_t(EntryFactor)] == before && !NormalizeAbscissaValues())
            return;
    }
    shell_.windows.unload(this);
}

void AbscissaEntryWindow::onCancelClicked()
{
    // Values stored for earlier factors are not undone, so this flag is what marks them as
    // abandoned. It lives in the shell's results and can be read after the window has closed.
    shell_.results.AbscissaEntryCancelled = true;
    shell_.windows.unload(this);
}

void AbscissaEntryWindow::onResized()
{
    // Resizes that arrive while the layout suppresses them are ignored, so controls and columns
    // keep their places.
    if (layout_.resizeSuppressed())
        return;
    layout_.resize(QStringLiteral("Arial"));
    SpreadEntryGridColumns(*valuesGrid, columnShares_);
}

bool AbscissaEntryWindow::eventFilter(QObject* watched, QEvent* event)
{
    // The layout follows the inner area's size rather than the window's. The event is still passed
    // on to the base class.
    if (event->type() == QEvent::Resize && watched == centralWidget())
        onResized();
    return QMainWindow::eventFilter(watched, event);
}
