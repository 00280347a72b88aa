/*
 * Shows two fixed explanations of the design choices, one below the other, with buttons that lead
 * on to the nesting explanation or back to the design window. The constructor hands the base
 * window its captions, shortcuts and control places, creates the extra button and the two labels,
 * and then calls loadWindow, which composes the prose, fills the labels and starts the layout. The
 * composed texts are kept as members because the labels and the clipboard text both draw on them.
 * Positions come from stack, which works from the heights the labels have at that moment.
 */
#include "programs/brimmeck/design/designoptionswindow.h"

#include "common/shell/formevents.h"
#include "common/shell/shell.h"
#include "platform/helpwindow.h"
#include "programs/brimmeck/brimmeckprogram.h"
#include "programs/brimmeck/design/nestingexplanationwindow.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

namespace brimmeck {

namespace {

// The names match the object names given to the controls, so renaming a control means changing its
// row here as well.
constexpr ControlPlace kDesignOptionsPlaces[] = {
    // name               left   top  width  height
    {"NestingButton",      120, 6000,  3615,   390},
    {"ReturnButton",      3840, 6000,  3855,   390},
    {"otherChoicesLabel",         180, 3360,  7932,  2352},
    {"designKindsLabel",          180,  120,  7932,  3276},
};

constexpr int kNestingButtonTopic = 210;

// Paragraphs in the stored texts end in a lone carriage return; the labels get them through
// ShownParagraph, while clipText passes them on unchanged.
const QString kDesignOptionsBreak = QStringLiteral("\r");

ExplanationDesign designOptions()
{
    ExplanationDesign design;
    design.objectName = "DesignOptionsWindow";
    design.caption = QStringLiteral("Design Options");
    design.places = kDesignOptionsPlaces;
    design.widthTwips = 8400;
    design.heightTwips = 6765;
    design.printCaption = QStringLiteral("&Print Explanation");
    design.printShortcut = QKeySequence(Qt::CTRL | Qt::Key_P);
    design.exitCaption = QStringLiteral("E&xit                Alt + F4");
    design.copyCaption = QStringLiteral("&Copy Explanation to Clipboard");
    design.copyShortcut = QKeySequence(Qt::CTRL | Qt::Key_C);
    design.printDialogTitle = QStringLiteral("Print Explanation");
    return design;
}

}  // namespace

// The button and both labels have to exist before loadWindow runs, because it writes to the labels
// and its layout moves all three. Focus goes to ReturnButton last, once the window is filled.
DesignOptionsWindow::DesignOptionsWindow(BrimmeckProgram& program)
    : ExplanationWindow(program.shell, designOptions()), program_(program)
{
    NestingButton = Named(new QPushButton(QStringLiteral("&Nesting Explanation..."),
                                          centralWidget()),
                          "NestingButton");
    NestingButton->setAutoDefault(true);
    // Put at the front of the base window's button list, although the tab order below places it
    // after ReturnButton.
    buttons_.prepend(NestingButton);
    otherChoicesLabel = makeParagraph("otherChoicesLabel");
    designKindsLabel = makeParagraph("designKindsLabel");
    setTabOrder(ReturnButton, NestingButton);
    // Lets eventFilter see the button's mouse events, which it needs for the right-click help.
    NestingButton->installEventFilter(this);
    connect(NestingButton, &QPushButton::clicked, this, &DesignOptionsWindow::onNestingClicked);
    startWatching();
    loadWindow();
    ReturnButton->setFocus();
}

// Fills both text members before the labels, and the labels before loadLayout, since the layout
// depends on how tall the texts make them.
void DesignOptionsWindow::loadWindow()
{
    DesignKindsText = QStringLiteral("   The independent groups design is used when there are several "
                              "scores per cell, with each score coming from a separate subject.")
               + QStringLiteral("  The number of scores per cell is referred to as the number of "
                                "replicates.")
               + kDesignOptionsBreak
               + QStringLiteral("    If you specify an independent groups design, the program "
                                "will test each source against a common error term, usually "
                                "referred to as the within-cells term.")
               + QStringLiteral("  In that case you will designate one of the factors as the "
                                "'replicates' factor.")
               + QStringLiteral("  The designation does not change the factor's name.") + kDesignOptionsBreak
               + QStringLiteral("   The repeated-measures design is used when a subject serves in "
                                "more than one condition.")
               + QStringLiteral("  In the ordinary case, the 'subjects' factor is crossed with all "
                                "other factors, which means that each subject serves in every "
                                "condition.")
               + kDesignOptionsBreak
               + QStringLiteral("    If you specify a repeated-measures design, the program will "
                                "test each source against its interaction with subjects.")
               + QStringLiteral("  In that case, you will designate one of the factors as the "
                                "'subjects' factor.")
               + QStringLiteral("  Again, the designation does not change the factor's name.");
    OtherChoicesText = QStringLiteral("    If you specify neither independent groups nor "
                               "repeated-measures, the program will not compute F-ratios.")
                + QStringLiteral("  This is an appropriate choice for a design in which you will "
                                 "manually pool certain sources.")
                + kDesignOptionsBreak
                + QStringLiteral("   The design involves nesting if each level of a factor is "
                                 "paired with only one level of another factor.")
                + QStringLiteral("  Additional information is available.");
    designKindsLabel->setText(ShownParagraph(DesignKindsText));
    otherChoicesLabel->setText(ShownParagraph(OtherChoicesText));
    loadLayout();
}

// Works from top to bottom, since each position builds on the control above it: the second label
// starts where the first ends, and the buttons follow the second. Changing the order would use
// positions that are out of date.
void DesignOptionsWindow::stack()
{
    otherChoicesLabel->move(otherChoicesLabel->x(), designKindsLabel->y() + designKindsLabel->height());
    // The gap is a quarter of the button's height, so a button 40 high sits 10 below the text.
    // ReturnButton then takes the same top, which keeps both buttons on one row.
    NestingButton->move(NestingButton->x(), otherChoicesLabel->y() + otherChoicesLabel->height()
                                                + NestingButton->height() / 4);
    ReturnButton->move(ReturnButton->x(), NestingButton->y());
}

// Builds on the stored texts rather than the labels' contents, so nothing ShownParagraph does for
// display reaches the copy. The heading is indented by 15 spaces and followed by an empty line.
QString DesignOptionsWindow::clipText() const
{
    return QString(15, QLatin1Char(' ')) + QStringLiteral("Design Explanation\r\n\r\n") + DesignKindsText
           + OtherChoicesText;
}

// Releasing the right mouse button over NestingButton opens its help topic, and returning true
// ends the handling of that event. Every other event goes to the base window's filter, which must
// still get its turn.
bool DesignOptionsWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == NestingButton && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
        ShowWhatsThisTopic(NestingButton, shell_.system.HelpFilePath, kNestingButtonTopic);
        return true;
    }
    return ExplanationWindow::eventFilter(watched, event);
}

// Hides this window, which stays as it is, and shows the nesting
// explanation; that window's Return leads to the design window.
void DesignOptionsWindow::onNestingClicked()
{
    hide();
    NestingExplanationWindow* nesting = shell_.windows.find<NestingExplanationWindow>();
    // A nesting window that is already loaded is used again; a new one is created only when find
    // returns none.
    if (!nesting)
        nesting = new NestingExplanationWindow(program_);
    nesting->show();
    nesting->raise();
}

// FormSwitching is set before the unload, so it already holds while this window goes away, and the
// design window is shown afterwards. CellSizeEntry sets the flag before its unload in the same way
// when switching dialogs.
void DesignOptionsWindow::onReturnClicked()
{
    shell_.layout.FormSwitching = true;
    shell_.windows.unload(this);
    program_.showDesignWindow();
}

}  // namespace brimmeck
