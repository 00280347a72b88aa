// Quendle's design questions: the between factors, the time periods, the
// subjects in each treatment combination and each subject's scores, the
// total and the hand-over of the confirmed design.

#include "programs/quendle/shell/quendlestartwindow.h"

#include "common/shell/shell.h"
#include "platform/basic.h"
#include "platform/busypointer.h"
#include "platform/prompter.h"
#include "platform/updown.h"
#include "programs/quendle/quendleprogram.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

namespace quendle {

namespace {

using namespace MsgBoxStyle;

// Accepts A to Z in either case, by comparing the upper-case form. A digit, a blank or an accented
// letter such as É is refused.
bool isLetter(QChar c)
{
    const QChar upper = c.toUpper();
    return upper >= u'A' && upper <= u'Z';
}

// Takes the digits from the right, putting each one in front: 507 gives "7", "07", "507". The loop
// tests at its end, so 0 gives "0" rather than an empty text.
QString decimalText(unsigned __int128 value)
{
    QString digits;
    do {
        digits.prepend(QChar(char16_t('0' + int(value % 10))));
        value /= 10;
    } while (value > 0);
    return digits;
}

}  // namespace

// While the questions run the design holds the between factors only; Time
// and Subj join it when the design is accepted.
int QuendleStartWindow::betweenFactors() const
{
    return design_.NumFactors;
}

void QuendleStartWindow::onCountEdited()
{
    // A change made by resetBetweenFactors itself is swallowed here; handling it as a new count
    // would start the reset again.
    if (IgnoreNextCountChange) {
        IgnoreNextCountChange = false;
        return;
    }
    // An empty box is taken as an edit in progress, so the design keeps its last count and no
    // message appears.
    if (countBox->text().isEmpty())
        return;
    // Text that gives no count becomes 0, and so ends in the "at least 1 factor" message with a
    // count of 1.
    int count = CountInBox(countBox->text()).value_or(0);
    for (QWidget* w : std::initializer_list<QWidget*>{okButton, answerUpDown, answerBox})
        w->setEnabled(true);
    if (count > kMaxBetweenFactors) {
        prompter().MsgBox(options_.tooManyFactorsMessage, OKOnly | Exclamation,
                          QStringLiteral("Program Limitation"));
        count = 1;
    } else if (count < 1) {
        // A design needs a between factor for its subjects to be nested in.
        prompter().MsgBox(QStringLiteral("There must be at least 1 factor (besides Time Periods "
                                         "and Subjects)."),
                          OKOnly | Exclamation, QStringLiteral("Error"));
        count = 1;
    }
    resetBetweenFactors(count);
}

// `count` between factors of two levels with their generic names, factor 1
// asked; the count box shows the count without this being a new count.
void QuendleStartWindow::resetBetweenFactors(int count)
{
    design_.NumFactors = count;
    design_.FactorLevels = {};
    design_.FactorNames = {};
    for (int f = 1; f <= count; ++f)
        design_.FactorLevels[size_t(f)] = 2;
    setGenericNames(count);
    // The flag is cleared by hand after setText because Qt emits no change signal when the text is
    // already the same. Left set, it would swallow the user's next real edit.
    IgnoreNextCountChange = true;
    countBox->setText(QString::number(count));
    IgnoreNextCountChange = false;
    // The question is set before answerBox is filled, since onAnswerEdited stores the box's value
    // in the slot that QuestionIndex names.
    QuestionIndex = 1;
    AskedFactor = 1;
    answerBox->setText(QString::number(design_.FactorLevels[1]));
    showNameInBox(1);
}

// Stores each edit at once, so onOkClicked only has to check and move on. Which slot is written
// depends on QuestionIndex: with b = 2, questions 1 and 2 fill the between factors' levels, 3 the
// time periods, 4 the subjects, and 5 the scores of subject SubjectIndex.
void QuendleStartWindow::onAnswerEdited()
{
    const int value = std::min(CountInBox(answerBox->text()).value_or(0), 32767);
    if (value < 1) {
        // The stored answer keeps its former value while the box holds nothing usable; disabling
        // OK keeps the user from moving on with it.
        okButton->setEnabled(false);
        return;
    }
    okButton->setEnabled(true);
    const int b = betweenFactors();
    int stored = value;
    if (QuestionIndex < b + 3) {
        design_.FactorLevels[size_t(QuestionIndex)] = value;
    } else {
        if (value > design_.FactorLevels[size_t(b + 1)]) {
            prompter().MsgBox(QStringLiteral("The number of scores for a participant cannot be "
                                             "greater than the number of time periods."),
                              OKOnly | Exclamation, QStringLiteral("Error"));
            // 2 cannot exceed the time periods, because onOkClicked lets no time period count
            // below 2 through.
            stored = 2;
        }
        design_.ScoresPerSubject[size_t(SubjectIndex - 1)] = stored;
    }
    // Rewrites the box when its text differs from what was stored, such as after a count was cut
    // to 32767. The handler may run again for this, but then finds the texts equal and stops.
    if (answerBox->text() != QString::number(stored))
        answerBox->setText(QString::number(stored));
}

void QuendleStartWindow::onOkClicked()
{
    levelLabelsAction->setEnabled(false);
    const int b = betweenFactors();
    const int q = QuestionIndex;
    // The score questions are exempt from the minimum of 2: a subject may have a single score.
    if (q <= b + 2 && refuseTooFewLevels(q))
        return;
    if (q <= b) {
        const QString name = nameBox->text();
        // An empty name passes here; only the first character of a name that was typed is tested.
        if (!name.isEmpty() && !isLetter(name[0])) {
            prompter().MsgBox(QStringLiteral("The first character of the factor name must be a letter"),
                              OKCancel | Critical, QStringLiteral("Change required!"));
            return;
        }
        // The count is locked once a factor is answered, because the slots of Time and Subj (b + 1
        // and b + 2) depend on it.
        countBox->setEnabled(false);
        countUpDown->setEnabled(false);
        cyclingNoteLabel->hide();
        if (q < b) {
            QuestionIndex = q + 1;
            askFactor(q + 1);
        } else {
            askTimePeriods();
        }
    } else if (q == b + 1) {
        askSubjects();
    } else if (q == b + 2) {
        // One slot per subject must exist before askScoresOf and onAnswerEdited index the list.
        // The zeros are replaced as each subject is asked.
        design_.ScoresPerSubject.assign(size_t(design_.FactorLevels[size_t(b + 2)]), 0);
        askScoresOf(1);
    } else if (SubjectIndex < int(design_.ScoresPerSubject.size())) {
        askScoresOf(SubjectIndex + 1);
    } else {
        totalDesign();
    }
}

// Refuses a level count below 2 for a between factor, the time periods or
// the subjects, and asks the questions again from factor 1.
bool QuendleStartWindow::refuseTooFewLevels(int q)
{
    const int b = betweenFactors();
    const int levels = design_.FactorLevels[size_t(q)];
    if (levels >= 2)
        return false;
    QString which = QStringLiteral("factor") + Str(q);
    if (q == b + 1)
        which = QStringLiteral("the Time Periods factor ");
    else if (q == b + 2)
        which = QStringLiteral("the Subjects per treatment combination factor");
    prompter().MsgBox(QStringLiteral("You have specified that ") + which + QStringLiteral(" has only")
                          + Str(levels)
                          + QStringLiteral(" levels.  There must be at least 2 levels in a factor."
                                           "  Please re-enter the design specifications."),
                      OKOnly | Exclamation, QStringLiteral("Error"));
    // Goes back to question 1, so the caller must return at once on true and not advance from the
    // question it had read.
    onAdjustClicked();
    return true;
}

void QuendleStartWindow::showAnswer(int value)
{
    answerBox->setText(QString::number(value));
}

void QuendleStartWindow::hideNameQuestion()
{
    nameBox->hide();
    nameQuestionLabel->hide();
}

void QuendleStartWindow::askTimePeriods()
{
    QuestionIndex = betweenFactors() + 1;
    answerQuestionLabel->setText(QStringLiteral("How many time periods are there?"));
    // Stored directly as well as shown: if the box already reads "2", setText emits no change
    // signal and onAnswerEdited would not store it. QuestionIndex is moved first so that a signal
    // that does come writes to this slot.
    design_.FactorLevels[size_t(QuestionIndex)] = 2;
    showAnswer(2);
    hideNameQuestion();
}

void QuendleStartWindow::askSubjects()
{
    QuestionIndex = betweenFactors() + 2;
    answerQuestionLabel->setText(QStringLiteral("How many Subjects are there in each treatment combination?"));
    design_.FactorLevels[size_t(QuestionIndex)] = 2;
    showAnswer(2);
    hideNameQuestion();
    SubjectIndex = 1;
}

// Subject 1 is proposed every time period, a later subject the scores of
// the subject before.
void QuendleStartWindow::askScoresOf(int subject)
{
    QuestionIndex = betweenFactors() + 3;
    SubjectIndex = subject;
    // Subjects count from 1 and the list from 0, so the subject before is at subject - 2. With 5
    // time periods subject 1 is proposed 5; if that is changed to 3, subject 2 is proposed 3.
    const int proposed = subject == 1 ? design_.FactorLevels[size_t(betweenFactors() + 1)]
                                      : design_.ScoresPerSubject[size_t(subject - 2)];
    design_.ScoresPerSubject[size_t(subject - 1)] = proposed;
    answerQuestionLabel->setText(QStringLiteral("How many scores are there for Subject") + Str(subject)
                    + QStringLiteral(" in each treatment combination?"));
    showAnswer(proposed);
    hideNameQuestion();
}

// The design's scores: the product of the between factors' levels times
// the scores of one treatment combination, shown for confirmation, or
// refused beyond the program's limit.
void QuendleStartWindow::totalDesign()
{
    // Exact for any counts up to 32767: at most 32767^5.
    unsigned __int128 total = 0;
    // Sums the scores of one treatment combination first, then multiplies by the number of
    // combinations: subjects with 5 and 3 scores under factors of 2 and 3 levels give 8 * 2 * 3 =
    // 48.
    for (int n : design_.ScoresPerSubject)
        total += unsigned(n);
    for (int f = 1; f <= betweenFactors(); ++f)
        total *= unsigned(design_.FactorLevels[size_t(f)]);
    if (total > kMaxScores) {
        prompter().MsgBox(QStringLiteral("You have specified ") + decimalText(total)
                              + QStringLiteral(" scores, but the maximum allowed by the program "
                                               "is 16352 scores."),
                          OKOnly | Critical, QStringLiteral("Program Limitation!"));
        // The refused design is discarded, and the questions start again with one factor.
        onStartOverClicked();
        return;
    }
    // Narrowing to 32 bits comes only after the limit check, which has already turned larger
    // totals away.
    design_.NumScores = std::int32_t(total);
    design_.DesignScoreCount = design_.NumScores;
    confirmationLabel->setText(QStringLiteral("The program is expecting") + Str(design_.NumScores)
                    + QStringLiteral(" scores.  Is that correct?"));
    confirmationLabel->show();
    okButton->hide();
    proceedButton->show();
    adjustButton->show();
    // The answer is locked while the total is shown, so the stored counts cannot drift from the
    // number being confirmed.
    answerBox->setEnabled(false);
    answerUpDown->setEnabled(false);
    StartOverButton->hide();
    proceedButton->setFocus();
}

void QuendleStartWindow::onAdjustClicked()
{
    // The indexes are reset before the shared step runs, so that any change it makes to the answer
    // box is stored for factor 1 and not for the question just left. The old scores may stay:
    // onOkClicked sizes the list anew after the subjects question.
    QuestionIndex = 1;
    SubjectIndex = 0;
    StartWindow::onAdjustClicked();
    nameBox->show();
    nameQuestionLabel->show();
}

void QuendleStartWindow::onStartOverClicked()
{
    design_.ScoresPerSubject.clear();
    QuestionIndex = 1;
    SubjectIndex = 0;
    setDefaultDesign(1);
    // The default design is asked for one factor only, so the slots of the further factors are
    // filled here with two levels and generic names.
    for (int f = 2; f <= kMaxBetweenFactors; ++f) {
        design_.FactorLevels[size_t(f)] = 2;
        design_.FactorNames[size_t(f)] = GenericFactorName(f);
    }
    nameBox->show();
    nameQuestionLabel->show();
    confirmationLabel->hide();
    okButton->show();
    okButton->setEnabled(true);
    proceedButton->hide();
    adjustButton->hide();
    // The first OK disabled this choice; a new design may change it again.
    levelLabelsAction->setEnabled(true);
    const bool labels = shell_.preferences.LevelLabelsPreference;
    design_.UseLevelLabels = labels;
    proceedButton->setText(labels ? QStringLiteral("Yes, Enter &Labels for Levels...")
                             : QStringLiteral("&Yes, Proceed to Data Entry"));
    for (QWidget* w : std::initializer_list<QWidget*>{countUpDown, answerBox, answerUpDown, StartOverButton})
        w->setEnabled(true);
    StartOverButton->show();
}

// Time and Subj join the between factors, last.
void QuendleStartWindow::acceptDesign()
{
    // b is read first because betweenFactors() returns NumFactors, which the next line raises by
    // 2. For the same reason this must run once per design: a second call would take Time and Subj
    // for between factors.
    const int b = betweenFactors();
    design_.NumFactors = b + 2;
    design_.FactorNames[size_t(b + 1)] = QStringLiteral("Time");
    design_.FactorNames[size_t(b + 2)] = QStringLiteral("Subj");
    design_.FullFactorNames = {};
    int most = 0;
    for (int f = 1; f <= b + 2; ++f) {
        // The levels of Time and Subj are already in slots b + 1 and b + 2 from their questions.
        // Levels 2, 3, 5 and 4 give a largest count of 5.
        design_.DesignLevels[size_t(f)] = design_.FactorLevels[size_t(f)];
        most = std::max(most, design_.FactorLevels[size_t(f)]);
    }
    design_.DesignMaxLevels = most;
    QuestionIndex = 1;
}

void QuendleStartWindow::onProceedClicked()
{
    busyPointer().showBusy();
    // The caption tells which stage the design has reached. This one skips the name check and the
    // label entry and goes straight to the hand-over.
    if (proceedButton->text() == QLatin1String("&Proceed to Data Entry")) {
        acceptDesign();
        return handOver();
    }
    if (!checkFactorNames()) {
        // Points the question at the factor being asked, so that the next edit and OK apply to
        // that factor.
        QuestionIndex = AskedFactor;
        nameBox->show();
        nameQuestionLabel->show();
        return;
    }
    // Labels are given to the between factors' levels only: Time and Subj
    // join the design once the labels are entered.
    if (proceedButton->text() == QLatin1String("Yes, Enter &Labels for Levels..."))
        return openLevelLabels();
    acceptDesign();
    handOver();
}

}  // namespace quendle
