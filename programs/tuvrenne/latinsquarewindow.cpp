/*
 * Sets up the window's controls, menus and event connections, and handles size entry, Restart,
 * resizing and unloading. The constructor makes the controls and menu items first, because
 * connectEvents and onLoad, which it hands to finishLoading, use them. From then on K_ follows the
 * text of the size box, and state_ decides the square button's caption. Column widths are kept as
 * shares of the grid's width in columnShares_, so that onResized can work them out again at
 * another size. Restart, hiding and destruction all pass through stopBuild, which waits for the
 * build thread.
 */
#include "programs/tuvrenne/latinsquarewindow.h"

#include "common/shell/formevents.h"
#include "common/shell/keyfilters.h"
#include "common/shell/shell.h"
#include "platform/basic.h"
#include "platform/beep.h"
#include "platform/flexgrid.h"
#include "platform/prompter.h"
#include "platform/updown.h"
#include "programs/tuvrenne/tuvrenneprogram.h"

#include <QAction>
#include <QHideEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>

#include <cmath>

namespace tuvrenne {

namespace {

// Designed positions in twips. The progress bar and its Cancel button
// stand in the place of the square button while a standard square is built.
constexpr ControlPlace kSquarePlaces[] = {
    // name                left   top  width  height
    {"sizeLabel",           120,  300,  4332,   468},
    {"sizeBox",            4660,  200,   663,   500},
    {"sizeUpDown",         5320,  200,   192,   500},
    {"squareHeader",       2040,  900,  3255,   315},
    {"squareGrid",          840, 1350,  5775,  3765},
    {"squareButton",        360, 5280,  4335,   495},
    {"restartButton",      4920, 5280,  2295,   465},
    {"buildProgressBar",    360, 5280,  3015,   495},
    {"cancelBuildButton",  3480, 5280,  1215,   495},
};

// The rightmost control ends at 4920 + 2295 = 7215 and the lowest at 5280 + 495 = 5775, so the
// places above fit inside 7560 by 6944.
constexpr double kDesignWidth = 7560;
constexpr int kSizeDigits = 4;
constexpr double kLoadHeight = 6944;

const QString kPurpose = QStringLiteral(
    "   This program creates a random ordering of rows and columns of a K X K standard square.  The user "
    "specifies the size of the square.  The program then randomly generates one of the possible standard "
    "squares of that size, then randomizes the rows, columns, and indicators of that standard square.  The "
    "result is a square randomly selected from the population of K X K Latin squares.\r"
    "   It is customary for the size of the square to be a small integer.  The program allows values up to "
    "50, but if K is > 20 it can take a long, long time for the program to create the square.");

bool isDigit(const QKeyEvent* key)
{
    // The typed text decides, not the key code, so keypad digits count and a shifted digit key
    // that types a sign does not. Keys without text fail the size test before text[0] is read.
    const QString text = key->text();
    return text.size() == 1 && text[0] >= QLatin1Char('0') && text[0] <= QLatin1Char('9');
}

// A key that types a character (Backspace, Enter and Esc among them);
// moving keys, Delete and modifiers alone type none.
bool typesCharacter(const QKeyEvent* key)
{
    // Not a recursion: the call goes to the shared TypesCharacter, spelt with a capital T.
    return key->key() == Qt::Key_Escape || TypesCharacter(key);
}

}  // namespace

LatinSquareWindow::LatinSquareWindow(TuvrenneProgram& program)
    : SmallProgramWindow(program.shell, kPurpose),
      program_(program),
      shell_(program.shell),
      layout_(program.shell.layout, this, MakeInnerArea(this), menuBar())
{
    setObjectName(QStringLiteral("RandomLatinSquare"));
    setWindowTitle(QStringLiteral("Random Latin Square"));
    {
        // The braces end this scope before createMenus runs, so it spans the making of the
        // controls alone.
        const ControlFontScope controlFont(this, shell_.layout);
        createControls();
    }
    createMenus();
    finishLoading(&LatinSquareWindow::connectEvents, &LatinSquareWindow::onLoad, CloseBox::EndsProgram, {},
                  {sizeBox});
}

LatinSquareWindow::~LatinSquareWindow()
{
    // Destroying a std::thread that is still joinable ends the process, and the build's thread
    // uses this object, so it is joined before any member goes.
    stopBuild();
}

void LatinSquareWindow::createControls()
{
    QWidget* area = centralWidget();
    sizeLabel = Named(new QLabel(QStringLiteral("What is the size of the square (K) ?"), area), "sizeLabel");
    sizeLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    sizeBox = Named(new QLineEdit(area), "sizeBox");
    // Four digits are as many as the box shows whole, and more than any
    // size takes: a larger number is refused by the square command all the
    // same, and further digits are not taken.
    sizeBox->setMaxLength(kSizeDigits);
    sizeUpDown = Named(new UpDown(area), "sizeUpDown");
    sizeUpDown->setBuddy(sizeBox);
    sizeUpDown->setRange(kMinimumSize, kMaximumSize);
    squareHeader = Named(new QLabel(QStringLiteral("Standard Square"), area), "squareHeader");
    squareHeader->setAlignment(Qt::AlignCenter);
    squareHeader->hide();
    squareGrid = Named(new FlexGrid(area), "squareGrid");
    squareGrid->setRows(2);
    squareGrid->setCols(2);
    // With no fixed rows or columns the symbols start at cell (0, 0), where showSquare puts row 1,
    // column 1 of the square.
    squareGrid->setFixedRows(0);
    squareGrid->setFixedCols(0);
    squareGrid->hide();
    squareButton = Named(new QPushButton(SquareCommandCaption(state_), area), "squareButton");
    squareButton->setAutoDefault(true);
    restartButton = Named(new QPushButton(QStringLiteral("&Restart"), area), "restartButton");
    restartButton->setAutoDefault(true);
    buildProgressBar = Named(new QProgressBar(area), "buildProgressBar");
    buildProgressBar->hide();
    cancelBuildButton = Named(new QPushButton(QStringLiteral("Cancel"), area), "cancelBuildButton");
    cancelBuildButton->setAutoDefault(true);
    cancelBuildButton->hide();
    // The square button first, so that the first Enter shows a square;
    // then the size, the grid and Restart.
    setTabOrder(squareButton, sizeBox);
    setTabOrder(sizeBox, squareGrid);
    setTabOrder(squareGrid, restartButton);
    setTabOrder(restartButton, cancelBuildButton);
    squareButton->setFocus();
}

void LatinSquareWindow::createMenus()
{
    createOutputFileMenu({.menu = &fileMenu,
                          .print = &printItem,
                          .printCaption = "&Print Square",
                          .newWord = &newWordItem,
                          .existingWord = &existingWordItem,
                          .printerSetup = &printSetupItem,
                          .exit = &exitItem,
                          .exitCaption = kSmallProgramExitCaption,
                          .printerSetupCaption = "P&rint Setup..."});
    editMenu = createMenu(QStringLiteral("&Edit"), {{&copyItem, "&Copy Square to Clipboard", "Ctrl+C"}});
    // Copy and print wait for showSquare to enable them; a Word command chosen with no square on
    // show is turned away by shownSquareTitle.
    printItem->setEnabled(false);
    copyItem->setEnabled(false);
    preferenceMenu = createPreferenceMenu(&maxItem);
    createProgramHelpMenu({&helpMenu, &contentsItem, &searchItem, &onlineItem, &purposeItem, &aboutItem});
    setPlainMenuFont();
}

void LatinSquareWindow::connectEvents()
{
    connect(squareButton, &QPushButton::clicked, this, &LatinSquareWindow::onSquareClicked);
    connect(cancelBuildButton, &QPushButton::clicked, this, &LatinSquareWindow::onCancelBuildClicked);
    connect(restartButton, &QPushButton::clicked, this, &LatinSquareWindow::onRestartClicked);
    // textChanged, unlike textEdited, also reports texts set by the program, so K_ follows those
    // as well as typing.
    connect(sizeBox, &QLineEdit::textChanged, this, &LatinSquareWindow::onSizeChanged);
    connect(copyItem, &QAction::triggered, this, &LatinSquareWindow::onCopyTriggered);
    connect(printItem, &QAction::triggered, this, &LatinSquareWindow::onPrintTriggered);
    connect(newWordItem, &QAction::triggered, this, &LatinSquareWindow::onNewWordDocumentTriggered);
    connect(existingWordItem, &QAction::triggered, this, &LatinSquareWindow::onExistingWordDocumentTriggered);
}

void LatinSquareWindow::onLoad()
{
    shell_.layout.FormSwitching = false;
    K_ = kMinimumSize;
    sizeBox->setText(Str(kMinimumSize));
    layout_.load(shell_.windowDesign(kDesignWidth, kLoadHeight, true, {QStringLiteral("sizeUpDown")}),
                 kSquarePlaces);
    // Shares of 0 stand in until showSquare records real ones; the grid is hidden until then, so a
    // resize that gives its columns no width does not show.
    columnShares_.assign(size_t(squareGrid->Cols()), 0.0);
    // Comes after layout_.load, so that the height copied is the one the box has once placed.
    sizeUpDown->resize(sizeUpDown->width(), sizeBox->height());
    setWordCaptions(QStringLiteral("Table"));
}

// Every column keeps its share of the grid's width, rounded to the nearest
// twip (halves to even).
void LatinSquareWindow::onResized()
{
    if (layout_.resizeSuppressed())
        return;
    layout_.resize(resizeFontName());
    const double gridTwips = squareGrid->width() * squareGrid->twipsPerPixelX();
    // The two counts can differ: recordColumnShares stores one entry more than there are columns,
    // and showSquare changes the column count before it records new shares.
    const int columns = std::min(squareGrid->Cols(), int(columnShares_.size()));
    // For example, a column of 1132 twips in a grid of 5775 has a share of about 0.196; when the
    // grid grows to 6000 twips the column becomes 1176.
    for (int c = 0; c < columns; ++c)
        squareGrid->setColWidth(c, int(std::nearbyint(gridTwips * columnShares_[size_t(c)])));
}

void LatinSquareWindow::recordColumnShares()
{
    // At least 1, so that a grid without width does not cause a division by zero.
    const double gridTwips = std::max(1.0, squareGrid->width() * squareGrid->twipsPerPixelX());
    columnShares_.assign(size_t(squareGrid->Cols()) + 1, 0.0);
    for (int c = 0; c < squareGrid->Cols(); ++c)
        columnShares_[size_t(c)] = squareGrid->ColWidth(c) / gridTwips;
}

void LatinSquareWindow::onSizeChanged(const QString& text)
{
    // The old K_ goes in too, so that a text giving no size can leave it unchanged.
    K_ = SquareSizeFromText(text, K_);
}

// The box and its arrows are switched together, since the arrows are the box's buddy and could
// otherwise still change a size that is meant to stay fixed.
void LatinSquareWindow::setSizeEntryEnabled(bool enabled)
{
    sizeUpDown->setEnabled(enabled);
    sizeBox->setEnabled(enabled);
}

void LatinSquareWindow::onRestartClicked()
{
    // The thread is joined before anything is reset. A finish report still queued then finds no
    // joinable thread and is dropped, so showProgress(false) has to be called here to bring the
    // square button back.
    stopBuild();
    showProgress(false);
    squareGrid->hide();
    setSizeEntryEnabled(true);
    // Set directly as well, because setText emits no textChanged when the box already shows the
    // same text.
    K_ = kMinimumSize;
    sizeBox->setText(Str(kMinimumSize));
    state_ = SquareCommandState::DisplayStandard;
    squareButton->setText(SquareCommandCaption(state_));
    // standardSquare_ can keep its old content: in the state just set the next click builds, and a
    // successful build overwrites both squares before one is randomized.
    savedStandardSquare_ = Square();
    squareHeader->hide();
    if (squareButton->isVisible())
        squareButton->setFocus();
    for (QAction* item : {copyItem, printItem, newWordItem, existingWordItem})
        item->setEnabled(false);
}

bool LatinSquareWindow::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
        // The result is returned at once, so key presses in the box do not reach the base class's
        // filter, even when they are accepted.
        if (watched == sizeBox)
            return onSizeKeyPressed(static_cast<QKeyEvent*>(event));
        break;
    case QEvent::MouseButtonPress:
        // A click into the box empties it; K stays as it was.
        if (watched == sizeBox)
            sizeBox->clear();
        break;
    case QEvent::Resize:
        if (watched == centralWidget())
            onResized();
        break;
    default:
        break;
    }
    // A click that emptied the box and a resize are both passed on, not swallowed here.
    return SmallProgramWindow::eventFilter(watched, event);
}

// Digits only: every other character, Backspace and Enter among them, is
// refused with a beep and a message.
bool LatinSquareWindow::onSizeKeyPressed(QKeyEvent* key)
{
    // False lets the box handle the key, as with 7 or the left arrow; a letter or Backspace goes
    // on to the message, and the true returned after it keeps the key from the box.
    if (isDigit(key) || !typesCharacter(key))
        return false;
    Beep();
    prompter().MsgBox(QStringLiteral("Please enter a numeric character"), MsgBoxStyle::Critical,
                      QStringLiteral("Input Error!"));
    return true;
}

// Unloading the window gives up a build under way, so that no thread
// outlives it and the program can end.
void LatinSquareWindow::hideEvent(QHideEvent* event)
{
    // A spontaneous hide comes from the window system, as when the window is minimized, and lets
    // the build go on.
    if (!event->spontaneous())
        stopBuild();
    SmallProgramWindow::hideEvent(event);
}

}  // namespace tuvrenne
