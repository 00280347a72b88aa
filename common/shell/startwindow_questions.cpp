// The start window's design questions: the factor count, each factor's
// levels and name, the confirmation and its checks.

#include "common/shell/startwindow.h"

#include "common/problem/problem.h"
#include "common/shell/keyfilters.h"
#include "common/shell/levellabelsdialog.h"
#include "common/shell/recentfiles.h"
#include "common/shell/shell.h"
#include "platform/basic.h"
#include "platform/busypointer.h"
#include "platform/prompter.h"
#include "platform/updown.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <optional>

namespace {

using namespace MsgBoxStyle;

// Counts are cut to this ceiling in CountInBox before they become an int, so a long row of digits
// cannot overflow the conversion.
constexpr int kMaxCount = kLargestCount;  // counts beyond the 16-bit range are held at it

// The product of the levels, exact for any eight counts up to 32767.
unsigned __int128 scoreCount(const Design& design)
{
    // Eight counts below 2^15 stay under 2^120, so the product cannot wrap. A 32-bit product
    // could: four factors of 256 levels would come out as 0 and pass the limit check in
    // onOkClicked.
    unsigned __int128 product = 1;
    for (int f = 1; f <= design.NumFactors; ++f)
        product *= unsigned(design.FactorLevels[size_t(f)]);
    return product;
}

QString decimalText(unsigned __int128 value)
{
    QString digits;
    // QString has no conversion for 128-bit numbers, so the digits are taken from the low end and
    // put in front: 120 grows as "0", "20", "120". The test at the bottom of the loop makes zero
    // come out as "0" and not as an empty text.
    do {
        digits.prepend(QChar(char16_t('0' + int(value % 10))));
        value /= 10;
    } while (value > 0);
    return digits;
}

// Only the 26 unaccented letters count; a name that begins with an accented letter is refused.
bool isAsciiLetter(QChar c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

}  // namespace

// Reads a count as typed: blanks around it are ignored, and anything but ASCII digits and one
// period gives no value, so "-3" and "1e3" are refused. Fractions go to the nearest whole number,
// with halves going to the even one under the default rounding mode: "2.5" gives 2 and "3.5" gives
// 4.
std::optional<int> CountInBox(const QString& text)
{
    const QString trimmed = text.trimmed();
    int digits = 0;
    int periods = 0;
    for (QChar c : trimmed) {
        // isDigit also accepts the digits of other scripts; the second test keeps to 0 to 9.
        if (c.isDigit() && c.unicode() < 128)
            ++digits;
        else if (c == u'.')
            ++periods;
        else
            return std::nullopt;
    }
    if (digits == 0 || periods > 1)
        return std::nullopt;
    const double value = std::nearbyint(trimmed.toDouble());
    return int(std::min<double>(value, kMaxCount));
}

// Takes a new factor count and, when it is usable, starts the design afresh with two levels and a
// generic name for each factor. Text that is no count is treated as 0, and like 0 and 1 it
// disables OK and the level box until a better count is entered.
void StartWindow::onCountEdited()
{
    // setDefaultDesign sets this flag around its own write to the box, having already reset the
    // design.
    if (IgnoreNextCountChange) {
        IgnoreNextCountChange = false;
        return;
    }
    // A box that was just cleared, as a click on it does, leaves the design as it was.
    if (countBox->text().isEmpty())
        return;
    int count = CountInBox(countBox->text()).value_or(0);
    design_.NumFactors = count;
    if (count <= 1) {
        for (QWidget* w : std::initializer_list<QWidget*>{okButton, answerUpDown, answerBox})
            w->setEnabled(false);
        return;
    }
    for (QWidget* w : std::initializer_list<QWidget*>{okButton, answerUpDown, answerBox})
        w->setEnabled(true);
    checkFactorCount(count);
    design_.NumFactors = count;
    // The box shows the count as it was understood: "03" becomes "3".
    countBox->setText(QString::number(count));
    // A count over the program's limit must not reach the loop below, which writes one level slot
    // per factor.
    if (count > shell_.profile.maxFactors) {
        prompter().MsgBox(options_.tooManyFactorsMessage, OKOnly | Exclamation,
                          QStringLiteral("Program Limitation"));
        countBox->setText(QStringLiteral("2"));
        return;
    }
    // All slots are cleared first, so that going from five factors to three leaves nothing behind
    // in slots 4 and 5. Factors are numbered from 1, and slot 0 is not used.
    design_.FactorLevels = {};
    design_.FactorNames = {};
    for (int f = 1; f <= count; ++f)
        design_.FactorLevels[size_t(f)] = 2;
    setGenericNames(count);
    // The boxes now show factor 1, while onAnswerEdited and onNameEdited store into AskedFactor,
    // so that must be 1 here. onOkClicked disables the count box before it moves on to factor 2,
    // and onAdjustClicked sets AskedFactor back before it rewrites the count.
    answerBox->setText(QString::number(design_.FactorLevels[1]));
    nameBox->setText(design_.FactorNames[1]);
}

void StartWindow::onAnswerEdited()
{
    if (answerBox->text().isEmpty())
        return;
    const int levels = CountInBox(answerBox->text()).value_or(0);
    // Counts below 2 are stored too, with OK disabled; onOkClicked checks every factor again
    // before it multiplies the levels.
    design_.FactorLevels[size_t(AskedFactor)] = levels;
    if (levels >= 2) {
        okButton->setEnabled(true);
        answerBox->setText(QString::number(levels));
    } else {
        okButton->setEnabled(false);
    }
}

void StartWindow::onNameEdited()
{
    const QString text = nameBox->text();
    if (!text.isEmpty() && !isAsciiLetter(text[0]) && text[0] != u'"') {
        prompter().MsgBox(QStringLiteral("The ") + nameWord()
                              + QStringLiteral(" name must begin with an alphabetic character!"),
                          OKOnly | Critical, QStringLiteral("Error"));
        nameBox->clear();
        return;
    }
    if (text.contains(u',')) {
        // The recent-files list keeps the names separated by commas.
        prompter().MsgBox(QStringLiteral("A ") + nameWord() + QStringLiteral(" name cannot contain a comma."),
                          OKOnly | Critical, QStringLiteral("Error!"));
        nameBox->setText(QString(text).remove(u','));
        return;
    }
    // Only the stored name gets the capital, so "dose" is kept as "Dose" while the box still shows
    // what was typed. An empty name is stored as it is and is refused later, in checkFactorNames.
    design_.FactorNames[size_t(AskedFactor)] =
        text.isEmpty() ? text : text.left(1).toUpper() + text.mid(1);
}

// The generic name is wiped at a click so that the user need not delete it, and the colour changes
// to that of a user's own name.
void StartWindow::onNameBoxClicked()
{
    SetTextColour(nameBox, kNameColour);
    nameBox->clear();
}

void StartWindow::onProblemLabelEdited()
{
    design_.ProblemLabel = problemLabelBox->text();
}

void StartWindow::onCountBoxClicked(QLineEdit* box)
{
    box->clear();
}

// Returns false for a key that is left to the box and true for one dealt with here. Besides the
// editing keys, only the characters that CountInBox can read are let through.
bool StartWindow::onCountBoxKeyPressed(QLineEdit* box, QKeyEvent* event)
{
    const int key = event->key();
    const QString text = event->text();
    if (key == Qt::Key_Backspace || !TypesCharacter(event))
        return false;
    // Keys held with Ctrl (select all, copy, paste, undo) and control
    // characters are the box's own commands, not input; pasted text that
    // is not a count leaves the box without a valid count.
    const bool control = text.size() == 1 && text[0].unicode() < 0x20;
    // Return and Enter carry a control character as their text, so they are excepted here to reach
    // the branch below.
    if ((event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier))
        || (control && key != Qt::Key_Return && key != Qt::Key_Enter))
        return false;
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        // Enter moves the user forward: from the count box to the level box, and from there to OK.
        if (Val(answerBox->text()) != 0) {
            if (box == countBox)
                answerBox->setFocus(Qt::TabFocusReason);
            else
                okButton->setFocus(Qt::TabFocusReason);
        } else {
            prompter().MsgBox(QStringLiteral("Please enter a number"), OKOnly | Critical,
                              QStringLiteral("Error!"));
        }
        return true;
    }
    if (text.size() == 1 && ((text[0] >= u'0' && text[0] <= u'9') || text[0] == u'.'))
        return false;
    prompter().MsgBox(QStringLiteral("Only numeric characters are permitted here"),
                      OKOnly | Critical, QStringLiteral("Error!"));
    box->clear();
    return true;
}

// Each OK closes the question for one factor and asks the next. After the last factor the whole
// design is checked, its score count is worked out and the confirmation takes the place of the
// questions.
void StartWindow::onOkClicked()
{
    factorAnswered();
    const QString name = nameBox->text();
    if (!name.isEmpty() && !isAsciiLetter(name[0])) {
        prompter().MsgBox(QStringLiteral("The first character of the factor name must be a letter"),
                          OKCancel | Critical, QStringLiteral("Change required!"));
        return;
    }
    // The count is locked once a factor has been answered, because a new count would wipe the
    // levels and names given so far.
    countBox->setEnabled(false);
    countUpDown->setEnabled(false);
    cyclingNoteLabel->hide();
    if (AskedFactor < design_.NumFactors) {
        askFactor(AskedFactor + 1);
        return;
    }

    for (int i = 1; i <= design_.NumFactors; ++i) {
        const int levels = design_.FactorLevels[size_t(i)];
        if (levels < 2) {
            prompter().MsgBox(QStringLiteral("You have specified that factor %1 has only %2 levels."
                                             "  There must be at least 2 levels in a factor."
                                             "  Please re-enter the design specifications.")
                                  .arg(i)
                                  .arg(levels),
                              OKOnly | Exclamation, QStringLiteral("Error"));
            onAdjustClicked();
            return;
        }
    }
    // The product is compared with the limit at full width and only then narrowed to 32 bits:
    // levels 2, 3 and 4 give 24 scores.
    const unsigned __int128 scores = scoreCount(design_);
    if (scores > unsigned(shell_.profile.maxScores)) {
        prompter().MsgBox(QStringLiteral("You have specified %1 scores, but the maximum allowed by "
                                         "the program is %2 scores.")
                              .arg(decimalText(scores))
                              .arg(shell_.profile.maxScores),
                          OKOnly | Critical, QStringLiteral("Program Limitation!"));
        onStartOverClicked();
        return;
    }
    design_.NumScores = std::int32_t(scores);
    design_.DesignScoreCount = design_.NumScores;
    // There is no space before %1 because Str, as in Basic, puts one in front of a positive
    // number: "expecting 24 scores".
    confirmationLabel->setText(QStringLiteral("The program is expecting%1 scores.  Is that correct?")
                        .arg(Str(design_.NumScores)));
    confirmationLabel->show();
    // The levels are frozen while the user confirms; onAdjustClicked enables these controls again
    // and swaps the buttons back.
    answerBox->setEnabled(false);
    answerUpDown->setEnabled(false);
    okButton->hide();
    StartOverButton->hide();
    proceedButton->show();
    adjustButton->show();
    proceedButton->setFocus();
    confirmationShown();
}

void StartWindow::onAdjustClicked()
{
    // Factor 1 is asked again before the count is rewritten, so that the
    // rewrite's generic name goes to factor 1 and not to the factor asked
    // last.
    AskedFactor = 1;
    // CountInBox trims the blank, so " 3" still reads as 3, although for the box it is a different
    // text from "3".
    countBox->setText((options_.noRewritesCountWithBlank ? QStringLiteral(" ") : QString())
                   + QString::number(design_.NumFactors));
    askFactor(1);
    // askFactor picks the colour by the name it shows; this sets the generic colour whichever it
    // picked.
    SetTextColour(nameBox, kGenericNameColour);
    confirmationLabel->hide();
    cyclingNoteLabel->show();
    okButton->show();
    proceedButton->hide();
    adjustButton->hide();
    for (QWidget* w : std::initializer_list<QWidget*>{answerBox, answerUpDown, countBox, countUpDown})
        w->setEnabled(true);
    StartOverButton->show();
    questionsReopened();
}

// Makes the names fit for use and fills DesignLevels and DesignMaxLevels. At the first missing
// name or clash of initials it reopens the questions at that factor and returns false, so a design
// with several faults is put right one message at a time.
bool StartWindow::checkFactorNames()
{
    design_.FullFactorNames = {};
    design_.DesignLevels = {};
    for (int i = 1; i <= design_.NumFactors; ++i) {
        design_.DesignLevels[size_t(i)] = design_.FactorLevels[size_t(i)];
        QString& name = design_.FactorNames[size_t(i)];
        // A generic name the user never replaced is cut to its first character. The name is held
        // by reference, so the design itself changes and the comparison below sees the short form.
        if (name.contains(QLatin1String("factor name)")))
            name = name.left(1);
        if (name.isEmpty()) {
            AskedFactor = i;
            busyPointer().showDefault();
            prompter().MsgBox(QStringLiteral("Please enter a name for Factor %1").arg(i),
                              OKOnly | Exclamation, QStringLiteral("Error"));
            answerBox->setText(QString::number(design_.FactorLevels[size_t(i)]));
            SetTextColour(nameBox, kNameColour);
            nameBox->clear();
            backToQuestionsFor(i);
            return false;
        }
    }
    // Each pair is compared once, without regard to case: "Dose" and "Day" clash on D. The earlier
    // factor of the pair is the one reopened.
    for (int j = 1; j < design_.NumFactors; ++j) {
        for (int k = j + 1; k <= design_.NumFactors; ++k) {
            const QString& first = design_.FactorNames[size_t(j)];
            const QString& second = design_.FactorNames[size_t(k)];
            if (first.left(1).toUpper() != second.left(1).toUpper())
                continue;
            busyPointer().showDefault();
            prompter().MsgBox(QStringLiteral("The program requires the first letter of all factor "
                                             "names to be unique.  Please change the name of "
                                             "either %1 or %2.")
                                  .arg(first, second),
                              OKOnly | Critical, QStringLiteral("Change required!"));
            // AskedFactor must change before the boxes are filled, since their handlers store into
            // the factor it names; otherwise the levels of factor j could land in another factor's
            // slot.
            AskedFactor = j;
            answerBox->setText(QString::number(design_.FactorLevels[size_t(j)]));
            nameBox->setText(design_.FactorNames[size_t(j)]);
            backToQuestionsFor(j);
            return false;
        }
    }
    // Slot 0 is skipped, so levels 2, 4 and 3 in slots 1 to 3 give 4. There must be at least one
    // factor.
    const auto levels = design_.FactorLevels.begin();
    design_.DesignMaxLevels = *std::max_element(levels + 1, levels + 1 + design_.NumFactors);
    AskedFactor = 1;
    return true;
}

// Resets only the data; setDefaultDesign brings the boxes into line with it.
void StartWindow::resetDesign(int count)
{
    design_.FactorLevels = {};
    design_.FactorNames = {};
    design_.NumFactors = count;
    for (int f = 1; f <= count; ++f)
        design_.FactorLevels[size_t(f)] = 2;
    setGenericNames(count);
    AskedFactor = 1;
}

void StartWindow::setDefaultDesign(int count)
{
    resetDesign(count);
    // The design is already reset, so onCountEdited has nothing to do for this write.
    IgnoreNextCountChange = true;
    countBox->setText(QString::number(count));
    IgnoreNextCountChange = false;  // also when the box already showed the count
    countBox->setEnabled(true);
    askFactor(1);
    SetTextColour(nameBox, kGenericNameColour);
}

// Slots past the count are not touched, so the callers clear FactorNames first.
void StartWindow::setGenericNames(int count)
{
    for (int f = 1; f <= count; ++f)
        design_.FactorNames[size_t(f)] = GenericFactorName(f);
}

// Shows the questions for `factor`: its level count, its name (red while it
// is generic) and the two prompts.
void StartWindow::askFactor(int factor)
{
    // Set before the boxes are written, because the edit handlers store what the boxes show under
    // this factor.
    AskedFactor = factor;
    answerBox->setText(QString::number(design_.FactorLevels[size_t(factor)]));
    showNameInBox(factor);
    answerQuestionLabel->setText(QStringLiteral("How many levels are there in Factor %1?").arg(factor));
    nameQuestionLabel->setText(QStringLiteral("What name do you want to assign to Factor %1?").arg(factor));
}

void StartWindow::showNameInBox(int factor)
{
    // A generic name is known only by this piece of its text, which checkFactorNames looks for as
    // well; the wording must stay the same in both places.
    const QString& name = design_.FactorNames[size_t(factor)];
    nameBox->setText(name);
    SetTextColour(nameBox, name.contains(QLatin1String("factor name)")) ? kGenericNameColour
                                                                      : kNameColour);
}

// After a name is refused at confirmation: only names can be changed, and OK
// walks on from this factor.
void StartWindow::backToQuestionsFor(int factor)
{
    // The caller has already set AskedFactor and filled the boxes. The count and level boxes are
    // not enabled here.
    answerQuestionLabel->setText(QStringLiteral("How many levels are there in Factor %1?").arg(factor));
    nameQuestionLabel->setText(QStringLiteral("What name do you want to assign to Factor %1?").arg(factor));
    confirmationLabel->hide();
    proceedButton->hide();
    adjustButton->hide();
    okButton->show();
    nameBox->setFocus();
}

void StartWindow::openLevelLabels()
{
    busyPointer().showDefault();
    hide();
    // The labels are prepared before the dialog is made, as it is given this same design.
    PrepareLevelLabels(design_);
    confirmationLabel->hide();
    // The buttons are changed while the window is hidden, so that it comes back from the labels
    // offering data entry as the next step.
    proceedButton->setText(QStringLiteral("&Proceed to Data Entry"));
    adjustButton->hide();
    StartOverButton->show();
    auto* labeler = new LevelLabelsDialog(shell_, design_, options_.levelLabelsOptions);
    // With this window as the context, Qt drops the connection if the window is deleted first.
    connect(labeler, &LevelLabelsDialog::returned, this, [this] { show(); });
    labeler->show();
}

void StartWindow::handOver()
{
    busyPointer().showDefault();
    // Set before either window changes, so that code run by the switch already finds it.
    shell_.layout.FormSwitching = true;
    navigator_.showDataEntry();
    hide();
}

void StartWindow::openRecentEntry(int entry)
{
    // The design must be restored first, because the record passed to UpdateRecentFiles is built
    // from it.
    restoreDesign(shell_.recent.entry(entry));
    if (entry > 1) {
        shell_.flags.RecentFileIndex = entry;
        UpdateRecentFiles(shell_.recent, DesignRecord(design_), shell_.flags);
        StoreRecentFiles(shell_.settings(), shell_.recent);
    }
    shell_.flags.OpenedFromRecent = true;
    shell_.layout.FormSwitching = true;
    // unload hides the window but puts off its deletion, so navigator_ can still be used on the
    // next line.
    shell_.windows.unload(this);
    navigator_.showDataEntry();
}

// Rebuilds the design from a recent-files entry. The entry's lists count from 0 and the design's
// slots from 1, hence f - 1; value() gives 0 or an empty text where a list is too short.
void StartWindow::restoreDesign(const RecentFile& chosen)
{
    design_.NumFactors = chosen.FactorCount;
    design_.ProblemLabel = chosen.ProblemLabel;
    design_.FactorLevels = {};
    design_.FactorNames = {};
    design_.FullFactorNames = {};
    design_.DesignLevels = {};
    for (int f = 1; f <= chosen.FactorCount; ++f) {
        design_.FactorLevels[size_t(f)] = chosen.Levels.value(f - 1);
        design_.FactorNames[size_t(f)] = chosen.FactorNames.value(f - 1);
        design_.DesignLevels[size_t(f)] = design_.FactorLevels[size_t(f)];
    }
    shell_.flags.DataFilePath = chosen.Path;
    design_.DesignMaxLevels = chosen.maxLevels();
    // Labels are loaded only if the preference asks for them, and the preference is turned off
    // when the entry has none.
    if (design_.UseLevelLabels) {
        if (chosen.HasLabels) {
            for (int f = 0; f < kFactorSlots; ++f) {
                QStringList labels;
                // The empty text in front puts the label of level n at index n.
                if (f >= 1 && f <= chosen.FactorCount)
                    labels = QStringList{QString()} + chosen.LevelLabels.value(f - 1);
                design_.LevelLabels[size_t(f)] = labels;
            }
        } else {
            design_.UseLevelLabels = false;
        }
    }
    design_.ScoresPerSubject.assign(chosen.ScoresPerSubject.begin(), chosen.ScoresPerSubject.end());
    design_.ScoresPerGroup.assign(chosen.ScoresPerGroup.begin(), chosen.ScoresPerGroup.end());
    // The score count has three sources. Group sizes are added up: 5, 6 and 4 give 15. With
    // neither list, the levels are multiplied. With scores per subject, their sum is multiplied by
    // the levels of all but the last two factors: four factors that begin with 2 and 3 levels, and
    // a sum of 10, give 60.
    std::int32_t scores = 1;
    if (!design_.ScoresPerGroup.empty()) {
        // A one-way design: its groups' labels come with it whatever the
        // preference, and its largest level is its largest group.
        design_.UseLevelLabels = chosen.HasLabels;
        design_.LevelLabels = {};
        if (chosen.HasLabels)
            design_.LevelLabels[1] = QStringList{QString()} + chosen.GroupNames;
        design_.DesignMaxLevels = *std::max_element(design_.ScoresPerGroup.begin(),
                                                    design_.ScoresPerGroup.end());
        scores = std::accumulate(design_.ScoresPerGroup.begin(), design_.ScoresPerGroup.end(), 0);
    } else if (design_.ScoresPerSubject.empty()) {
        for (int level : chosen.Levels)
            scores *= level;
    } else {
        scores = std::accumulate(design_.ScoresPerSubject.begin(), design_.ScoresPerSubject.end(), 0);
        for (int f = 0; f < chosen.FactorCount - 2; ++f)
            scores *= chosen.Levels.value(f);
    }
    design_.NumScores = scores;
    design_.DesignScoreCount = scores;
}
