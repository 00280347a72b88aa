/*
 * Builds the test window, connects its controls and menus, and keeps the layout and the result
 * text in step with the window's size. The constructor makes the controls, then the menus, and
 * last hands connectEvents and onLoad to finishLoading, since both use what was made before. From
 * then on the signals lead to the handlers of the questions and the output commands, while
 * eventFilter sends on the entry boxes' keys, right clicks for help and resizes of the central
 * area.
 */
#include "programs/hollendt/significancetestwindow.h"

#include "common/shell/formevents.h"
#include "common/shell/optionframes.h"
#include "common/shell/shell.h"
#include "programs/hollendt/hollendtprogram.h"

#include <QAction>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>

namespace hollendt {

namespace {

// Designed positions in twips; the option buttons and the label under the
// first design option lie in their frames, at places inside them.
constexpr ControlPlace kTestPlaces[] = {
    // name                  left   top  width  height
    {"questionLabel",         240,  450,  3975,   990},
    {"pairTypeFrame",        4560,  240,  2532,  1065},
    {"fRatiosOption",         100,  300,  2100,   315},
    {"multipleROption",       100,  675,  2175,   315},
    {"designFrame",          4560, 1560,  2652,  1863},
    {"independentOption",     100,  300,  2450,   552},
    {"singleSubjectLabel",    300,  900,  2160,   312},
    {"repeatedOption",        120, 1300,  2450,   450},
    {"largerLabel",           240, 1500,  2652,   552},
    {"largerBox",            3120, 1425,  1215,   465},
    {"smallerLabel",          120, 2175,  2775,   540},
    {"smallerBox",           3120, 2100,  1215,   465},
    {"numeratorLabel",        720, 2925,  2535,   465},
    {"numeratorBox",         3480, 2880,   852,   465},
    {"denominatorLabel",      600, 3675,  2655,   390},
    {"denominatorBox",       3480, 3600,   852,   465},
    {"okButton",             3480, 4238,   855,   390},
    {"testButton",            480, 4704,  3375,   495},
    {"restartButton",        4680, 4704,  2295,   465},
    {"resultsText",           240,  240,  6200,  4332},
};

// In twips like the places above: at 15 twips to a pixel (96 dpi) 7275 is 485 pixels.
constexpr double kDesignWidth = 7275;

// Kept as constants because wrapDesignCaptions hands over the whole caption each time, not the
// text the button shows at that moment.
const QString kIndependentCaption = QStringLiteral("Independent groups");
const QString kRepeatedCaption = QStringLiteral("Repeated- measures");
constexpr double kLoadHeight = 6368;

// What a right click on the frames, the test button and the design options
// shows of the help file.
constexpr int kPairTypeHelpTopic = 10;
constexpr int kDesignHelpTopic = 11;
constexpr int kTestButtonHelpTopic = 12;

const QString kPurpose = QStringLiteral(
    "     This program implements the Schumann and Bradley procedure for comparing the sensitivities of "
    "similar experiments.  Inputs are the corresponding F-Ratios from the two experiments, along with the "
    "df's for the treatment and error terms of the F-Ratios.  \r"
    "     All tests are made at the .05 level.  The test may be either one-tailed, in which case the larger "
    "F-Ratio was predicted to be such, or two-tailed, in which case no directional prediction was made.  \r"
    "     Alternatively two multiple correlation coefficients (R-squared) may be compared.  \r"
    "References for the test:  \r"
    "     Biometrics, 1957, 13, 496-510.  \r"
    "     Biometrics, 1959, 15, 405-416.  ");

QLabel* rightAligned(QLabel* label)
{
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

}  // namespace

// The members are initialized in the order the header declares them, after the base window, so
// menuBar() can already be called for layout_.
SignificanceTestWindow::SignificanceTestWindow(HollendtProgram& program)
    : SmallProgramWindow(program.shell, kPurpose),
      program_(program),
      shell_(program.shell),
      layout_(program.shell.layout, this, MakeInnerArea(this), menuBar())
{
    setObjectName(QStringLiteral("SchumannAndBradleyTest"));
    setWindowTitle(QStringLiteral("Schumann and Bradley Test"));
    {
        // The inner block ends the font scope before createMenus runs, so that it covers the
        // controls alone.
        const ControlFontScope controlFont(this, shell_.layout);
        createControls();
    }
    createMenus();
    // This has to come last: connectEvents uses the controls and the menu items, whose pointers
    // are unset until the two calls above have run. The list holds the entry boxes, whose keys
    // eventFilter handles, and the widgets that get a help topic in createControls.
    finishLoading(&SignificanceTestWindow::connectEvents, &SignificanceTestWindow::onLoad, CloseBox::EndsProgram,
                  {},
                  {largerBox, smallerBox, numeratorBox, denominatorBox, pairTypeFrame, designFrame, testButton,
                   independentOption, repeatedOption});
}

// The object names given here are those listed in kTestPlaces, so change both together. The parent
// matters too: an option inside a frame is placed relative to it and hides with it, and radio
// buttons exclude each other only among siblings, so each frame holds a choice of its own.
void SignificanceTestWindow::createControls()
{
    QWidget* area = centralWidget();
    questionLabel = Named(
        new QLabel(QStringLiteral("Do you wish to compare F-Ratios or correlation coefficients? "), area),
        "questionLabel");
    questionLabel->setAlignment(Qt::AlignCenter);
    questionLabel->setWordWrap(true);
    pairTypeFrame = Named(new QGroupBox(QStringLiteral("Test a pair of:"), area), "pairTypeFrame");
    fRatiosOption = Named(new QRadioButton(QStringLiteral("F-Ratios"), pairTypeFrame), "fRatiosOption");
    multipleROption = Named(new QRadioButton(QStringLiteral("Multiple R's"), pairTypeFrame), "multipleROption");
    designFrame = Named(new QGroupBox(QStringLiteral("F-Ratios based on:"), area), "designFrame");
    designFrame->hide();
    independentOption =
        Named(new QRadioButton(kIndependentCaption, designFrame), "independentOption");
    singleSubjectLabel = Named(new QLabel(QStringLiteral("(or Single-Subject)"), designFrame), "singleSubjectLabel");
    repeatedOption = Named(new QRadioButton(kRepeatedCaption, designFrame), "repeatedOption");
    // The four entry captions are first texts only. onPairTypeChosen sets those its kind of pair
    // shows, and for R-squared values onOkClicked reads largerLabel's text to tell whether the
    // larger or the smaller value is being entered.
    largerLabel = Named(rightAligned(new QLabel(QStringLiteral("Larger F-ratio?"), area)), "largerLabel");
    largerBox = Named(new QLineEdit(area), "largerBox");
    smallerLabel = Named(rightAligned(new QLabel(QStringLiteral("Smaller F-ratio?"), area)), "smallerLabel");
    smallerBox = Named(new QLineEdit(area), "smallerBox");
    numeratorLabel = Named(rightAligned(new QLabel(QStringLiteral("Treatment df?"), area)), "numeratorLabel");
    numeratorBox = Named(new QLineEdit(area), "numeratorBox");
    denominatorLabel = Named(rightAligned(new QLabel(QStringLiteral("Error df?"), area)), "denominatorLabel");
    denominatorBox = Named(new QLineEdit(area), "denominatorBox");
    // The list's type is spelled out because labels and line edits are different pointer types,
    // from which a braced list cannot deduce a common one.
    for (QWidget* entry : std::initializer_list<QWidget*>{largerLabel, largerBox, smallerLabel, smallerBox,
                                                         numeratorLabel, numeratorBox, denominatorLabel,
                                                         denominatorBox})
        entry->hide();
    okButton = Named(new QPushButton(QStringLiteral("&OK"), area), "okButton");
    okButton->hide();
    testButton = Named(new QPushButton(QStringLiteral("&Carry out significance test"), area), "testButton");
    // okForFRatios and okForRSquared enable the button when the entered values have passed their
    // checks.
    testButton->setEnabled(false);
    restartButton = Named(new QPushButton(QStringLiteral("&Restart"), area), "restartButton");
    // Enter on a focused button presses it: the entry goes field by field
    // to OK, and OK hands the focus to the test.
    for (QPushButton* button : {okButton, testButton, restartButton})
        button->setAutoDefault(true);
    // The label takes the questions' place: by design it ends at 240 + 4332 = 4572, above the test
    // and restart buttons at 4704.
    resultsText = Named(new QLabel(area), "resultsText");
    resultsText->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    resultsText->hide();
    // A right click goes to the widget under the pointer, not to the frame behind it, so the two
    // design options get the design topic as well as their frame.
    setHelpTopic(pairTypeFrame, kPairTypeHelpTopic);
    setHelpTopic(designFrame, kDesignHelpTopic);
    setHelpTopic(independentOption, kDesignHelpTopic);
    setHelpTopic(repeatedOption, kDesignHelpTopic);
    setHelpTopic(testButton, kTestButtonHelpTopic);
}

void SignificanceTestWindow::createMenus()
{
    // The menu builders fill the members through the addresses passed in. The loop that disables
    // the items uses pointers from both this menu and the Edit menu, so it must follow both calls.
    createOutputFileMenu({.menu = &fileMenu,
                          .print = &printItem,
                          .printCaption = "&Print Results",
                          .newWord = &newWordItem,
                          .existingWord = &existingWordItem,
                          .printerSetup = &printSetupItem,
                          .exit = &exitItem,
                          .exitCaption = kSmallProgramExitCaption,
                          .printerSetupCaption = "P&rint Setup..."});
    editMenu = createMenu(QStringLiteral("&Edit"), {{&copyItem, "&Copy Results to Clipboard", "Ctrl+C"}});
    // There is no result to give out until a test has run.
    for (QAction* item : {printItem, newWordItem, existingWordItem, copyItem})
        item->setEnabled(false);
    preferenceMenu = createPreferenceMenu(&maxItem);
    createProgramHelpMenu({&helpMenu, &contentsItem, &searchItem, &onlineItem, &purposeItem, &aboutItem});
    setPlainMenuFont();
}

void SignificanceTestWindow::connectEvents()
{
    // toggled fires for the button going off as well as for the one going on, and also when code
    // changes the state. The check lets only the chosen option through, so Restart can deselect
    // both without starting a step.
    connect(fRatiosOption, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            onPairTypeChosen(PairType::FRatios);
    });
    connect(multipleROption, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            onPairTypeChosen(PairType::RSquared);
    });
    // clicked, unlike toggled, is not emitted when code changes the state, so onPairTypeChosen can
    // deselect these options without a design being taken as chosen. It also fires again for an
    // option that is already selected.
    connect(independentOption, &QRadioButton::clicked, this, [this] { onDesignChosen(DesignType::Independent); });
    connect(repeatedOption, &QRadioButton::clicked, this, [this] { onDesignChosen(DesignType::Repeated); });
    connect(okButton, &QPushButton::clicked, this, &SignificanceTestWindow::onOkClicked);
    connect(testButton, &QPushButton::clicked, this, &SignificanceTestWindow::onTestClicked);
    connect(restartButton, &QPushButton::clicked, this, &SignificanceTestWindow::onRestartClicked);
    connect(copyItem, &QAction::triggered, this, &SignificanceTestWindow::onCopyTriggered);
    connect(printItem, &QAction::triggered, this, &SignificanceTestWindow::onPrintTriggered);
    connect(newWordItem, &QAction::triggered, this, &SignificanceTestWindow::onNewWordDocumentTriggered);
    connect(existingWordItem, &QAction::triggered, this, &SignificanceTestWindow::onExistingWordDocumentTriggered);
}

// The Word items name the results; Word 6 and 7 append "results" with a
// small r.
void SignificanceTestWindow::onLoad()
{
    shell_.layout.FormSwitching = false;
    layout_.load(shell_.windowDesign(kDesignWidth, kLoadHeight, true), kTestPlaces);
    // Wrapping follows the placing, as the room for a caption depends on the size and font the
    // option has by then.
    wrapDesignCaptions();
    for (QLineEdit* box : {largerBox, smallerBox, numeratorBox, denominatorBox})
        box->clear();
    setWordCaptions(QStringLiteral("Results"));
    const int version = shell_.system.WordVersion;
    // This replaces the existing-document item's caption, so it comes after setWordCaptions.
    // Version 6 gives "Winword 6.0" in the text: %1 is the number and ".0" is fixed.
    if (version == 6 || version == 7)
        existingWordItem->setText(QStringLiteral("Append results to &Existing Winword %1.0 Document").arg(version));
}

// The result text is printed again in the new font while it is on show,
// at every size, the size the test printed it at too: the lines as a
// resize prints them, one empty line fewer before the one-tailed value.
// They are printed before the controls are placed, so that the result's
// label stands where the lines it shows put it, never where those it
// showed before (the test's one line more) would.
void SignificanceTestWindow::onResized()
{
    if (layout_.resizeSuppressed())
        return;
    // result_ outlives Restart for the output commands, so it cannot tell whether the text is on
    // show; resultShown_ does. Testing result_ as well guards the dereference.
    if (resultShown_ && result_)
        showResultLines(ReprintedResultLines(*result_));
    layout_.resize(resizeFontName());
    wrapDesignCaptions();
}

// The design options' captions take a second line where the window's
// font leaves them too little room on one.
void SignificanceTestWindow::wrapDesignCaptions()
{
    WrapOptionCaption(independentOption, kIndependentCaption);
    WrapOptionCaption(repeatedOption, kRepeatedCaption);
}

void SignificanceTestWindow::showResultLines(const QStringList& lines)
{
    resultsText->setText(lines.join(QLatin1Char('\n')));
}

// Returning true ends the event here, false lets the watched widget handle it. A key press in an
// entry box is decided by onEntryKeyPressed alone and does not reach the base class's filter;
// whatever is not settled in the switch goes on to that filter.
bool SignificanceTestWindow::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
        for (QLineEdit* box : {largerBox, smallerBox, numeratorBox, denominatorBox})
            if (watched == box)
                return onEntryKeyPressed(box, static_cast<QKeyEvent*>(event));
        break;
    case QEvent::MouseButtonRelease:
        if (showHelpTopicOnRightClick(watched, event))
            return true;
        break;
    case QEvent::Resize:
        // Placing the controls resizes them in turn; only the central area's own resize may start
        // onResized, or the layout would set itself off again. The event is not consumed, so it
        // still takes its normal course.
        if (watched == centralWidget())
            onResized();
        break;
    default:
        break;
    }
    return SmallProgramWindow::eventFilter(watched, event);
}

}  // namespace hollendt
