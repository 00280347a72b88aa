/*
 * Shows two fixed paragraphs about nesting above a return button. The constructor passes a filled
 * ExplanationDesign to the base, creates the two labels, and lets loadWindow() complete the second
 * text and load the layout. The overrides stack() and clipText() derive positions and copied text
 * from the live labels, so a change to a label's text or height carries through to both. Returning
 * unloads this window and then shows the design window.
 */
#include "programs/brimmeck/design/nestingexplanationwindow.h"

#include "common/shell/formevents.h"
#include "common/shell/shell.h"
#include "programs/brimmeck/brimmeckprogram.h"

#include <QLabel>
#include <QPushButton>

namespace brimmeck {

namespace {

// Left positions matter throughout, since stack() keeps each control's x and changes only the y of
// the second label and the button.
constexpr ControlPlace kNestingExplanationPlaces[] = {
    // name               left   top  width  height
    {"nestingLabel",             120,  120,  7728,  2760},
    {"complexNestsLabel",             120, 3000,  7572,  2040},
    {"ReturnButton",      3720, 5160,  3855,   375},
};

// The three leading spaces are the paragraph's indent and are part of the text, so they also reach
// the text built by clipText().
const QString kNesting =
    QStringLiteral("   The term \"nesting\" refers to a hierarchical relationship between a pair of "
                   "factors, such that each level of the nested factor is paired with only one "
                   "level of the factor under which it is nested.  Nesting is forced upon an "
                   "experiment when it is not feasible to cross factors in the usual way.  For "
                   "example, in a fully-crossed repeated-measures design, each subject generates a "
                   "score in every experimental condition.  But suppose one of the factors is "
                   "gender of the subject.  Since a given subject cannot be assigned to both "
                   "levels of that factor, it is necessary to nest subjects under gender.  As a "
                   "consequence, the interaction between subjects and gender is not estimable.");
const QString kComplexNests =
    QStringLiteral("   The program will handle complex nesting.  For example, a factor may be "
                   "nested under two or more factors simultaneously.  Nesting may be "
                   "hierarchical, so that a factor is nested under another, which is in turn "
                   "nested under a third.  These complex nests generate pooled sources, which are "
                   "identified in the ANOVA table by a plus sign (+) following the primary source "
                   "label.  The user needs to specify only the pairwise nesting relations; the "
                   "program will automatically determine the implicit nests.");

// A free function rather than a method, since its result is needed as an argument to the base
// constructor, before the window's own members are set up.
ExplanationDesign nestingExplanation()
{
    ExplanationDesign design;
    design.objectName = "NestingExplanationWindow";
    design.caption = QStringLiteral("Nesting Explanation");
    design.places = kNestingExplanationPlaces;
    design.widthTwips = 8100;
    design.heightTwips = 6225;
    design.printCaption = QStringLiteral("&Print Nesting Explanation");
    // The key combination is plain caption text, set apart by spaces; this line by itself binds no
    // shortcut.
    design.exitCaption = QStringLiteral("E&xit                      Alt + F4");
    design.copyCaption = QStringLiteral("&Copy Nesting Explanation to Clipboard");
    design.printDialogTitle = QStringLiteral("Print Nesting Explanation");
    return design;
}

}  // namespace

// The labels have to exist and hold their text before loadWindow(), which appends to the second
// one.
NestingExplanationWindow::NestingExplanationWindow(BrimmeckProgram& program)
    : ExplanationWindow(program.shell, nestingExplanation()), program_(program)
{
    nestingLabel = makeParagraph("nestingLabel");
    complexNestsLabel = makeParagraph("complexNestsLabel");
    nestingLabel->setText(kNesting);
    complexNestsLabel->setText(kComplexNests);
    startWatching();
    loadWindow();
}

// Appends to the current text instead of setting it, so it is meant for a single call per window.
void NestingExplanationWindow::loadWindow()
{
    complexNestsLabel->setText(complexNestsLabel->text() + QStringLiteral("\r\n"));
    loadLayout();
}

// Leaves no gap between the controls: if the first label sits at 120 and is 2760 high, the second
// starts at 2880, not at the 3000 of the table. The button follows from that new position, so the
// order of the moves matters.
void NestingExplanationWindow::stack()
{
    complexNestsLabel->move(complexNestsLabel->x(), nestingLabel->y() + nestingLabel->height());
    ReturnButton->move(ReturnButton->x(), complexNestsLabel->y() + complexNestsLabel->height());
}

// Fifteen spaces push the title in from the left margin. The closing line break comes from
// loadWindow().
QString NestingExplanationWindow::clipText() const
{
    return QString(15, QLatin1Char(' ')) + QStringLiteral("Nesting Explanation\r\n\r\n")
           + nestingLabel->text() + QStringLiteral("\r\n") + complexNestsLabel->text();
}

// The design window shows again; the design options window stays hidden.
void NestingExplanationWindow::onReturnClicked()
{
    shell_.layout.FormSwitching = true;
    shell_.windows.unload(this);
    program_.showDesignWindow();
}

}  // namespace brimmeck
