/*
 * Walks the user through a design's factors and levels one label at a time and writes each answer
 * straight into the design. CurrentFactor and CurrentLevel mark the label being asked for; OK
 * stores it and moves them on, while Use Cell Indices fills a whole factor at once. After the last
 * factor both end in doneState, which leaves Finished, Start Over and Cancel to choose from.
 * Finished looks for equal labels and either sends one factor back, noted in ReenteredFactor, or
 * leaves. PrepareLevelLabels must have sized the lists first, since labels are stored by index,
 * with factors and levels counted from 1.
 */
#include "common/shell/levellabelsdialog.h"

#include "common/shell/formevents.h"
#include "common/shell/shell.h"
#include "common/problem/problem.h"
#include "platform/basic.h"
#include "platform/prompter.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

namespace {

using namespace MsgBoxStyle;

// Designed positions in twips.
constexpr ControlPlace kLabelerPlaces[] = {
    // name              left   top  width  height
    {"noteLabel",            120,   75,  6735,   315},
    {"questionLabel",            600,  450,  6255,   495},
    {"labelBox",             600, 1125,   855,   495},
    {"OKButton",         1680, 1200,   855,   375},
    {"cellIndicesButton",       2880, 1200,  3855,   390},
    {"CancelButton",      240, 2025,  1815,   375},
    {"FinishedButton",   2400, 2025,  1935,   375},
    {"RestartButton",    4680, 2025,  2055,   390},
};

constexpr double kLabelerDesignWidth = 7035;
constexpr double kLabelerLoadHeight = 3084;

}  // namespace

// Levels count from 1, hence the extra entry: with DesignMaxLevels 4 a list has entries 0 to 4,
// and the dialog leaves entry 0 empty. Slots past NumFactors get an empty list, so no labels
// remain there from a design with more factors.
void PrepareLevelLabels(Design& design)
{
    for (int f = 0; f < kFactorSlots; ++f)
        design.LevelLabels[size_t(f)] =
            f <= design.NumFactors ? QStringList(design.DesignMaxLevels + 1) : QStringList();
}

// The controls must exist before connectEvents wires them and before onLoad, which places them by
// object name and writes the first question.
LevelLabelsDialog::LevelLabelsDialog(Shell& shell, Design& design, const LevelLabelsOptions& options)
    : ProgramWindow(shell),
      shell_(shell),
      design_(design),
      options_(options),
      layout_(shell.layout, this, MakeInnerArea(this))
{
    setObjectName(QStringLiteral("LevelLabelsDialog"));
    setWindowTitle(QStringLiteral("Labels for Levels"));
    createControls();
    // The close box counts as Cancel, so closing the window also switches level labels off.
    watchFormEvents(CloseBox::ClosesAndRunsCancel, [this] { onCancelClicked(); });
    labelBox->installEventFilter(this);
    connectEvents();
    markLoaded();
    onLoad();
}

void LevelLabelsDialog::createControls()
{
    QWidget* area = centralWidget();
    noteLabel = Named(new QLabel(QStringLiteral("Note:  A level label may consist of one or two "
                                             "characters."),
                              this),
                   "noteLabel");
    noteLabel->setAlignment(Qt::AlignCenter);
    QPalette blue = noteLabel->palette();
    blue.setColor(QPalette::WindowText, QColor(0, 0, 128));
    noteLabel->setPalette(blue);
    questionLabel = Named(new QLabel(area), "questionLabel");
    questionLabel->setWordWrap(true);
    labelBox = Named(new QLineEdit(area), "labelBox");
    OKButton = Named(new QPushButton(QStringLiteral("OK"), area), "OKButton");
    cellIndicesButton = Named(new QPushButton(QStringLiteral("Use Cell &Indices For This Factor"), area),
                       "cellIndicesButton");
    CancelButton = Named(new QPushButton(QStringLiteral("&Cancel"), area), "CancelButton");
    FinishedButton = Named(new QPushButton(QStringLiteral("&Finished"), area), "FinishedButton");
    RestartButton = Named(new QPushButton(QStringLiteral("&Start Over"), area), "RestartButton");
    // Outside a QDialog a push button is not auto-default by itself, and Enter on a focused button
    // would then do nothing.
    for (QPushButton* b : {OKButton, cellIndicesButton, CancelButton, FinishedButton, RestartButton})
        b->setAutoDefault(true);
    FinishedButton->setEnabled(false);
}

void LevelLabelsDialog::connectEvents()
{
    connect(labelBox, &QLineEdit::textChanged, this, &LevelLabelsDialog::onLabelEdited);
    connect(OKButton, &QPushButton::clicked, this, &LevelLabelsDialog::onOkClicked);
    connect(cellIndicesButton, &QPushButton::clicked, this, &LevelLabelsDialog::onCellIndicesClicked);
    connect(CancelButton, &QPushButton::clicked, this, &LevelLabelsDialog::onCancelClicked);
    connect(FinishedButton, &QPushButton::clicked, this, &LevelLabelsDialog::onFinishedClicked);
    connect(RestartButton, &QPushButton::clicked, this, &LevelLabelsDialog::onRestartClicked);
}

// Str puts a blank before a positive number, so two blanks show: "For Factor  1, A, what is the
// label for level  1?". This wording opens the dialog and a correction; requestPrompt serves the
// other requests.
QString LevelLabelsDialog::questionPrompt(int factor, int level) const
{
    return QStringLiteral("For Factor ") + Str(factor) + QStringLiteral(", ")
           + design_.FactorNames[size_t(factor)] + QStringLiteral(", ")
           + QStringLiteral("what is the label for level ") + Str(level) + QStringLiteral("?");
}

// "Please enter a label for Factor 1, A, Level  2" (with Str's blanks).
QString LevelLabelsDialog::requestPrompt(int factor, int level) const
{
    return QStringLiteral("Please enter a label for Factor") + Str(factor) + QStringLiteral(", ")
           + design_.FactorNames[size_t(factor)] + QStringLiteral(",") + QStringLiteral(" Level ")
           + Str(level);
}

// Tested against kNoFactor first, so that the value for "none" cannot match a factor number.
bool LevelLabelsDialog::skipped(int factor) const
{
    return options_.skippedFactor != kNoFactor && factor == options_.skippedFactor;
}

// The first factor to be labelled.
int LevelLabelsDialog::firstFactor() const
{
    return skipped(1) ? 2 : 1;
}

void LevelLabelsDialog::onLoad()
{
    const ProportionalLayout::Design design = shell_.windowDesign(kLabelerDesignWidth, kLabelerLoadHeight, false);
    layout_.load(design, kLabelerPlaces);
    CurrentFactor = firstFactor();
    CurrentLevel = 1;
    questionLabel->setText(questionPrompt(CurrentFactor, 1));
}

void LevelLabelsDialog::onResized()
{
    // Size changes made while the load is still placing the controls arrive here too and must not
    // lay them out.
    if (layout_.resizeSuppressed())
        return;
    layout_.resize(QStringLiteral("Arial"));
}

// Runs on textChanged, so on the program's own changes to the box as well as on typing. Each
// correction below therefore calls this method once more, and the corrected text must pass both
// tests or the messages would repeat. Length is tested first: "a,b" has three characters and is
// cleared, while "a," is cut to "a".
void LevelLabelsDialog::onLabelEdited()
{
    const QString text = labelBox->text();
    if (text.size() > 2) {
        prompter().MsgBox(QStringLiteral("The length of a label is limited to two characters."),
                          OKOnly | Critical, QStringLiteral("Label Error!"));
        labelBox->clear();
        labelBox->setFocus();
    } else if (text.contains(u',')) {
        // The recent-files list keeps the labels separated by commas.
        prompter().MsgBox(QStringLiteral("A level label cannot contain a comma."),
                          OKOnly | Critical, QStringLiteral("Label Error!"));
        labelBox->setText(QString(text).remove(u','));
        labelBox->setFocus();
    }
}

void LevelLabelsDialog::onLabelBoxClicked()
{
    // This also removes the old label that a correction puts in the box, so a click starts it
    // afresh.
    labelBox->clear();
}

void LevelLabelsDialog::onOkClicked()
{
    if (labelBox->text().isEmpty()) {
        prompter().MsgBox(requestPrompt(CurrentFactor, CurrentLevel) + QStringLiteral("."),
                          OKOnly | Critical, QStringLiteral("Value Missing!"));
        labelBox->setFocus();
        return;
    }
    // Stored as typed, without trimming: a single blank is not empty and counts as a label.
    design_.LevelLabels[size_t(CurrentFactor)][CurrentLevel] = labelBox->text();
    ++CurrentLevel;
    // CurrentLevel has already moved on: with 3 levels, storing level 3 makes it 4, and the factor
    // is complete.
    if (CurrentLevel <= design_.FactorLevels[size_t(CurrentFactor)])
        return askAgain();
    // Kept because CurrentFactor moves on before the correction test below. When factor 2 of 3 was
    // sent back, CurrentFactor is 3 by then, but completed is still 2 and matches ReenteredFactor.
    const int completed = CurrentFactor;
    if (completed == design_.NumFactors)
        return doneState();
    ++CurrentFactor;
    // With 3 factors and factor 2 skipped, completing factor 1 goes on to 3. With factor 3
    // skipped, completing factor 2 ends the questions.
    if (skipped(CurrentFactor)) {
        if (CurrentFactor == design_.NumFactors) {
            ReenteredFactor = 0;
            return doneState();
        }
        ++CurrentFactor;
    }
    // A corrected factor is asked again alone.
    if (ReenteredFactor == completed) {
        ReenteredFactor = 0;
        return doneState();
    }
    CurrentLevel = 1;
    askAgain();
}

// The request for the current level, with an empty box.
void LevelLabelsDialog::askAgain()
{
    questionLabel->setText(requestPrompt(CurrentFactor, CurrentLevel) + QStringLiteral("."));
    labelBox->clear();
    labelBox->setFocus();
}

// Finished must be enabled before it is given the focus, as a disabled widget does not take it.
// The entry controls stay off until Start Over or a correction turns them on, so OK cannot store
// past the last level.
void LevelLabelsDialog::doneState()
{
    questionLabel->clear();
    FinishedButton->setEnabled(true);
    FinishedButton->setFocus();
    OKButton->setEnabled(false);
    cellIndicesButton->setEnabled(false);
    labelBox->setEnabled(false);
}

void LevelLabelsDialog::onCellIndicesClicked()
{
    // Replaces labels already typed for this factor, whichever level is being asked.
    // ReenteredFactor needs no test here, because this button stays disabled during a correction.
    QStringList& labels = design_.LevelLabels[size_t(CurrentFactor)];
    for (int level = 1; level <= design_.FactorLevels[size_t(CurrentFactor)]; ++level)
        labels[level] = QString::number(level);
    if (CurrentFactor >= design_.NumFactors)
        return doneState();
    ++CurrentFactor;
    if (skipped(CurrentFactor)) {
        if (CurrentFactor >= design_.NumFactors)
            return doneState();
        ++CurrentFactor;
    }
    questionLabel->setText(requestPrompt(CurrentFactor, 1));
    CurrentLevel = 1;
    labelBox->setFocus();
}

// Compares each pair of levels once within a factor, never across factors, and stops at the first
// match: labels A, B, A, C match at j = 1, k = 3. Case counts, so "a" and "A" differ. The user
// then relabels that whole factor from level 1, and the next Finished checks all factors again
// from the first.
void LevelLabelsDialog::onFinishedClicked()
{
    ReenteredFactor = 0;
    const QString lead = options_.blankBeforeRepeatedFactor
                             ? QStringLiteral("Two or more of the levels for Factor ")
                             : QStringLiteral("Two or more of the levels for Factor");
    for (int f = 1; f <= design_.NumFactors; ++f) {
        if (skipped(f))
            continue;
        const QStringList& labels = design_.LevelLabels[size_t(f)];
        const int levels = design_.FactorLevels[size_t(f)];
        for (int j = 1; j < levels; ++j) {
            for (int k = j + 1; k <= levels; ++k) {
                if (labels[k] != labels[j])
                    continue;
                prompter().MsgBox(lead + Str(f)
                                      + QStringLiteral(", ") + design_.FactorNames[size_t(f)]
                                      + QStringLiteral(", have the same label.")
                                      + QStringLiteral("  Please correct."),
                                  OKOnly | Exclamation, QStringLiteral("Error"));
                CurrentLevel = 1;
                questionLabel->setText(questionPrompt(f, 1));
                // Enabled before setFocus, which has no effect on a disabled box. The factor's old
                // first label is offered for editing; later levels start with an empty box.
                labelBox->setEnabled(true);
                labelBox->setText(labels[1]);
                CurrentFactor = f;
                ReenteredFactor = f;
                labelBox->setFocus();
                OKButton->setEnabled(true);
                FinishedButton->setEnabled(false);
                return;
            }
        }
    }
    leave();
}

void LevelLabelsDialog::onCancelClicked()
{
    // Labels already stored stay in the design; this flag alone records that they are not wanted.
    design_.UseLevelLabels = false;
    leave();
}

// Stored labels are not erased but overwritten as the user answers again. Finished is disabled
// until the questions have been gone through once more.
void LevelLabelsDialog::onRestartClicked()
{
    CurrentFactor = firstFactor();
    ReenteredFactor = 0;
    CurrentLevel = 1;
    questionLabel->setText(requestPrompt(CurrentFactor, 1) + QStringLiteral("."));
    labelBox->setEnabled(true);
    labelBox->clear();
    labelBox->setFocus();
    OKButton->setEnabled(true);
    cellIndicesButton->setEnabled(true);
    FinishedButton->setEnabled(false);
}

// Unloads the dialog and hands back to the window that opened it.
void LevelLabelsDialog::leave()
{
    // Unloaded before the signal, so that whoever handles returned() finds the dialog already gone
    // from the screen.
    shell_.windows.unload(this);
    emit returned();
}

bool LevelLabelsDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        // Enter in the box acts as OK, and returning true keeps the key from the box itself. While
        // OK is disabled the key takes its usual course.
        if (enter && watched == labelBox && OKButton->isEnabled()) {
            OKButton->click();  // the default button
            return true;
        }
    } else if (event->type() == QEvent::MouseButtonRelease && watched == labelBox
               && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        // The event is not consumed, so the box still handles the release itself.
        onLabelBoxClicked();
    }
    return ProgramWindow::eventFilter(watched, event);
}

void LevelLabelsDialog::resizeEvent(QResizeEvent* event)
{
    ProgramWindow::resizeEvent(event);
    onResized();
}
