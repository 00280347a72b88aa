// The start window's design questions: the factor count, each factor's
// levels and name, the confirmation, and the hand-over to the level labels
// dialog or the data entry window.

#include "programs/tesselin/form1.h"

#include "common/shell/shell.h"
#include "engine/state.h"
#include "platform/basic.h"
#include "platform/busypointer.h"
#include "platform/prompter.h"
#include "platform/updown.h"
#include "programs/tesselin/labeler.h"
#include "programs/tesselin/tesselinprogram.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

using namespace MsgBoxStyle;

constexpr int kMaxCount = 32767;  // counts beyond the 16-bit range are held at it

// The whole number a count box holds: digits with at most one period,
// blanks around them allowed, rounded half to even and held at 32767. None
// for any other text (a lone period, or pasted letters): the box then holds
// no valid count.
std::optional<int> countInBox(const QString& text)
{
    const QString trimmed = text.trimmed();
    int digits = 0;
    int periods = 0;
    for (QChar c : trimmed) {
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

// The product of the levels, exact for any six counts up to 32767.
unsigned __int128 scoreCount(const Design& design)
{
    unsigned __int128 product = 1;
    for (int f = 1; f <= design.NumFactors; ++f)
        product *= unsigned(design.FactorLevels[size_t(f)]);
    return product;
}

QString decimalText(unsigned __int128 value)
{
    QString digits;
    do {
        digits.prepend(QChar(char16_t('0' + int(value % 10))));
        value /= 10;
    } while (value > 0);
    return digits;
}

bool isAsciiLetter(QChar c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

}  // namespace

void Form1::Text1_Change()
{
    if (IgnoreNextCountChange) {
        IgnoreNextCountChange = false;
        return;
    }
    if (Text1->text().isEmpty())
        return;
    const std::optional<int> count = countInBox(Text1->text());
    design_.NumFactors = count.value_or(0);
    if (design_.NumFactors <= 1) {
        for (QWidget* w : std::initializer_list<QWidget*>{Command1, UpDown2, Text2})
            w->setEnabled(false);
        return;
    }
    for (QWidget* w : std::initializer_list<QWidget*>{Command1, UpDown2, Text2})
        w->setEnabled(true);
    Text1->setText(QString::number(design_.NumFactors));
    if (design_.NumFactors > kMaxFactors) {
        prompter().MsgBox(QStringLiteral("The program accepts at most 6 factors, Subjects and "
                                         "Replicates included."),
                          OKOnly | Exclamation, QStringLiteral("Program Limitation"));
        Text1->setText(QStringLiteral("2"));
        return;
    }
    design_.FactorLevels = {};
    design_.FactorNames = {};
    for (int f = 1; f <= design_.NumFactors; ++f)
        design_.FactorLevels[size_t(f)] = 2;
    setGenericNames(design_.NumFactors);
    Text2->setText(QString::number(design_.FactorLevels[1]));
    Text3->setText(design_.FactorNames[1]);
}

void Form1::Text2_Change()
{
    if (Text2->text().isEmpty())
        return;
    const int levels = countInBox(Text2->text()).value_or(0);
    design_.FactorLevels[size_t(AskedFactor)] = levels;
    if (levels >= 2) {
        Command1->setEnabled(true);
        Text2->setText(QString::number(levels));
    } else {
        Command1->setEnabled(false);
    }
}

void Form1::Text3_Change()
{
    const QString text = Text3->text();
    if (!text.isEmpty() && !isAsciiLetter(text[0]) && text[0] != u'"') {
        prompter().MsgBox(QStringLiteral("The factor name must begin with an alphabetic character!"),
                          OKOnly | Critical, QStringLiteral("Error"));
        Text3->clear();
        return;
    }
    if (text.contains(u',')) {
        // The recent-files list keeps the names separated by commas.
        prompter().MsgBox(QStringLiteral("A factor name cannot contain a comma."),
                          OKOnly | Critical, QStringLiteral("Error!"));
        Text3->setText(QString(text).remove(u','));
        return;
    }
    design_.FactorNames[size_t(AskedFactor)] =
        text.isEmpty() ? text : text.left(1).toUpper() + text.mid(1);
}

void Form1::Text3_Click()
{
    SetTextColour(Text3, kNameColour);
    Text3->clear();
}

void Form1::Text4_Change()
{
    design_.ProblemLabel = Text4->text();
}

void Form1::CountBox_Click(QLineEdit* box)
{
    box->clear();
}

bool Form1::CountBox_KeyPress(QLineEdit* box, QKeyEvent* event)
{
    const int key = event->key();
    const QString text = event->text();
    if (key == Qt::Key_Tab || key == Qt::Key_Backtab || key == Qt::Key_Backspace
        || text.isEmpty())
        return false;
    // Keys held with Ctrl (select all, copy, paste, undo) and control
    // characters are the box's own commands, not input; pasted text that
    // is not a count leaves the box without a valid count.
    const bool control = text.size() == 1 && text[0].unicode() < 0x20;
    if ((event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier))
        || (control && key != Qt::Key_Return && key != Qt::Key_Enter))
        return false;
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        if (Val(Text2->text()) != 0) {
            if (box == Text1)
                Text2->setFocus(Qt::TabFocusReason);
            else
                Command1->setFocus(Qt::TabFocusReason);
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

void Form1::Command1_Click()
{
    Labelsitem->setEnabled(false);
    const QString name = Text3->text();
    if (!name.isEmpty() && !isAsciiLetter(name[0])) {
        prompter().MsgBox(QStringLiteral("The first character of the factor name must be a letter"),
                          OKCancel | Critical, QStringLiteral("Change required!"));
        return;
    }
    Text1->setEnabled(false);
    UpDown1->setEnabled(false);
    Label6->hide();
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
            Command3_Click();
            return;
        }
    }
    const unsigned __int128 scores = scoreCount(design_);
    if (scores > unsigned(kMaxScores)) {
        prompter().MsgBox(QStringLiteral("You have specified %1 scores, but the maximum allowed by "
                                         "the program is 16352 scores.")
                              .arg(decimalText(scores)),
                          OKOnly | Critical, QStringLiteral("Program Limitation!"));
        StartOverButton_Click();
        return;
    }
    design_.NumScores = std::int32_t(scores);
    design_.DesignScoreCount = design_.NumScores;
    Label4->setText(QStringLiteral("The program is expecting%1 scores.  Is that correct?")
                        .arg(Str(design_.NumScores)));
    Label4->show();
    Text2->setEnabled(false);
    UpDown2->setEnabled(false);
    Command1->hide();
    StartOverButton->hide();
    Command2->show();
    Command3->show();
    Command2->setFocus();
}

void Form1::Command2_Click()
{
    busyPointer().showBusy();
    if (Command2->text() == QLatin1String("&Proceed to Data Entry"))
        return handOverToDataEntry();

    design_.FullFactorNames = {};
    design_.DesignLevels = {};
    for (int i = 1; i <= design_.NumFactors; ++i) {
        design_.DesignLevels[size_t(i)] = design_.FactorLevels[size_t(i)];
        QString& name = design_.FactorNames[size_t(i)];
        if (name.contains(QLatin1String("factor name)")))
            name = name.left(1);
        if (name.isEmpty()) {
            AskedFactor = i;
            busyPointer().showDefault();
            prompter().MsgBox(QStringLiteral("Please enter a name for Factor %1").arg(i),
                              OKOnly | Exclamation, QStringLiteral("Error"));
            Text2->setText(QString::number(design_.FactorLevels[size_t(i)]));
            SetTextColour(Text3, kNameColour);
            Text3->clear();
            return backToQuestionsFor(i);
        }
    }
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
            AskedFactor = j;
            Text2->setText(QString::number(design_.FactorLevels[size_t(j)]));
            Text3->setText(design_.FactorNames[size_t(j)]);
            return backToQuestionsFor(j);
        }
    }

    const auto levels = design_.FactorLevels.begin();
    program_.engine.analysis.NumSubstantiveFactors = design_.NumFactors;
    program_.engine.analysis.MaxLevels = *std::max_element(levels + 1,
                                                           levels + 1 + design_.NumFactors);
    design_.DesignMaxLevels = program_.engine.analysis.MaxLevels;
    AskedFactor = 1;
    if (Command2->text() == QLatin1String("Yes, Enter &Labels for Levels..."))
        return openLevelLabels();
    handOverToDataEntry();
}

void Form1::Command3_Click()
{
    // Factor 1 is asked again before the count is rewritten, so that the
    // rewrite's generic name goes to factor 1 and not to the factor asked
    // last.
    AskedFactor = 1;
    Text1->setText(QStringLiteral(" ") + QString::number(design_.NumFactors));
    askFactor(1);
    SetTextColour(Text3, kGenericNameColour);
    Label4->hide();
    Label6->show();
    Command1->show();
    Command2->hide();
    Command3->hide();
    for (QWidget* w : std::initializer_list<QWidget*>{Text2, UpDown2, Text1, UpDown1})
        w->setEnabled(true);
    StartOverButton->show();
}

void Form1::StartOverButton_Click()
{
    AskedFactor = 1;
    setDefaultDesign();
    Label4->hide();
    Command1->show();
    Command1->setEnabled(true);
    Command2->hide();
    Command3->hide();
    Command2->setText(shell_.preferences.LevelLabelsPreference
                          ? QStringLiteral("Yes, Enter &Labels for Levels...")
                          : QStringLiteral("&Yes, Proceed to Data Entry"));
    design_.UseLevelLabels = shell_.preferences.LevelLabelsPreference;
    for (QWidget* w : std::initializer_list<QWidget*>{UpDown1, Text2, UpDown2})
        w->setEnabled(true);
    for (int i = 0; i < shell_.recent.RecentFileCount; ++i)
        mnuLastFile[size_t(i)]->setEnabled(true);
    Labelsitem->setEnabled(true);
}
