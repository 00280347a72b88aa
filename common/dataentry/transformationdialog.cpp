/*
 * Applies one transformation at a time to the scores of a ScoreVector. Choosing an option checks
 * what can be checked without a constant; the options that take one wait for onConstantEdited to
 * read it, and a power is checked only when Apply is pressed. Apply works on a copy of the scores
 * in force, hands the result back and resets the form through applyTail, so the next
 * transformation builds on this one. ChosenTransformation ties these steps together, holding an
 * option index or one of the marks kNoChoice and kRefused. Finished keeps the result, Revert the
 * accepted scores.
 */
#include "common/dataentry/transformationdialog.h"

#include "common/dataentry/scorevector.h"
#include "common/dataentry/scoretext.h"
#include "common/dataentry/transformations.h"
#include "common/shell/formevents.h"
#include "common/shell/shell.h"
#include "platform/basic.h"
#include "platform/busypointer.h"
#include "platform/helpwindow.h"
#include "platform/prompter.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>

namespace {

using namespace MsgBoxStyle;

// Designed positions in twips; the options, constantLabel and constantBox lie in the
// frame and are placed within it. The right-hand options share one left
// edge, so that their circles and captions stand in a column.
constexpr ControlPlace kTransformerPlaces[] = {
    // name              left   top  width  height
    {"manyTransformationsLabel",            600,  120,  6852,   372},
    {"oneAtATimeLabel",            480,  600,  7092,   372},
    {"optionsFrame",          330, 1080,  7452,  1572},
    {"transformationOptions3",          120,  372,  3012,   372},
    {"transformationOptions4",          120,  756,  3012,   372},
    {"transformationOptions5",          120, 1080,  3012,   372},
    {"constantLabel",           3240,  480,  1932,   252},
    {"constantBox",            3860,  840,   735,   360},
    {"transformationOptions0",         5160,  372,  2172,   372},
    {"transformationOptions1",         5160,  756,  2172,   372},
    {"transformationOptions2",         5160, 1080,  2172,   372},
    {"FinishedButton",     30, 2880,  1332,   495},
    {"ApplyButton",      1425, 2880,  3870,   495},
    {"CancelButton",     5330, 2880,  2736,   495},
};

constexpr double kTransformerDesignWidth = 8100;
constexpr double kTransformerLoadHeight = 4124;

// The position of a caption is the index of its button and is cast to Transformation, so the order
// must follow that enum. The test for 5 in onApplyClicked and the loop over 0 to 2 in applyTail
// rest on the same order.
const char* const kTransformationCaptions[] = {"Logarithm", "Rank-Order", "Arcsin",
                                 "Add a constant (+ or -)", "Multiply by a constant",
                                 "Raise to a power"};

// Help topics of the options (the constant box shares those of 3 to 5).
constexpr int kOptionTopics[] = {150, 160, 170, 180, 190, 200};

}  // namespace

TransformationDialog::TransformationDialog(Shell& shell, ScoreVector& scores, const DataEntryOptions& options)
    : ProgramWindow(shell),
      shell_(shell),
      scores_(scores),
      options_(options),
      layout_(shell.layout, this, MakeInnerArea(this))
{
    setObjectName(QStringLiteral("TransformationDialog"));
    setWindowTitle(QStringLiteral("Data Transformation"));
    // Unless the program asks for the usual close box, the window has a
    // title bar alone: no close, minimize or maximize buttons. A close from
    // the system reverts either way.
    if (!options_.transformerCloseBox)
        setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    else
        setWindowFlags(Qt::Window);
    QFont font = this->font();
    font.setBold(true);
    setFont(font);
    createControls();
    watchFormEvents(CloseBox::ClosesAndRunsCancel, [this] { onCancelClicked(); });
    connectEvents();
    markLoaded();
    onLoad();
}

void TransformationDialog::createControls()
{
    QWidget* area = centralWidget();
    manyTransformationsLabel = Named(new QLabel(area), "manyTransformationsLabel");
    oneAtATimeLabel = Named(new QLabel(area), "oneAtATimeLabel");
    for (QLabel* l : {manyTransformationsLabel, oneAtATimeLabel})
        l->setAlignment(Qt::AlignCenter);
    optionsFrame = Named(new QGroupBox(QStringLiteral("Transformation Options:"), area), "optionsFrame");
    for (int i = 0; i < 6; ++i) {
        const QByteArray name = "transformationOptions" + QByteArray::number(i);
        transformationOptions[size_t(i)] = new QRadioButton(QLatin1String(kTransformationCaptions[i]), optionsFrame);
        transformationOptions[size_t(i)]->setObjectName(QLatin1String(name));
        transformationOptions[size_t(i)]->installEventFilter(this);
    }
    constantLabel = Named(new QLabel(QStringLiteral("Enter constant:"), optionsFrame), "constantLabel");
    constantBox = Named(new QLineEdit(optionsFrame), "constantBox");
    constantLabel->hide();
    constantBox->hide();
    FinishedButton = Named(new QPushButton(QStringLiteral("&Finished"), area), "FinishedButton");
    ApplyButton = Named(new QPushButton(QStringLiteral("&Apply Current Transformation"), area),
                        "ApplyButton");
    CancelButton = Named(new QPushButton(QStringLiteral("&Revert to OK'd Data"), area),
                         "CancelButton");
    FinishedButton->setEnabled(false);
    ApplyButton->setEnabled(false);
    for (QPushButton* b : {ApplyButton, CancelButton})
        b->installEventFilter(this);
}

void TransformationDialog::connectEvents()
{
    for (int i = 0; i < 6; ++i)
        connect(transformationOptions[size_t(i)], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                onTransformationChosen(i);
        });
    connect(constantBox, &QLineEdit::textChanged, this, &TransformationDialog::onConstantEdited);
    connect(ApplyButton, &QPushButton::clicked, this, &TransformationDialog::onApplyClicked);
    connect(CancelButton, &QPushButton::clicked, this, &TransformationDialog::onCancelClicked);
    connect(FinishedButton, &QPushButton::clicked, this, &TransformationDialog::onFinishedClicked);
}

void TransformationDialog::onLoad()
{
    const ProportionalLayout::Design design = shell_.windowDesign(kTransformerDesignWidth, kTransformerLoadHeight, false);
    layout_.load(design, kTransformerPlaces);
    manyTransformationsLabel->setText(QStringLiteral("You may apply as many transformations as you like."));
    oneAtATimeLabel->setText(QStringLiteral("Apply the transformations one at a time."));
}

void TransformationDialog::onResized()
{
    if (layout_.resizeSuppressed())
        return;
    layout_.resize(QStringLiteral("Arial"));
}

void TransformationDialog::deselectAll()
{
    for (QRadioButton* option : transformationOptions) {
        // Qt does not uncheck the checked button of an auto-exclusive group, so exclusivity is off
        // just long enough to clear it and back on before the user clicks again.
        // ChosenTransformation is not touched.
        option->setAutoExclusive(false);
        option->setChecked(false);
        option->setAutoExclusive(true);
    }
}

void TransformationDialog::onTransformationChosen(int index)
{
    // Finished is off while a choice is pending; applyTail and refuse enable it again.
    FinishedButton->setEnabled(false);
    if (ChosenTransformation == kRefused) {
        deselectAll();
        ChosenTransformation = kNoChoice;
        return;
    }
    ChosenTransformation = index;
    const auto kind = Transformation(index);
    switch (kind) {
    case Transformation::Logarithm:
    case Transformation::Arcsin: {
        constantLabel->hide();
        constantBox->hide();
        // The scores in force are checked afresh at each choice, since an earlier Apply may have
        // changed them: scores that include a 0 are refused a logarithm, but after adding 1 that 0
        // no longer stands in the way. The constant is 0 because neither of these two options
        // takes one.
        const auto refusal = CheckTransformation(kind, scores_.scoresInForce(), 0);
        if (refusal == TransformationRefusal::NotPositive)
            return refuse(index, QStringLiteral("all scores must be >0"), 150);
        if (refusal == TransformationRefusal::OutsideZeroToOne)
            return refuse(index, QStringLiteral("all scores must be >=0 and <=1 "), 170);
        ApplyButton->setEnabled(true);
        break;
    }
    case Transformation::RankOrder:
        constantLabel->hide();
        constantBox->hide();
        ApplyButton->setEnabled(true);
        break;
    default:
        constantLabel->setText(kind == Transformation::RaiseToPower ? QStringLiteral("Enter exponent:")
                                                             : QStringLiteral("Enter constant:"));
        constantLabel->show();
        constantBox->show();
        constantBox->setFocus();
        ApplyButton->setEnabled(false);
        break;
    }
}

// A transformation the scores do not allow: the user may read about it, and
// the option cannot be chosen again until the next Apply. Nothing can be
// applied until another option is chosen: a constant typed for an earlier
// choice goes with it.
void TransformationDialog::refuse(int index, const QString& condition, int helpTopic)
{
    // No is the default button, so Enter alone skips the help.
    const int answer = prompter().MsgBox(
        QStringLiteral("The transformation cannot be carried out for these data (") + condition
            + QStringLiteral(").  Do you want additional information from the help system?"),
        YesNo | DefaultButton2 | Critical, QStringLiteral("Transformation Halted!"));
    if (answer == MsgBoxAnswer::Yes)
        WinHelp(this, shell_.system.HelpFilePath, HelpCommand::HELP_CONTEXT, QString(),
                helpTopic);
    transformationOptions[size_t(index)]->setEnabled(false);
    ChosenTransformation = kRefused;
    // onTransformationChosen turned Finished off; with the choice withdrawn nothing is pending,
    // and the scores in force can be kept.
    FinishedButton->setEnabled(true);
    deselectAll();
    constantLabel->hide();
    constantBox->clear();
    constantBox->hide();
    // Clearing the box does not do this: ChosenTransformation is kRefused by then, so
    // onConstantEdited returns before it reaches the button, which an earlier choice may have left
    // enabled.
    ApplyButton->setEnabled(false);
}

// The constant is read when the text ends in a digit, other texts leaving
// the last one in force; or, with the program's option, at every change,
// with a point as the separator, so that a text that is no number (empty,
// a lone sign, a letter after the digits) leaves nothing to apply.
void TransformationDialog::onConstantEdited()
{
    const QString text = constantBox->text();
    const bool everyChange = options_.boxesReadAtEveryChange;
    // Without the program's option, typing 2.5 with a point as separator reads 2 at the first key,
    // keeps 2 at "2." because the text ends in no digit, and reads 2.5 at the last. A lone "-" is
    // passed over the same way, leaving Apply as it was.
    if (!everyChange && (text.isEmpty() || !text.back().isDigit()))
        return;
    // The box also changes through clear() in refuse, when no option with a constant is chosen;
    // such a change must not touch EnteredConstant or Apply.
    const auto kind = Transformation(ChosenTransformation);
    if (kind != Transformation::AddConstant && kind != Transformation::MultiplyByConstant
        && kind != Transformation::RaiseToPower)
        return;
    double value = 0;
    const QChar separator = everyChange ? QLatin1Char('.') : decimalSeparator();
    if (ReadNumber(text, separator, value)) {
        EnteredConstant = value;
        ApplyButton->setEnabled(true);
    } else {
        ApplyButton->setEnabled(false);  // no number
    }
}

// The checks of a power made when Apply is pressed; false when the scores
// stay as they are.
bool TransformationDialog::checkPower()
{
    const double c = EnteredConstant;
    if (c == 0
        && prompter().MsgBox(QStringLiteral("Raising to the zero power will transform all scores "
                                            "to 1.  Do you really want to do that?"),
                             YesNo | Exclamation, QStringLiteral("Wait"))
               == MsgBoxAnswer::No)
        return false;
    const QString start =
        QStringLiteral("The transformation cannot be carried out for these data (");
    // The exponent is known only now, which is why these checks are not made when the option is
    // chosen, as those for Logarithm and Arcsin are. With a 0 among the scores an exponent of -1
    // would mean 1/0, and with a negative score an exponent of 0.5 would mean the root of a
    // negative number.
    switch (CheckTransformation(Transformation::RaiseToPower, scores_.scoresInForce(), c)) {
    case TransformationRefusal::NegativeBaseFraction:
        prompter().MsgBox(start + QStringLiteral("all scores must be >0 for an exponent of")
                              + (options_.exponentAsStr ? Str(c) : SingleText(c))
                              + QStringLiteral(")"),
                          OKOnly | Critical, QStringLiteral("Transformation Halted"));
        return false;
    case TransformationRefusal::ZeroToNegativePower:
        prompter().MsgBox(start + QStringLiteral("zero cannot be taken to a negative power)"),
                          OKOnly | Critical, QStringLiteral("Transformation Halted"));
        return false;
    default:
        return true;
    }
}

void TransformationDialog::onApplyClicked()
{
    const int chosen = ChosenTransformation;
    // checkPower is called only for index 5, and before the window is disabled, so its messages
    // come up over a window still in use. A choice outside 0 to 5 or a refused power changes no
    // score, yet still goes on to applyTail, which resets the form.
    if (chosen >= 0 && chosen <= 5 && (chosen != 5 || checkPower())) {
        busyPointer().showBusy();
        DisableFormWindow(this);
        shell_.flags.DataChanged = true;
        // The vector comes by value, so a transformation that fails part of the way leaves the
        // scores in force as they were; they change only through useAdjustedScores.
        std::vector<double> values = scores_.scoresInForce();
        if (!ApplyTransformation(Transformation(chosen), values, EnteredConstant)) {
            prompter().MsgBox(
                QStringLiteral("   The transformation cannot be applied because a resulting value "
                               "is too large for the computer's limited mind to comprehend "
                               "(roughly 1.79 to the 308th power).")
                    + QLatin1Char('\r')
                    + QStringLiteral("   The program will restore the raw data values; you may "
                                     "try another transformation."),
                OKOnly | Critical, QStringLiteral("Program Limitation!"));
            // This path returns without applyTail, so the window is enabled here. onCancelClicked
            // then leaves the dialog with the accepted scores back in force, which drops the
            // transformations applied before this one too.
            EnableFormWindow(this);
            onCancelClicked();
            busyPointer().showDefault();
            return;
        }
        scores_.useAdjustedScores(values);
    }
    applyTail();
}

void TransformationDialog::applyTail()
{
    // For an option with a constant this runs onConstantEdited while ChosenTransformation still
    // names that option. With boxes read at every change the empty text turns Apply off; otherwise
    // it is passed over, and the setEnabled(false) below does it.
    constantBox->clear();
    constantBox->hide();
    constantLabel->hide();
    FinishedButton->setEnabled(true);
    // Logarithm and Arcsin may have been disabled by refuse; the new scores may allow them, and
    // they are checked again when chosen. Options 3 to 5 are not disabled by a refusal.
    for (int i = 0; i <= 2; ++i)
        transformationOptions[size_t(i)]->setEnabled(true);
    deselectAll();
    // ChosenTransformation keeps its index, so this is what keeps the same transformation from
    // being applied a second time without a new choice.
    ApplyButton->setEnabled(false);
    busyPointer().showDefault();
    EnableFormWindow(this);
}

void TransformationDialog::onCancelClicked()
{
    scores_.returnFrom(this, true, true);
}

void TransformationDialog::onFinishedClicked()
{
    scores_.returnFrom(this, false, options_.transformerFinishedSwitches);
}

void TransformationDialog::onControlRightClicked(QWidget* control)
{
    // Topic 0 stands for no help, so a control that matches none of the tests, or an Apply or
    // Revert button whose topic in the options is 0, shows nothing.
    int topic = 0;
    if (control == ApplyButton)
        topic = options_.applyHelpTopic;
    else if (control == CancelButton)
        topic = options_.revertHelpTopic;
    for (int i = 0; i < 6; ++i)
        if (control == transformationOptions[size_t(i)])
            topic = kOptionTopics[i];
    if (topic)
        ShowWhatsThisTopic(control, shell_.system.HelpFilePath, topic);
}

bool TransformationDialog::eventFilter(QObject* watched, QEvent* event)
{
    // The event is not consumed; it goes on to the base class's filter. A watched object that is
    // no widget would give a null control, which matches none of the buttons.
    if (event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent*>(event)->button() == Qt::RightButton)
        onControlRightClicked(qobject_cast<QWidget*>(watched));
    return ProgramWindow::eventFilter(watched, event);
}

void TransformationDialog::resizeEvent(QResizeEvent* event)
{
    ProgramWindow::resizeEvent(event);
    onResized();
}
