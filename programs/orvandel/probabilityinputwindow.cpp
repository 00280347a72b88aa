/*
 * Builds the window in which the user asks for the table or for a protection level, and keeps its
 * layout in step with its size. The constructor makes the controls, then the menus, and hands
 * connectEvents and onLoad to finishLoading. Controls named in kInputPlaces are placed by the
 * layout, while the dividing line is placed by hand after each layout pass. Key presses in the
 * four entry boxes and size changes of the central widget come in through eventFilter, which
 * passes them to their handlers.
 */
#include "programs/orvandel/probabilityinputwindow.h"

#include "common/shell/formevents.h"
#include "common/shell/shell.h"
#include "programs/orvandel/orvandelprogram.h"

#include <QAction>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

namespace orvandel {

namespace {

// Designed positions in twips.
constexpr ControlPlace kInputPlaces[] = {
    // name                       left   top  width  height
    {"defaultsHeadingLabel",       120,  240,  5055,   255},
    {"defaultLevelsLabel",        3240,  480,  3975,   375},
    {"defaultTestsLabel",         3240,  840,  3975,   375},
    {"explanationLabel",           240, 1272,  6972,  1572},
    {"extraLevelButton",           480, 2880,  3975,   495},
    {"extraLevelBox",             4800, 2880,   852,   492},
    {"extraLevelCancelButton",    6000, 2880,  1215,   495},
    {"specificTestsButton",        480, 3480,  3975,   495},
    {"specificTestsBox",          4800, 3525,   855,   465},
    {"specificTestsCancelButton", 6000, 3480,  1215,   495},
    {"displayTableButton",        1200, 4080,  2655,   495},
    {"protectionLevelButton",      144, 4920,  2364,   495},
    {"overallProbabilityBox",     2640, 4800,   612,   372},
    {"overallProbabilityLabel",   3360, 4800,  2412,   372},
    {"protectionTestsBox",        2640, 5250,   615,   364},
    {"protectionTestsLabel",      3360, 5280,  2412,   364},
    {"protectionButton",          5880, 4800,  1452,   375},
    {"perTestLevelLabel",         5880, 5250,  1575,   364},
};

// Also in twips, 1440 to the inch. The widest row of kInputPlaces ends at 5880 + 1575 = 7455, just
// inside this width, and the lowest control ends at 5280 + 364 = 5644.
constexpr double kDesignWidth = 7470;
constexpr double kLoadHeight = 6800;

// The colour of the default values and of the dividing line.
const QColor kDefaultsColour(128, 64, 64);

const QString kPurpose = QStringLiteral(
    "This program calculates the probability of committing at least one Type I error, given that K "
    "independent significance tests are each carried out at the specified significance level.  The "
    "protection level option provides the complementary function, in that an overall probability is "
    "entered and the program returns the significance level that should be used for each individual test.");

const QString kExplanation = QStringLiteral(
    "You may request probabilities for another significance level, and/or for a specific number of tests "
    "greater than 32.  The latter appears as the last row in the table.  The protection level option "
    "provides the individual significance levels to yield a specified overall probability of obtaining at "
    "least one Type I Error.");

// The area becomes the parent and so owns the control. The name has to agree with the control's
// row in kInputPlaces, as the helpers for buttons and boxes also require.
QLabel* label(QWidget* area, const char* name, const QString& text = {})
{
    return Named(new QLabel(text, area), name);
}

QPushButton* button(QWidget* area, const char* name, const QString& caption)
{
    auto* b = Named(new QPushButton(caption, area), name);
    // Qt turns this on by itself only for buttons inside a dialog. With it, Enter presses the
    // button that has the focus.
    b->setAutoDefault(true);
    return b;
}

QLineEdit* box(QWidget* area, const char* name)
{
    return Named(new QLineEdit(area), name);
}

void colour(QLabel* label)
{
    // The widget's palette can only be read in place, so a copy is changed and set back.
    // WindowText is the role a label draws its text with.
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, kDefaultsColour);
    label->setPalette(palette);
}

}  // namespace

ProbabilityInputWindow::ProbabilityInputWindow(OrvandelProgram& program)
    : SmallProgramWindow(program.shell, kPurpose),
      program_(program),
      shell_(program.shell),
      layout_(program.shell.layout, this, MakeInnerArea(this), menuBar())
{
    setObjectName(QStringLiteral("ProbabilityInput"));
    setWindowTitle(QStringLiteral("Orvandel"));
    {
        // The braces end the font scope as soon as the controls are made, before createMenus runs.
        const ControlFontScope controlFont(this, shell_.layout);
        createControls();
    }
    createMenus();
    // The handlers go in as member pointers. The four boxes at the end are the same ones whose key
    // presses eventFilter tells apart.
    finishLoading(&ProbabilityInputWindow::connectEvents, &ProbabilityInputWindow::onLoad, CloseBox::EndsProgram,
                  {}, {extraLevelBox, specificTestsBox, overallProbabilityBox, protectionTestsBox});
}

void ProbabilityInputWindow::createControls()
{
    QWidget* area = centralWidget();
    defaultsHeadingLabel = label(area, "defaultsHeadingLabel", QStringLiteral("The default values for the table are:"));
    // This text and the next repeat by hand the levels in kLevels and the limit kLastFixedTests of
    // the table, so a change there needs one here too.
    defaultLevelsLabel = label(area, "defaultLevelsLabel", QStringLiteral("Significance levels of .05 and .01"));
    defaultTestsLabel = label(area, "defaultTestsLabel", QStringLiteral("Number of tests from 2 to 32"));
    colour(defaultLevelsLabel);
    colour(defaultTestsLabel);
    explanationLabel = label(area, "explanationLabel", kExplanation);
    explanationLabel->setWordWrap(true);
    // The text wraps within a box taller than one line; aligned to the top, it starts right under
    // the default values instead of being centred in its height.
    explanationLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    extraLevelButton = button(area, "extraLevelButton", QStringLiteral("Additional &Significance Level"));
    extraLevelBox = box(area, "extraLevelBox");
    extraLevelCancelButton = button(area, "extraLevelCancelButton", QStringLiteral("Cancel"));
    specificTestsButton = button(area, "specificTestsButton", QStringLiteral("Specific &Number of Tests (K)"));
    specificTestsBox = box(area, "specificTestsBox");
    specificTestsCancelButton = button(area, "specificTestsCancelButton", QStringLiteral("Cancel"));
    displayTableButton = button(area, "displayTableButton", QStringLiteral("&Display table"));
    protectionLevelButton = button(area, "protectionLevelButton", QStringLiteral("Protection &Level"));
    overallProbabilityBox = box(area, "overallProbabilityBox");
    overallProbabilityLabel = label(area, "overallProbabilityLabel", QStringLiteral("Overall Probability"));
    protectionTestsBox = box(area, "protectionTestsBox");
    protectionTestsLabel = label(area, "protectionTestsLabel", QStringLiteral("Number of Tests (K)"));
    protectionButton = button(area, "protectionButton", QStringLiteral("Cancel"));
    perTestLevelLabel = label(area, "perTestLevelLabel");
    // The line has no row in kInputPlaces, so placeDividerLine must give it its place. A plain
    // frame draws in the WindowText colour, which is why that role is set below.
    dividerLine = Named(new QFrame(area), "dividerLine");
    dividerLine->setFrameShape(QFrame::HLine);
    dividerLine->setFrameShadow(QFrame::Plain);
    QPalette palette = dividerLine->palette();
    palette.setColor(QPalette::WindowText, kDefaultsColour);
    dividerLine->setPalette(palette);
    // The boxes and buttons of the three optional requests start hidden. The buttons that open
    // them, for a further level, a specific number of tests and the protection level, stay in view
    // with the display button.
    for (QWidget* hidden : std::initializer_list<QWidget*>{
             extraLevelBox, extraLevelCancelButton, specificTestsBox, specificTestsCancelButton,
             overallProbabilityBox, overallProbabilityLabel, protectionTestsBox, protectionTestsLabel,
             protectionButton, perTestLevelLabel})
        hidden->hide();
}

void ProbabilityInputWindow::createMenus()
{
    fileMenu = createMenu(QStringLiteral("&File"), {{&exitItem, "E&xit          Alt + F4", "", MenuCommand::Exit}});
    preferenceMenu = createPreferenceMenu(&maxItem);
    createProgramHelpMenu({&helpMenu, &contentsItem, &searchItem, &onlineItem, &purposeItem, &aboutItem});
    // Comes last, when the file, preference and help menus have all been made.
    setPlainMenuFont();
}

void ProbabilityInputWindow::connectEvents()
{
    connect(displayTableButton, &QPushButton::clicked, this, &ProbabilityInputWindow::onDisplayTableClicked);
    connect(extraLevelButton, &QPushButton::clicked, this, &ProbabilityInputWindow::onExtraLevelClicked);
    connect(extraLevelCancelButton, &QPushButton::clicked, this, &ProbabilityInputWindow::onExtraLevelCancelClicked);
    connect(specificTestsButton, &QPushButton::clicked, this, &ProbabilityInputWindow::onSpecificTestsClicked);
    connect(specificTestsCancelButton, &QPushButton::clicked, this,
            &ProbabilityInputWindow::onSpecificTestsCancelClicked);
    connect(protectionLevelButton, &QPushButton::clicked, this, &ProbabilityInputWindow::onProtectionLevelClicked);
    // This is the button inside the protection panel, which starts with the caption "Cancel";
    // protectionLevelButton above is the one always in view beside the panel.
    connect(protectionButton, &QPushButton::clicked, this, &ProbabilityInputWindow::onProtectionClicked);
}

void ProbabilityInputWindow::onLoad()
{
    shell_.layout.FormSwitching = false;
    layout_.load(shell_.windowDesign(kDesignWidth, kLoadHeight, true), kInputPlaces);
    // Must follow the layout's load, because the line is placed from the positions the two buttons
    // have by then.
    placeDividerLine();
    extraLevelBox->clear();
    specificTestsBox->clear();
    overallProbabilityBox->clear();
    protectionTestsBox->clear();
}

// Across the whole window, halfway between the bottom of "&Display table"
// and the top of the panel's button.
void ProbabilityInputWindow::placeDividerLine()
{
    // Qt's bottom() is the last row inside the button, so 1 is added to get its lower edge. At 15
    // twips to the pixel the edges lie at 305 and 320, and whole-number division gives 312.
    const int y = (displayTableButton->geometry().bottom() + 1 + protectionButton->y()) / 2;
    // Three pixels high and starting one above y, so that the line, drawn in the middle of its
    // frame, falls on y itself.
    dividerLine->setGeometry(0, y - 1, centralWidget()->width(), 3);
}

void ProbabilityInputWindow::onResized()
{
    // While the layout holds resizing back, neither the controls nor the line move.
    if (layout_.resizeSuppressed())
        return;
    layout_.resize(resizeFontName());
    // The buttons have just moved, so the line has to be worked out again from their new places.
    placeDividerLine();
}

// For a key press in one of the four boxes the handler's result is returned as it is: true keeps
// the key from reaching the box, false lets it through. The base class's filter is not asked in
// that case; other events go on to it.
bool ProbabilityInputWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (watched == extraLevelBox)
            return onExtraLevelKeyPressed(key);
        if (watched == specificTestsBox)
            return onSpecificTestsKeyPressed(key);
        if (watched == overallProbabilityBox)
            return onOverallProbabilityKeyPressed(key);
        if (watched == protectionTestsBox)
            return onProtectionTestsKeyPressed(key);
    } else if (event->type() == QEvent::Resize && watched == centralWidget()) {
        // The size change is only noted here and not used up: control falls through to the base
        // class's filter below.
        onResized();
    }
    return SmallProgramWindow::eventFilter(watched, event);
}

}  // namespace orvandel
