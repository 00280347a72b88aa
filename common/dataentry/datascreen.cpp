/*
 * Runs the dialog that replaces scores meeting a condition with a value the user types. Choosing a
 * condition opens the boxes one after another: each number that can be read enables the next box,
 * and Apply is enabled once the numbers the condition needs are all readable. Applying takes the
 * scores in force, changes them and hands them back as the adjusted scores, so further screens
 * build on earlier ones. The dialog puts its own font into the shared layout settings while it is
 * open, and Form_Unload() must put the old one back before control returns to the scores' owner.
 */
#include "common/dataentry/datascreen.h"

#include "common/dataentry/scorevector.h"
#include "common/dataentry/scoretext.h"
#include "common/shell/formevents.h"
#include "common/shell/shell.h"
#include "platform/basic.h"
#include "platform/busypointer.h"
#include "platform/prompter.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

using namespace MsgBoxStyle;

// Designed positions in twips; the controls of the frame are placed within it.
constexpr ControlPlace kDatascreenPlaces[] = {
    // name              left   top  width  height
    {"Label2",            480,  120,  5052,   372},
    {"Label3",            480,  600,  5052,   372},
    {"Frame1",            480, 1080,  5172,  2172},
    {"Option10",          360,  240,   800,   400},
    {"Option11",          360,  720,   800,   400},
    {"Option12",          360, 1160,   800,   400},
    {"Option13",          360, 1520,  1764,   400},
    {"Label5",           1560,  300,   696,   252},
    {"Text1",            1560,  600,   816,   360},
    {"Label4",           2380,  648,   624,   300},
    {"Label6",           3000,  300,   696,   252},
    {"Text3",            3000,  600,   816,   360},
    {"Label1",           3840,  804,   696,   300},
    {"Text2",            3840, 1200,   700,   360},
    {"FinishedButton",    120, 3360,  1312,   425},
    {"ApplyButton",      1560, 3360,  1812,   425},
    {"CancelButton",     3480, 3360,  2412,   425},
};

constexpr double kDatascreenDesignWidth = 6120;
constexpr double kDatascreenLoadHeight = 4656;

// A caption's index becomes the number of its button, then ScreenRule, and is finally cast to
// ScreenCondition, so the order here has to stay that of the enumeration.
const char* const kCaptions[] = {"   <", "   =", "   >", "   between"};

// The character code of a carriage return; eventFilter() reports both the Return key and the
// keypad's Enter as this value.
constexpr int kDatascreenEnter = 13;

}  // namespace

// The controls must exist before connectEvents() uses their pointers. Closing the window by its
// close box is given the same handler as the Revert button.
Datascreen::Datascreen(Shell& shell, ScoreVector& scores, const DataEntryOptions& options)
    : ProgramWindow(shell),
      shell_(shell),
      scores_(scores),
      options_(options),
      layout_(shell.layout, this, MakeInnerArea(this))
{
    setObjectName(QStringLiteral("Datascreen"));
    setWindowTitle(QStringLiteral("Screen Data"));
    createControls();
    watchFormEvents(CloseBox::ClosesAndRunsCancel, [this] { CancelButton_Click(); });
    connectEvents();
    markLoaded();
    Form_Load();
}

// Restores the interface font when the dialog is destroyed without either closing button having
// been used; after one of them, Form_Unload() has nothing left to do.
Datascreen::~Datascreen()
{
    Form_Unload();
}

void Datascreen::createControls()
{
    QWidget* area = centralWidget();
    Label2 = Named(new QLabel(area), "Label2");
    Label3 = Named(new QLabel(area), "Label3");
    Frame1 = Named(new QGroupBox(QStringLiteral("Replace all scores:"), area), "Frame1");
    // The buttons share Frame1 as parent, which makes them exclude one another. Their object names
    // run from "Option10" to "Option13" and must match the entries in kDatascreenPlaces.
    for (int i = 0; i < 4; ++i) {
        Option1[size_t(i)] = new QRadioButton(QLatin1String(kCaptions[i]), Frame1);
        Option1[size_t(i)]->setObjectName(QStringLiteral("Option1%1").arg(i));
    }
    Label5 = Named(new QLabel(Frame1), "Label5");
    Text1 = Named(new QLineEdit(Frame1), "Text1");
    Label4 = Named(new QLabel(QStringLiteral("and"), Frame1), "Label4");
    Label6 = Named(new QLabel(Frame1), "Label6");
    Text3 = Named(new QLineEdit(Frame1), "Text3");
    Label1 = Named(new QLabel(QStringLiteral("with"), Frame1), "Label1");
    Text2 = Named(new QLineEdit(Frame1), "Text2");
    FinishedButton = Named(new QPushButton(QStringLiteral("&Finished"), area), "FinishedButton");
    ApplyButton = Named(new QPushButton(QStringLiteral("&Apply Screen"), area), "ApplyButton");
    CancelButton = Named(new QPushButton(QStringLiteral("&Revert to OK'd Data"), area),
                         "CancelButton");
    for (QLabel* l : {Label2, Label3, Label5, Label4, Label6, Label1})
        l->setAlignment(Qt::AlignCenter);
    // The boxes start disabled and are opened in turn by Option1_Click() and the change handlers.
    // The event filter lets the dialog see their keys before they do.
    for (QLineEdit* box : {Text1, Text3, Text2}) {
        box->setAlignment(Qt::AlignCenter);
        box->setEnabled(false);
        box->installEventFilter(this);
    }
    FinishedButton->setEnabled(false);
    ApplyButton->setEnabled(false);
}

void Datascreen::connectEvents()
{
    // A toggled signal comes from the button going off as well as from the one going on, so only
    // the latter sets the rule. This also keeps deselectAll() from starting a new rule.
    for (int i = 0; i < 4; ++i)
        connect(Option1[size_t(i)], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                Option1_Click(i);
        });
    connect(Text1, &QLineEdit::textChanged, this, &Datascreen::Text1_Change);
    connect(Text3, &QLineEdit::textChanged, this, &Datascreen::Text3_Change);
    connect(Text2, &QLineEdit::textChanged, this, &Datascreen::Text2_Change);
    connect(ApplyButton, &QPushButton::clicked, this, &Datascreen::ApplyButton_Click);
    connect(CancelButton, &QPushButton::clicked, this, &Datascreen::CancelButton_Click);
    connect(FinishedButton, &QPushButton::clicked, this, &Datascreen::FinishedButton_Click);
}

void Datascreen::Form_Load()
{
    const ProportionalLayout::Design design = shell_.windowDesign(kDatascreenDesignWidth, kDatascreenLoadHeight, false);
    // The screening dialog is drawn in Arial, bold, whatever the interface
    // font; the interface font comes back when it closes.
    SavedFontName = shell_.layout.UIFontName;
    // This setting belongs to the shell's layout and not to the dialog, so Arial stays in force
    // there until Form_Unload() runs.
    shell_.layout.UIFontName = QStringLiteral("Arial");
    layout_.load(design, kDatascreenPlaces);
    // The search also goes down into the frame. Only the weight is changed on each control's own
    // font, so the family and size it has by now are kept.
    for (QWidget* control : findChildren<QWidget*>()) {
        QFont f = control->font();
        f.setBold(true);
        control->setFont(f);
    }
    Label2->setText(QStringLiteral("You may apply as many screens as you like."));
    Label3->setText(QStringLiteral("Apply the screens one at a time."));
    Label5->setText(QStringLiteral(">"));
    Label6->setText(QStringLiteral("<"));
    for (QLineEdit* box : {Text1, Text2, Text3})
        box->clear();
    // The second limit and its signs belong to "between" alone and stay hidden until that rule is
    // chosen.
    for (QWidget* hidden : std::initializer_list<QWidget*>{Label4, Label5, Label6, Text3})
        hidden->hide();
}

void Datascreen::Form_Resize()
{
    if (layout_.resizeSuppressed())
        return;
    layout_.resize(QStringLiteral("Arial"));
}

// Can be called twice, first by a closing button and then by the destructor. The flag stops the
// second call from overwriting an interface font set in the meantime.
void Datascreen::Form_Unload()
{
    if (unloaded_)
        return;
    unloaded_ = true;
    shell_.layout.UIFontName = SavedFontName;
}

// Qt does not let the checked button of an exclusive group be unchecked, so exclusivity is lifted
// for each button while it is cleared.
void Datascreen::deselectAll()
{
    for (QRadioButton* option : Option1) {
        option->setAutoExclusive(false);
        option->setChecked(false);
        option->setAutoExclusive(true);
    }
}

// Starts a new screen. ScreenRule is set first because clearing the boxes runs their change
// handlers, which read it through updateApply(). Those handlers also mark the cleared boxes as
// holding no number.
void Datascreen::Option1_Click(int index)
{
    ScreenRule = index;
    const bool between = index == int(ScreenCondition::Between);
    for (QWidget* w : std::initializer_list<QWidget*>{Label4, Label5, Label6, Text3})
        w->setVisible(between);
    Label1->show();
    Text2->show();
    Text1->clear();
    Text2->clear();
    Text2->setEnabled(false);
    // Enabling has to come before setFocus(), which has no effect on a disabled widget.
    Text1->setEnabled(true);
    Text1->setFocus();
    updateApply();
}

// Apply is offered once every box the rule uses holds a number.
void Datascreen::updateApply()
{
    // For the three rules with one limit secondValid_ is left out, so whatever Text3 still holds
    // cannot keep Apply disabled.
    const bool between = ScreenRule == int(ScreenCondition::Between);
    ApplyButton->setEnabled(replacementValid_ && firstValid_ && (!between || secondValid_));
}

// The decimal separator the boxes are read with: the current one, or a
// point whatever the locale when the program reads its boxes that way.
QChar Datascreen::boxSeparator() const
{
    return options_.boxesReadAtEveryChange ? QLatin1Char('.') : decimalSeparator();
}

// Runs at every change, not when the box is left. While "-5" is being typed, the lone "-" gives no
// number and keeps Apply disabled; the "5" then makes it valid. The next box, once enabled, stays
// so even if this text becomes unreadable, and only the flag then holds Apply back.
void Datascreen::Text1_Change()
{
    if (Text1->text().isEmpty()) {
        firstValid_ = false;
        return updateApply();
    }
    firstValid_ = ReadNumber(Text1->text(), boxSeparator(), FirstLimit);
    if (firstValid_) {
        QLineEdit* next = ScreenRule == int(ScreenCondition::Between) ? Text3 : Text2;
        next->setEnabled(true);
    }
    updateApply();
}

// The middle step of "between": the order is Text1, Text3, Text2, so a readable upper limit opens
// the replacement box.
void Datascreen::Text3_Change()
{
    if (Text3->text().isEmpty()) {
        secondValid_ = false;
        return updateApply();
    }
    secondValid_ = ReadNumber(Text3->text(), boxSeparator(), SecondLimit);
    if (secondValid_)
        Text2->setEnabled(true);
    updateApply();
}

void Datascreen::Text2_Change()
{
    if (Text2->text().isEmpty()) {
        replacementValid_ = false;
        return updateApply();
    }
    replacementValid_ = ReadNumber(Text2->text(), boxSeparator(), ReplacementValue);
    updateApply();
}

// Enter moves on in the same order in which the boxes are enabled. If the next box is still
// disabled, setFocus() does nothing and the cursor stays here.
void Datascreen::Text1_KeyPress(int keyAscii)
{
    if (keyAscii != kDatascreenEnter || Text1->text().isEmpty())
        return;
    QLineEdit* next = ScreenRule == int(ScreenCondition::Between) ? Text3 : Text2;
    if (next->isVisible())
        next->setFocus();
}

void Datascreen::Text3_KeyPress(int keyAscii)
{
    if (keyAscii == kDatascreenEnter && !Text3->text().isEmpty() && Text2->isVisible())
        Text2->setFocus();
}

// The limits are compared at each character key typed here, not just at Enter, since both have
// normally been entered by now. With 5 on the left and 2 on the right, 2 < 5 brings up the
// message; equal limits do not.
void Datascreen::Text2_KeyPress(int keyAscii)
{
    if (ScreenRule == int(ScreenCondition::Between) && firstValid_ && secondValid_
        && SecondLimit < FirstLimit) {
        prompter().MsgBox(QStringLiteral("Please enter the lower limit in the left (>) box and "
                                         "the upper limit in the right (<) box."),
                          OKOnly | Critical, QStringLiteral("Limits Reversed!"));
        return;
    }
    if (keyAscii == kDatascreenEnter && !Text2->text().isEmpty() && ApplyButton->isVisible())
        ApplyButton->setFocus();
}

void Datascreen::ApplyButton_Click()
{
    busyPointer().showBusy();
    DisableFormWindow(this);
    shell_.flags.DataChanged = true;
    // Starting from the scores in force makes screens cumulative: after replacing scores below 0
    // with 0, a screen replacing 0 with 1 also changes those that were negative before.
    std::vector<double> values = scores_.scoresInForce();
    const Screen screen{ScreenCondition(ScreenRule), FirstLimit, SecondLimit, ReplacementValue};
    ApplyScreen(screen, values);
    scores_.useAdjustedScores(values);

    // Done only after the numbers have been used. Clearing a filled box runs its change handler
    // and resets its flag, so the next screen needs its numbers typed afresh.
    for (QLineEdit* box : {Text1, Text2, Text3})
        box->clear();
    Label1->hide();
    // Without this, choosing the same rule again would send no toggled signal, and the boxes
    // hidden below would not come back.
    deselectAll();
    for (QWidget* hidden : std::initializer_list<QWidget*>{Text2, Text3, Label4, Label5, Label6})
        hidden->hide();
    ApplyButton->setEnabled(false);
    // Finished waits for the first applied screen; until then the dialog is left by Revert or the
    // close box.
    FinishedButton->setEnabled(true);
    busyPointer().showDefault();
    EnableFormWindow(this);
}

// Differs from FinishedButton_Click() only in the first flag passed to returnFrom(): true gives up
// the screened scores, false keeps them. The font is restored first, so it is back before the
// owner of the scores takes over.
void Datascreen::CancelButton_Click()
{
    Form_Unload();
    scores_.returnFrom(this, true, true);
}

void Datascreen::FinishedButton_Click()
{
    Form_Unload();
    scores_.returnFrom(this, false, true);
}

// Turns key events into character codes for the boxes' handlers. Keys without text, such as the
// arrows, give 0 and reach no handler, while "a" gives 97. The event is then passed on to the base
// class, so a handler sees the box's text as it was before the key took effect.
bool Datascreen::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        const int ascii = enter ? kDatascreenEnter : key->text().isEmpty() ? 0 : key->text().at(0).unicode();
        if (ascii != 0) {
            if (watched == Text1)
                Text1_KeyPress(ascii);
            else if (watched == Text3)
                Text3_KeyPress(ascii);
            else if (watched == Text2)
                Text2_KeyPress(ascii);
        }
    }
    return ProgramWindow::eventFilter(watched, event);
}

void Datascreen::resizeEvent(QResizeEvent* event)
{
    ProgramWindow::resizeEvent(event);
    Form_Resize();
}
