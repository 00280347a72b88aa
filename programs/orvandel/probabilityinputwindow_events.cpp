// The input window's buttons, its protection-level panel and the key
// filters of its four boxes.

#include "programs/orvandel/probabilityinputwindow.h"

#include "common/shell/keyfilters.h"
#include "common/shell/shell.h"
#include "platform/basic.h"
#include "platform/formatnumber.h"
#include "platform/prompter.h"
#include "programs/orvandel/engine/familywiseerror.h"
#include "programs/orvandel/orvandelprogram.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <cmath>
#include <limits>

namespace orvandel {

namespace {

const QString kFindAlpha = QStringLiteral("Find &Alpha");
const QString kRestart = QStringLiteral("&Restart");
const QString kCancel = QStringLiteral("Cancel");

bool isBackspace(const QKeyEvent* key)
{
    return key->key() == Qt::Key_Backspace;
}

// A probability typed as a level: read as the number the text begins
// with, held in single precision; a number beyond every range counts as
// too large or too small like any other outside 0 to 1.
float typedProbability(const QString& text)
{
    return float(ValOrInfinity(text));
}

void refuseProbability(float value)
{
    prompter().MsgBox(value > 0 ? message::kTooLarge : message::kTooSmall, MsgBoxStyle::Critical,
                      message::kInputErrorTitle);
}

bool acceptableProbability(float value)
{
    return value > 0 && value < 1;
}

void errorBox(const QString& text)
{
    prompter().MsgBox(text, MsgBoxStyle::Critical, message::kErrorTitle);
}

}  // namespace

void ProbabilityInputWindow::focusIfVisible(QWidget* control)
{
    if (control->isVisible())
        control->setFocus();
}

void ProbabilityInputWindow::showExtraLevelBox(bool shown)
{
    extraLevelBox->setVisible(shown);
    extraLevelCancelButton->setVisible(shown);
}

void ProbabilityInputWindow::showSpecificTestsBox(bool shown)
{
    specificTestsBox->setVisible(shown);
    specificTestsCancelButton->setVisible(shown);
}

void ProbabilityInputWindow::onExtraLevelClicked()
{
    program_.options.ExtraAlphaSet = true;
    showExtraLevelBox(true);
    focusIfVisible(extraLevelBox);
}

void ProbabilityInputWindow::onExtraLevelCancelClicked()
{
    program_.options.ExtraAlphaSet = false;
    extraLevelBox->setText(QStringLiteral(".___"));
    showExtraLevelBox(false);
}

void ProbabilityInputWindow::onSpecificTestsClicked()
{
    showSpecificTestsBox(true);
    program_.options.SpecificKSet = true;
    focusIfVisible(specificTestsBox);
}

void ProbabilityInputWindow::onSpecificTestsCancelClicked()
{
    program_.options.SpecificKSet = false;
    specificTestsBox->clear();
    showSpecificTestsBox(false);
}

// The further level is checked first; when it is refused the number of
// tests is not looked at. A refused level takes its box away with it: the
// option is off and the window says so.
void ProbabilityInputWindow::onDisplayTableClicked()
{
    TableOptions& options = program_.options;
    if (options.ExtraAlphaSet && !readExtraLevel())
        return;
    if (options.SpecificKSet && !readSpecificTests())
        return;
    shell_.windows.unload(this);
    program_.showTableWindow();
}

bool ProbabilityInputWindow::readExtraLevel()
{
    TableOptions& options = program_.options;
    options.ExtraAlpha = typedProbability(extraLevelBox->text());
    if (acceptableProbability(options.ExtraAlpha))
        return true;
    refuseProbability(options.ExtraAlpha);
    extraLevelBox->clear();
    options.ExtraAlphaSet = false;
    showExtraLevelBox(false);
    focusIfVisible(extraLevelButton);
    return false;
}

// A number of tests of 32 or less is asked about; Yes gives the box back
// for another number. A number beyond the single-precision range cannot
// name a row and is refused.
bool ProbabilityInputWindow::readSpecificTests()
{
    TableOptions& options = program_.options;
    options.SpecificK = float(ValOrInfinity(specificTestsBox->text()));
    if (!std::isfinite(options.SpecificK)) {
        prompter().MsgBox(message::kImproperTests, MsgBoxStyle::Critical, message::kImproperTestsTitle);
        specificTestsBox->clear();
        focusIfVisible(specificTestsBox);
        return false;
    }
    if (options.SpecificK >= 33)
        return true;
    const int answer = prompter().MsgBox(message::kFewTests, MsgBoxStyle::YesNo | MsgBoxStyle::Exclamation,
                                         message::kFewTestsTitle);
    if (answer != MsgBoxAnswer::Yes)
        return true;
    focusIfVisible(specificTestsBox);
    specificTestsBox->clear();
    return false;
}

void ProbabilityInputWindow::onProtectionLevelClicked()
{
    protectionButton->show();
    protectionButton->setEnabled(true);
    overallProbabilityLabel->show();
    protectionTestsLabel->show();
    perTestLevelLabel->hide();
    overallProbabilityBox->show();
    overallProbabilityBox->clear();
    protectionTestsBox->show();
    protectionTestsBox->clear();
    focusIfVisible(overallProbabilityBox);
}

void ProbabilityInputWindow::hideProtectionPanel()
{
    for (QWidget* control : std::initializer_list<QWidget*>{overallProbabilityBox, protectionTestsBox,
                                                           overallProbabilityLabel, protectionTestsLabel,
                                                           protectionButton})
        control->hide();
}

void ProbabilityInputWindow::onProtectionClicked()
{
    const QString caption = protectionButton->text();
    if (caption == kFindAlpha) {
        findAlpha();
    } else if (caption == kRestart) {
        // Restart clears both table options; their boxes go with them.
        protectionButton->setText(kCancel);
        program_.options.SpecificKSet = false;
        program_.options.ExtraAlphaSet = false;
        showExtraLevelBox(false);
        showSpecificTestsBox(false);
        hideProtectionPanel();
        perTestLevelLabel->hide();
        focusIfVisible(protectionLevelButton);
    } else {
        hideProtectionPanel();
    }
}

// The number of tests is read whole (halves to the even neighbour) and
// counted in 32 bits: a count beyond that range is refused as improper
// rather than wrapped round.
void ProbabilityInputWindow::findAlpha()
{
    const float overall = typedProbability(overallProbabilityBox->text());
    if (!acceptableProbability(overall)) {
        refuseProbability(overall);
        overallProbabilityBox->clear();
        focusIfVisible(overallProbabilityBox);
        return;
    }
    const double tests = std::nearbyint(ValOrInfinity(protectionTestsBox->text()));
    if (tests <= 1 || tests > double(std::numeric_limits<std::int32_t>::max())) {
        const int answer = prompter().MsgBox(message::kImproperTests, MsgBoxStyle::OKCancel | MsgBoxStyle::Critical,
                                             message::kImproperTestsTitle);
        if (answer == MsgBoxAnswer::Cancel)
            hideProtectionPanel();
        else
            focusIfVisible(protectionTestsBox);
        return;
    }
    const double level = PerTestLevel(double(overall), tests);
    perTestLevelLabel->setText(QStringLiteral("Alpha = ") + FormatDecimals(level, 3));
    perTestLevelLabel->show();
    protectionButton->setText(kRestart);
}

bool ProbabilityInputWindow::onExtraLevelKeyPressed(QKeyEvent* key)
{
    if (IsEnterKey(key))
        displayTableButton->setFocus();
    return false;
}

bool ProbabilityInputWindow::onSpecificTestsKeyPressed(QKeyEvent* key)
{
    if (IsEnterKey(key)) {
        if (ValOrInfinity(specificTestsBox->text()) != 0)
            focusIfVisible(displayTableButton);
        else
            errorBox(message::kEnterNumber);
        return true;
    }
    if (IsDigitKey(key) || isBackspace(key) || key->text() == QLatin1String(".") || !TypesCharacter(key))
        return false;
    errorBox(message::kNumericOnly);
    specificTestsBox->clear();
    return true;
}

bool ProbabilityInputWindow::onOverallProbabilityKeyPressed(QKeyEvent* key)
{
    if (IsEnterKey(key))
        focusIfVisible(protectionTestsBox);
    return false;
}

bool ProbabilityInputWindow::onProtectionTestsKeyPressed(QKeyEvent* key)
{
    if (IsEnterKey(key)) {
        if (ValOrInfinity(protectionTestsBox->text()) != 0) {
            protectionButton->setEnabled(true);
            focusIfVisible(protectionButton);
        } else {
            errorBox(message::kEnterNumber);
        }
        return true;
    }
    if (IsDigitKey(key)) {
        protectionButton->setText(kFindAlpha);
        protectionButton->setEnabled(true);
        return false;
    }
    if (isBackspace(key) || !TypesCharacter(key))
        return false;
    if (key->text() == QLatin1String("."))
        prompter().MsgBox(message::kNoDecimalPoint, MsgBoxStyle::OKOnly, shell_.profile.programName);
    else
        errorBox(message::kNumericOnly);
    protectionTestsBox->clear();
    return true;
}

}  // namespace orvandel
