/*
 * Builds a window of two fixed paragraphs with a button beneath them. The captions, sizes and
 * control places go to the ExplanationWindow base first; the constructor then makes and fills the
 * labels and runs Form_Load(), which finishes the text before the layout is loaded. stack() and
 * clipText() override hooks of the base, and both read the labels as they stand at that moment.
 */
#include "programs/brimmeck/design/form7.h"

#include "common/shell/formevents.h"
#include "common/shell/shell.h"
#include "programs/brimmeck/brimmeckprogram.h"

#include <QLabel>
#include <QPushButton>

namespace brimmeck {

namespace {

// The tops of Label2 and ReturnButton are only starting values: stack() recomputes them from the
// heights above.
constexpr ControlPlace kForm7Places[] = {
    // name               left   top  width  height
    {"Label1",             120,  120,  7728,  2760},
    {"Label2",             120, 3000,  7572,  2040},
    {"ReturnButton",      3720, 5160,  3855,   375},
};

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

// Gathers everything the base class needs in one value, because the base is constructed before the
// labels of Form7 exist.
ExplanationDesign nestingExplanation()
{
    ExplanationDesign design;
    design.objectName = "Form7";
    design.caption = QStringLiteral("Nesting Explanation");
    design.places = kForm7Places;
    // A twip is 1/1440 inch, so the window is 5.625 inches wide. The places fit inside: Label1
    // ends at 120 + 7728 = 7848 and the button's lower edge is at 5160 + 375 = 5535.
    design.widthTwips = 8100;
    design.heightTwips = 6225;
    design.printCaption = QStringLiteral("&Print Nesting Explanation");
    design.exitCaption = QStringLiteral("E&xit                      Alt + F4");
    design.copyCaption = QStringLiteral("&Copy Nesting Explanation to Clipboard");
    design.printDialogTitle = QStringLiteral("Print Nesting Explanation");
    return design;
}

}  // namespace

Form7::Form7(BrimmeckProgram& program)
    : ExplanationWindow(program.shell, nestingExplanation()), program_(program)
{
    Label1 = makeParagraph("Label1");
    Label2 = makeParagraph("Label2");
    Label1->setText(kNesting);
    Label2->setText(kComplexNests);
    startWatching();
    Form_Load();
}

// Must run once per window and after both labels have their text, since another run would append a
// second line break to Label2.
void Form7::Form_Load()
{
    Label2->setText(Label2->text() + QStringLiteral("\r\n"));
    loadLayout();
}

// Works from top to bottom: the button's position depends on the y that Label2 has just been
// given, so the two moves cannot be swapped.
void Form7::stack()
{
    Label2->move(Label2->x(), Label1->y() + Label1->height());
    ReturnButton->move(ReturnButton->x(), Label2->y() + Label2->height());
}

// Label2 already ends in the line break added by Form_Load(), so the result ends in one too.
QString Form7::clipText() const
{
    return QString(15, QLatin1Char(' ')) + QStringLiteral("Nesting Explanation\r\n\r\n")
           + Label1->text() + QStringLiteral("\r\n") + Label2->text();
}

// The design window shows again; the design options window stays hidden.
void Form7::ReturnButton_Click()
{
    shell_.layout.FormSwitching = true;
    shell_.windows.unload(this);
    program_.showDesignWindow();
}

}  // namespace brimmeck
