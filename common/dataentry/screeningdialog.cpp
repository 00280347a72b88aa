/*
 * Walks the user through one screen at a time. Choosing a rule opens the first limit box, a number
 * there opens the next box, and once every box the rule uses holds a number, Apply copies the
 * scores in force, screens the copy and hands it back through the ScoreVector. Edits pass through
 * refuseNonNumber before they are read, and the three validity flags, not the numbers beside them,
 * tell whether Apply may run. The dialog puts its own font name into the shared layout while it is
 * open, so each way out runs onUnload.
 */
#include "common/dataentry/screeningdialog.h"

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
#include <QRegularExpression>

namespace {

using namespace MsgBoxStyle;

// Designed positions in twips; the controls of the frame are placed within it.
constexpr ControlPlace kDatascreenPlaces[] = {
    // name              left   top  width  height
    {"manyScreensLabel",            480,  120,  5052,   372},
    {"oneAtATimeLabel",            480,  600,  5052,   372},
    {"replaceFrame",            480, 1080,  5172,  2172},
    {"ruleOptions0",          360,  240,   800,   400},
    {"ruleOptions1",          360,  720,   800,   400},
    {"ruleOptions2",          360, 1160,   800,   400},
    {"ruleOptions3",          360, 1520,  1764,   400},
    {"aboveLabel",           1560,  300,   696,   252},
    {"firstLimitBox",            1560,  600,   816,   360},
    {"andLabel",           2380,  648,   624,   300},
    {"belowLabel",           3000,  300,   696,   252},
    {"secondLimitBox",            3000,  600,   816,   360},
    {"withLabel",           3840,  804,   696,   300},
    {"replacementBox",            3840, 1200,   700,   360},
    {"FinishedButton",    120, 3360,  1312,   425},
    {"ApplyButton",      1560, 3360,  1812,   425},
    {"CancelButton",     3480, 3360,  2412,   425},
};

constexpr double kDatascreenDesignWidth = 6120;
constexpr double kDatascreenLoadHeight = 4656;

// The index of a caption is the ScreenCondition value its button stands for: onRuleChosen stores
// it and onApplyClicked casts it back, so the order here must follow the enum.
const char* const kRuleCaptions[] = {"   <", "   =", "   >", "   between"};

constexpr int kDatascreenEnter = 13;

}  // namespace

ScreeningDialog::ScreeningDialog(Shell& shell, ScoreVector& scores, const DataEntryOptions& options)
    : ProgramWindow(shell),
      shell_(shell),
      scores_(scores),
      options_(options),
      layout_(shell.layout, this, MakeInnerArea(this))
{
    setObjectName(QStringLiteral("ScreeningDialog"));
    setWindowTitle(QStringLiteral("Screen Data"));
    createControls();
    watchFormEvents(CloseBox::ClosesAndRunsCancel, [this] { onCancelClicked(); });
    connectEvents();
    markLoaded();
    onLoad();
}

ScreeningDialog::~ScreeningDialog()
{
    // Restores the font name also when the dialog is destroyed without Finished or Revert. It
    // writes to shell_.layout, so the shell must outlive the dialog.
    onUnload();
}

void ScreeningDialog::createControls()
{
    // The object names repeat those in kDatascreenPlaces, where the places of replaceFrame's
    // children count from the frame; a control renamed or given another parent needs its entry
    // changed too.
    QWidget* area = centralWidget();
    manyScreensLabel = Named(new QLabel(area), "manyScreensLabel");
    oneAtATimeLabel = Named(new QLabel(area), "oneAtATimeLabel");
    replaceFrame = Named(new QGroupBox(QStringLiteral("Replace all scores:"), area), "replaceFrame");
    for (int i = 0; i < 4; ++i) {
        ruleOptions[size_t(i)] = new QRadioButton(QLatin1String(kRuleCaptions[i]), replaceFrame);
        ruleOptions[size_t(i)]->setObjectName(QStringLiteral("ruleOptions%1").arg(i));
    }
    aboveLabel = Named(new QLabel(replaceFrame), "aboveLabel");
    firstLimitBox = Named(new QLineEdit(replaceFrame), "firstLimitBox");
    andLabel = Named(new QLabel(QStringLiteral("and"), replaceFrame), "andLabel");
    belowLabel = Named(new QLabel(replaceFrame), "belowLabel");
    secondLimitBox = Named(new QLineEdit(replaceFrame), "secondLimitBox");
    withLabel = Named(new QLabel(QStringLiteral("with"), replaceFrame), "withLabel");
    replacementBox = Named(new QLineEdit(replaceFrame), "replacementBox");
    FinishedButton = Named(new QPushButton(QStringLiteral("&Finished"), area), "FinishedButton");
    ApplyButton = Named(new QPushButton(QStringLiteral("&Apply Screen"), area), "ApplyButton");
    CancelButton = Named(new QPushButton(QStringLiteral("&Revert to OK'd Data"), area),
                         "CancelButton");
    for (QLabel* l : {manyScreensLabel, oneAtATimeLabel, aboveLabel, andLabel, belowLabel, withLabel})
        l->setAlignment(Qt::AlignCenter);
    for (QLineEdit* box : {firstLimitBox, secondLimitBox, replacementBox}) {
        box->setAlignment(Qt::AlignCenter);
        box->setEnabled(false);
        box->installEventFilter(this);
    }
    FinishedButton->setEnabled(false);
    ApplyButton->setEnabled(false);
}

void ScreeningDialog::connectEvents()
{
    for (int i = 0; i < 4; ++i)
        connect(ruleOptions[size_t(i)], &QRadioButton::toggled, this, [this, i](bool on) {
            // Switching from one button to another toggles both; the one going off is ignored, as
            // is each button deselectAll clears.
            if (on)
                onRuleChosen(i);
        });
    connect(firstLimitBox, &QLineEdit::textChanged, this, &ScreeningDialog::onFirstLimitEdited);
    connect(secondLimitBox, &QLineEdit::textChanged, this, &ScreeningDialog::onSecondLimitEdited);
    connect(replacementBox, &QLineEdit::textChanged, this, &ScreeningDialog::onReplacementEdited);
    connect(ApplyButton, &QPushButton::clicked, this, &ScreeningDialog::onApplyClicked);
    connect(CancelButton, &QPushButton::clicked, this, &ScreeningDialog::onCancelClicked);
    connect(FinishedButton, &QPushButton::clicked, this, &ScreeningDialog::onFinishedClicked);
}

void ScreeningDialog::onLoad()
{
    const ProportionalLayout::Design design = shell_.windowDesign(kDatascreenDesignWidth, kDatascreenLoadHeight, false);
    // The screening dialog is drawn in Arial, bold, whatever the interface
    // font; the interface font comes back when it closes.
    SavedFontName = shell_.layout.UIFontName;
    shell_.layout.UIFontName = QStringLiteral("Arial");
    layout_.load(design, kDatascreenPlaces);
    for (QWidget* control : findChildren<QWidget*>()) {
        QFont f = control->font();
        f.setBold(true);
        control->setFont(f);
    }
    manyScreensLabel->setText(QStringLiteral("You may apply as many screens as you like."));
    oneAtATimeLabel->setText(QStringLiteral("Apply the screens one at a time."));
    aboveLabel->setText(QStringLiteral(">"));
    belowLabel->setText(QStringLiteral("<"));
    for (QLineEdit* box : {firstLimitBox, replacementBox, secondLimitBox})
        box->clear();
    for (QWidget* hidden : std::initializer_list<QWidget*>{andLabel, aboveLabel, belowLabel, secondLimitBox})
        hidden->hide();
}

void ScreeningDialog::onResized()
{
    if (layout_.resizeSuppressed())
        return;
    layout_.resize(QStringLiteral("Arial"));
}

void ScreeningDialog::onUnload()
{
    // Finished and Revert call this before the destructor does. Without the flag the second call
    // would write SavedFontName again, over a font name set in between.
    if (unloaded_)
        return;
    unloaded_ = true;
    shell_.layout.UIFontName = SavedFontName;
}

void ScreeningDialog::deselectAll()
{
    for (QRadioButton* option : ruleOptions) {
        // Qt refuses to uncheck the checked button of an auto-exclusive group, so exclusivity is
        // lifted for the moment of the change. ScreenRule keeps the last index.
        option->setAutoExclusive(false);
        option->setChecked(false);
        option->setAutoExclusive(true);
    }
}

void ScreeningDialog::onRuleChosen(int index)
{
    // Set first: clearing a filled box below runs its edit handler, and that reaches updateApply,
    // which reads ScreenRule.
    ScreenRule = index;
    const bool between = index == int(ScreenCondition::Between);
    for (QWidget* w : std::initializer_list<QWidget*>{andLabel, aboveLabel, belowLabel, secondLimitBox})
        w->setVisible(between);
    withLabel->show();
    replacementBox->show();
    firstLimitBox->clear();
    replacementBox->clear();
    // Closed again until the limit, or for Between the upper one, has been read as a number. The
    // first box is enabled before setFocus, which does nothing on a disabled widget.
    replacementBox->setEnabled(false);
    firstLimitBox->setEnabled(true);
    firstLimitBox->setFocus();
    // clear() signals nothing on a box that was already empty, so the button is brought up to date
    // here as well.
    updateApply();
}

// Apply is offered once every box the rule uses holds a number.
void ScreeningDialog::updateApply()
{
    const bool between = ScreenRule == int(ScreenCondition::Between);
    ApplyButton->setEnabled(replacementValid_ && firstValid_ && (!between || secondValid_));
}

// The decimal separator the boxes are read with: the current one, or a
// point whatever the locale when the program reads its boxes that way.
QChar ScreeningDialog::boxSeparator() const
{
    return options_.boxesReadAtEveryChange ? QLatin1Char('.') : decimalSeparator();
}

bool ScreeningDialog::refuseNonNumber(QLineEdit* box)
{
    const QString text = box->text();
    const QString separator = QRegularExpression::escape(QString(boxSeparator()));
    // Lets through unfinished texts met while typing, such as an empty box, "-" or "-.", which are
    // no numbers yet. Texts outside the pattern, such as a pasted "1E5", pass when ReadNumber
    // takes them. The separator is escaped because a bare "." matches any character, so that "9x"
    // would pass.
    const QRegularExpression numberStart(QStringLiteral("^[+-]?[0-9]*(%1[0-9]*)?$").arg(separator));
    double value = 0;
    if (numberStart.match(text).hasMatch() || ReadNumber(text, boxSeparator(), value))
        return false;
    prompter().MsgBox(QStringLiteral("Only numeric characters are permitted here"), OKOnly | Critical,
                      QStringLiteral("Error!"));
    // Emptying the box emits textChanged, so the box's handler runs again inside this call; on the
    // empty text it sets the validity flag to false and updates Apply. The outer handler therefore
    // only has to return when this gives true.
    box->clear();
    return true;
}

void ScreeningDialog::onFirstLimitEdited()
{
    if (refuseNonNumber(firstLimitBox))
        return;
    if (firstLimitBox->text().isEmpty()) {
        firstValid_ = false;
        return updateApply();
    }
    // On failure ReadNumber leaves FirstLimit at its earlier value, so the number may be used only
    // while firstValid_ is true.
    firstValid_ = ReadNumber(firstLimitBox->text(), boxSeparator(), FirstLimit);
    if (firstValid_) {
        // For Between the order is lower limit, upper limit, replacement. A box once opened stays
        // enabled when the text before it stops being a number; updateApply relies on the flags
        // alone.
        QLineEdit* next = ScreenRule == int(ScreenCondition::Between) ? secondLimitBox : replacementBox;
        next->setEnabled(true);
    }
    updateApply();
}

void ScreeningDialog::onSecondLimitEdited()
{
    if (refuseNonNumber(secondLimitBox))
        return;
    if (secondLimitBox->text().isEmpty()) {
        secondValid_ = false;
        return updateApply();
    }
    secondValid_ = ReadNumber(secondLimitBox->text(), boxSeparator(), SecondLimit);
    if (secondValid_)
        replacementBox->setEnabled(true);
    updateApply();
}

void ScreeningDialog::onReplacementEdited()
{
    if (refuseNonNumber(replacementBox))
        return;
    if (replacementBox->text().isEmpty()) {
        replacementValid_ = false;
        return updateApply();
    }
    replacementValid_ = ReadNumber(replacementBox->text(), boxSeparator(), ReplacementValue);
    updateApply();
}

void ScreeningDialog::onFirstLimitKeyPressed(int keyAscii)
{
    if (keyAscii != kDatascreenEnter || firstLimitBox->text().isEmpty())
        return;
    QLineEdit* next = ScreenRule == int(ScreenCondition::Between) ? secondLimitBox : replacementBox;
    if (next->isVisible())
        next->setFocus();
}

void ScreeningDialog::onSecondLimitKeyPressed(int keyAscii)
{
    if (keyAscii == kDatascreenEnter && !secondLimitBox->text().isEmpty() && replacementBox->isVisible())
        replacementBox->setFocus();
}

void ScreeningDialog::onReplacementKeyPressed(int keyAscii)
{
    // Looked at on each key that carries a character, not only Enter, and only while both limits
    // are numbers. With 10 on the left and 5 on the right no score could satisfy 10 < x < 5. Equal
    // limits raise no message.
    if (ScreenRule == int(ScreenCondition::Between) && firstValid_ && secondValid_
        && SecondLimit < FirstLimit) {
        prompter().MsgBox(QStringLiteral("Please enter the lower limit in the left (>) box and "
                                         "the upper limit in the right (<) box."),
                          OKOnly | Critical, QStringLiteral("Limits Reversed!"));
        return;
    }
    if (keyAscii == kDatascreenEnter && !replacementBox->text().isEmpty() && ApplyButton->isVisible())
        ApplyButton->setFocus();
}

void ScreeningDialog::onApplyClicked()
{
    busyPointer().showBusy();
    DisableFormWindow(this);
    shell_.flags.DataChanged = true;
    // Screens build on one another because each starts from the scores in force: once 999 has been
    // replaced by 0, a later rule meets those scores as 0.
    std::vector<double> values = scores_.scoresInForce();
    const Screen screen{ScreenCondition(ScreenRule), FirstLimit, SecondLimit, ReplacementValue};
    ApplyScreen(screen, values);
    scores_.useAdjustedScores(values);

    // Each clear() that empties a filled box runs its handler, which sets that box's flag to
    // false, so the next screen starts with nothing valid.
    for (QLineEdit* box : {firstLimitBox, replacementBox, secondLimitBox})
        box->clear();
    withLabel->hide();
    deselectAll();
    for (QWidget* hidden : std::initializer_list<QWidget*>{replacementBox, secondLimitBox, andLabel, aboveLabel, belowLabel})
        hidden->hide();
    ApplyButton->setEnabled(false);
    FinishedButton->setEnabled(true);
    busyPointer().showDefault();
    EnableFormWindow(this);
}

void ScreeningDialog::onCancelClicked()
{
    // Puts the interface font name back before the window behind the dialog shows again.
    onUnload();
    scores_.returnFrom(this, true, true);
}

void ScreeningDialog::onFinishedClicked()
{
    onUnload();
    scores_.returnFrom(this, false, true);
}

bool ScreeningDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        // Both Enter keys become 13. A key without text, such as an arrow or Shift, gives 0 and
        // reaches no handler. The filter runs before the box takes the key, so the handlers see
        // the text as it was.
        const int ascii = enter ? kDatascreenEnter : key->text().isEmpty() ? 0 : key->text().at(0).unicode();
        if (ascii != 0) {
            if (watched == firstLimitBox)
                onFirstLimitKeyPressed(ascii);
            else if (watched == secondLimitBox)
                onSecondLimitKeyPressed(ascii);
            else if (watched == replacementBox)
                onReplacementKeyPressed(ascii);
        }
    }
    return ProgramWindow::eventFilter(watched, event);
}

void ScreeningDialog::resizeEvent(QResizeEvent* event)
{
    ProgramWindow::resizeEvent(event);
    onResized();
}
