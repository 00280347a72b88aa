/*
 * Asks for a label of one or two characters for the levels of the design's factors, one at a time,
 * and writes it straight into the design. CurrentFactor and CurrentLevel say which label the box
 * is for; OK and the cell-indices button move them on until doneState offers Finished. Finished
 * looks for repeated labels and sends the user back to the first factor that has one, remembered
 * in ReenteredFactor. PrepareLevelLabels must have sized the lists beforehand.
 */
#include "common/shell/labeler.h"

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
    {"Label2",            120,   75,  6735,   315},
    {"Label1",            600,  450,  6255,   495},
    {"Text1",             600, 1125,   855,   495},
    {"OKButton",         1680, 1200,   855,   375},
    {"Skipbutton",       2880, 1200,  3855,   390},
    {"CancelButton",      240, 2025,  1815,   375},
    {"FinishedButton",   2400, 2025,  1935,   375},
    {"RestartButton",    4680, 2025,  2055,   390},
};

constexpr double kLabelerDesignWidth = 7035;
constexpr double kLabelerLoadHeight = 3084;

}  // namespace

void PrepareLevelLabels(Design& design)
{
    // The lists are indexed by level from 1, so a maximum of 4 levels gives five entries with
    // entry 0 unused. Rebuilding them drops labels entered before, and slots past NumFactors get
    // an empty list.
    for (int f = 0; f < kFactorSlots; ++f)
        design.LevelLabels[size_t(f)] =
            f <= design.NumFactors ? QStringList(design.DesignMaxLevels + 1) : QStringList();
}

Labeler::Labeler(Shell& shell, Design& design, const LabelerOptions& options)
    : ProgramWindow(shell),
      shell_(shell),
      design_(design),
      options_(options),
      layout_(shell.layout, this, MakeInnerArea(this))
{
    setObjectName(QStringLiteral("Labeler"));
    setWindowTitle(QStringLiteral("Labels for Levels"));
    createControls();
    // Closing the window counts as Cancel and so turns the labels off.
    watchFormEvents(CloseBox::ClosesAndRunsCancel, [this] { CancelButton_Click(); });
    Text1->installEventFilter(this);
    connectEvents();
    markLoaded();
    Form_Load();
}

void Labeler::createControls()
{
    QWidget* area = centralWidget();
    Label2 = Named(new QLabel(QStringLiteral("Note:  A level label may consist of one or two "
                                             "characters."),
                              this),
                   "Label2");
    Label2->setAlignment(Qt::AlignCenter);
    QPalette blue = Label2->palette();
    blue.setColor(QPalette::WindowText, QColor(0, 0, 128));
    Label2->setPalette(blue);
    Label1 = Named(new QLabel(area), "Label1");
    Label1->setWordWrap(true);
    Text1 = Named(new QLineEdit(area), "Text1");
    OKButton = Named(new QPushButton(QStringLiteral("OK"), area), "OKButton");
    Skipbutton = Named(new QPushButton(QStringLiteral("Use Cell &Indices For This Factor"), area),
                       "Skipbutton");
    CancelButton = Named(new QPushButton(QStringLiteral("&Cancel"), area), "CancelButton");
    FinishedButton = Named(new QPushButton(QStringLiteral("&Finished"), area), "FinishedButton");
    RestartButton = Named(new QPushButton(QStringLiteral("&Start Over"), area), "RestartButton");
    // Outside a QDialog Qt does not make buttons auto-default by itself, and Enter would then not
    // press the button that has the focus, such as Finished after doneState.
    for (QPushButton* b : {OKButton, Skipbutton, CancelButton, FinishedButton, RestartButton})
        b->setAutoDefault(true);
    FinishedButton->setEnabled(false);
}

void Labeler::connectEvents()
{
    connect(Text1, &QLineEdit::textChanged, this, &Labeler::Text1_Change);
    connect(OKButton, &QPushButton::clicked, this, &Labeler::OKButton_Click);
    connect(Skipbutton, &QPushButton::clicked, this, &Labeler::Skipbutton_Click);
    connect(CancelButton, &QPushButton::clicked, this, &Labeler::CancelButton_Click);
    connect(FinishedButton, &QPushButton::clicked, this, &Labeler::FinishedButton_Click);
    connect(RestartButton, &QPushButton::clicked, this, &Labeler::RestartButton_Click);
}

QString Labeler::questionPrompt(int factor, int level) const
{
    return QStringLiteral("For Factor ") + Str(factor) + QStringLiteral(", ")
           + design_.FactorNames[size_t(factor)] + QStringLiteral(", ")
           + QStringLiteral("what is the label for level ") + Str(level) + QStringLiteral("?");
}

// "Please enter a label for Factor 1, A, Level  2" (with Str's blanks).
QString Labeler::requestPrompt(int factor, int level) const
{
    return QStringLiteral("Please enter a label for Factor") + Str(factor) + QStringLiteral(", ")
           + design_.FactorNames[size_t(factor)] + QStringLiteral(",") + QStringLiteral(" Level ")
           + Str(level);
}

bool Labeler::skipped(int factor) const
{
    return options_.skippedFactor != kNoFactor && factor == options_.skippedFactor;
}

// The first factor to be labelled.
int Labeler::firstFactor() const
{
    // At most one factor is skipped, so factor 2 needs no test of its own.
    return skipped(1) ? 2 : 1;
}

void Labeler::Form_Load()
{
    const ProportionalLayout::Design design = shell_.windowDesign(kLabelerDesignWidth, kLabelerLoadHeight, false);
    layout_.load(design, kLabelerPlaces);
    CurrentFactor = firstFactor();
    CurrentLevel = 1;
    Label1->setText(questionPrompt(CurrentFactor, 1));
}

void Labeler::Form_Resize()
{
    if (layout_.resizeSuppressed())
        return;
    layout_.resize(QStringLiteral("Arial"));
}

void Labeler::Text1_Change()
{
    const QString text = Text1->text();
    // Clearing or rewriting the box runs this handler again, with text that then passes both
    // tests. The length is tested first: "a,b" is cleared altogether, while "a," becomes "a".
    if (text.size() > 2) {
        prompter().MsgBox(QStringLiteral("The length of a label is limited to two characters."),
                          OKOnly | Critical, QStringLiteral("Label Error!"));
        Text1->clear();
        Text1->setFocus();
    } else if (text.contains(u',')) {
        // The recent-files list keeps the labels separated by commas.
        prompter().MsgBox(QStringLiteral("A level label cannot contain a comma."),
                          OKOnly | Critical, QStringLiteral("Label Error!"));
        Text1->setText(QString(text).remove(u','));
        Text1->setFocus();
    }
}

void Labeler::Text1_Click()
{
    Text1->clear();
}

void Labeler::OKButton_Click()
{
    if (Text1->text().isEmpty()) {
        prompter().MsgBox(requestPrompt(CurrentFactor, CurrentLevel) + QStringLiteral("."),
                          OKOnly | Critical, QStringLiteral("Value Missing!"));
        Text1->setFocus();
        return;
    }
    // With factors of 2 and 3 levels, the second OK moves on to factor 2, level 1, and the fifth
    // reaches doneState. The level indexes the list directly, so the list needs at least one entry
    // more than the factor has levels.
    design_.LevelLabels[size_t(CurrentFactor)][CurrentLevel] = Text1->text();
    ++CurrentLevel;
    if (CurrentLevel <= design_.FactorLevels[size_t(CurrentFactor)])
        return askAgain();
    const int completed = CurrentFactor;
    if (completed == design_.NumFactors)
        return doneState();
    ++CurrentFactor;
    // The skipped factor is stepped over; when it is the last one, nothing is left to ask.
    if (skipped(CurrentFactor)) {
        if (CurrentFactor == design_.NumFactors) {
            ReenteredFactor = 0;
            return doneState();
        }
        ++CurrentFactor;
    }
    // A corrected factor is asked again alone.
    if (ReenteredFactor == completed) {
        // CurrentFactor already stands on the next factor. It is not used from there, since
        // doneState disables OK and the indices button, and Finished or Start Over sets it anew
        // before another label is taken.
        ReenteredFactor = 0;
        return doneState();
    }
    CurrentLevel = 1;
    askAgain();
}

// The request for the current level, with an empty box.
void Labeler::askAgain()
{
    Label1->setText(requestPrompt(CurrentFactor, CurrentLevel) + QStringLiteral("."));
    Text1->clear();
    Text1->setFocus();
}

void Labeler::doneState()
{
    Label1->clear();
    // Enabled before it gets the focus, as Qt ignores setFocus on a disabled widget. The focus
    // also leaves the box before the box is disabled.
    FinishedButton->setEnabled(true);
    FinishedButton->setFocus();
    OKButton->setEnabled(false);
    Skipbutton->setEnabled(false);
    Text1->setEnabled(false);
}

void Labeler::Skipbutton_Click()
{
    QStringList& labels = design_.LevelLabels[size_t(CurrentFactor)];
    // Overwrites labels already typed for this factor: three levels become "1", "2" and "3", which
    // cannot clash when Finished compares them.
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
    Label1->setText(requestPrompt(CurrentFactor, 1));
    CurrentLevel = 1;
    Text1->setFocus();
}

void Labeler::FinishedButton_Click()
{
    ReenteredFactor = 0;
    // Str brings its own blank, so the first wording puts two blanks before the factor number.
    const QString lead = options_.blankBeforeRepeatedFactor
                             ? QStringLiteral("Two or more of the levels for Factor ")
                             : QStringLiteral("Two or more of the levels for Factor");
    for (int f = 1; f <= design_.NumFactors; ++f) {
        if (skipped(f))
            continue;
        const QStringList& labels = design_.LevelLabels[size_t(f)];
        const int levels = design_.FactorLevels[size_t(f)];
        // Compares each pair of levels once: with 3 levels, 1 and 2, 1 and 3, 2 and 3. Case
        // counts, so "a" and "A" are different labels.
        for (int j = 1; j < levels; ++j) {
            for (int k = j + 1; k <= levels; ++k) {
                if (labels[k] != labels[j])
                    continue;
                prompter().MsgBox(lead + Str(f)
                                      + QStringLiteral(", ") + design_.FactorNames[size_t(f)]
                                      + QStringLiteral(", have the same label.")
                                      + QStringLiteral("  Please correct."),
                                  OKOnly | Exclamation, QStringLiteral("Error"));
                // Goes back to level 1 with its present label in the box, so a plain OK keeps that
                // one; the later levels are asked with an empty box. ReenteredFactor makes
                // OKButton_Click return to doneState after this factor instead of going on to the
                // next.
                CurrentLevel = 1;
                Label1->setText(questionPrompt(f, 1));
                Text1->setEnabled(true);
                Text1->setText(labels[1]);
                CurrentFactor = f;
                ReenteredFactor = f;
                Text1->setFocus();
                OKButton->setEnabled(true);
                FinishedButton->setEnabled(false);
                return;
            }
        }
    }
    leave();
}

void Labeler::CancelButton_Click()
{
    // Labels already written stay in the design; the flag is what switches them off. Finished
    // leaves the flag as it found it.
    design_.UseLevelLabels = false;
    leave();
}

void Labeler::RestartButton_Click()
{
    // Labels entered so far stay in the design until they are typed over. ReenteredFactor must be
    // cleared, or OK would stop after that factor.
    CurrentFactor = firstFactor();
    ReenteredFactor = 0;
    CurrentLevel = 1;
    Label1->setText(requestPrompt(CurrentFactor, 1) + QStringLiteral("."));
    Text1->setEnabled(true);
    Text1->clear();
    Text1->setFocus();
    OKButton->setEnabled(true);
    Skipbutton->setEnabled(true);
    FinishedButton->setEnabled(false);
}

// Unloads the dialog and hands back to the window that opened it.
void Labeler::leave()
{
    // The signal comes after the unload, so the window it hands back to finds the dialog already
    // unloaded.
    shell_.windows.unload(this);
    emit returned();
}

bool Labeler::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        // Enter in the box stands for OK and ends here; once doneState has disabled OK, the key
        // goes on to the base class.
        if (enter && watched == Text1 && OKButton->isEnabled()) {
            OKButton->click();  // the default button
            return true;
        }
    } else if (event->type() == QEvent::MouseButtonRelease && watched == Text1
               && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        // A left click empties the box, so a label is typed afresh rather than edited. The event
        // is still passed on below.
        Text1_Click();
    }
    return ProgramWindow::eventFilter(watched, event);
}

void Labeler::resizeEvent(QResizeEvent* event)
{
    ProgramWindow::resizeEvent(event);
    Form_Resize();
}
