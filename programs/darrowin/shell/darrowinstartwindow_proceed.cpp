// Darrowin's proceed to data entry: every group named, first letters
// different, and the confirmed design handed to the shared problem.

#include "programs/darrowin/shell/darrowinstartwindow.h"

#include "common/shell/shell.h"
#include "platform/basic.h"
#include "platform/busypointer.h"
#include "platform/prompter.h"
#include "programs/darrowin/darrowinprogram.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

namespace darrowin {

using namespace MsgBoxStyle;

// The label entry of group g after a refused name.
void DarrowinStartWindow::labelEntry(int g)
{
    CurrentGroup = g;
    answerBox->setText(QString::number(groups().sizes[size_t(g - 1)]));
    nameBox->setText(groups().names[g - 1]);
    hintLabel->setText(GroupLabelCaption(g));
    answerQuestionLabel->setText(GroupSizeQuestion(g));
    for (QWidget* w : std::initializer_list<QWidget*>{confirmationLabel, proceedButton, adjustButton})
        w->hide();
    okButton->show();
    hintLabel->show();
    nameBox->show();
    nameBox->setFocus();
}

// Every group named (a generic name becomes its letter) and, up to 26
// groups, every first letter different. False, with the user at the group
// to correct, when a name is refused.
bool DarrowinStartWindow::checkGroupNames()
{
    QStringList& names = groups().names;
    const int k = groups().count();
    for (int j = 1; j <= k; ++j) {
        QString& name = names[j - 1];
        if (IsGenericGroupName(name))
            name = name.left(1);
        if (name.isEmpty()) {
            busyPointer().showDefault();
            prompter().MsgBox(QStringLiteral("Please enter a name for Group") + Str(j),
                              OKOnly | Exclamation, QStringLiteral("Error"));
            labelEntry(j);
            SetTextColour(nameBox, kNameColour);
            return false;
        }
    }
    if (k > 26)
        return true;
    for (int i = 1; i < k; ++i) {
        for (int j = i + 1; j <= k; ++j) {
            if (names[i - 1].left(1).toUpper() != names[j - 1].left(1).toUpper())
                continue;
            busyPointer().showDefault();
            prompter().MsgBox(QStringLiteral("The program requires the first letter of all Group "
                                             "names to be unique.  Please change the name of "
                                             "either ")
                                  + names[i - 1] + QStringLiteral(" or ") + names[j - 1]
                                  + QStringLiteral("."),
                              OKOnly | Critical, QStringLiteral("Change required!"));
            labelEntry(i);
            return false;
        }
    }
    return true;
}

// The confirmed design goes to the shared problem as one factor, the
// groups, with the groups' sizes beside it.
void DarrowinStartWindow::onProceedClicked()
{
    busyPointer().showBusy();
    if (!checkGroupNames())
        return;
    const int k = groups().count();
    design_.NumFactors = 1;
    design_.FactorLevels[1] = k;
    design_.DesignLevels[1] = k;
    design_.FactorNames[1] = QStringLiteral("Group");
    design_.FullFactorNames = {};
    design_.ScoresPerGroup = groups().sizes;
    design_.UseLevelLabels = groups().useLabels;
    design_.LevelLabels = {};
    if (groups().useLabels)
        design_.LevelLabels[1] = QStringList{QString()} + groups().names;
    design_.DesignMaxLevels = *std::max_element(groups().sizes.begin(), groups().sizes.end());
    design_.NumScores = groups().scoreCount();
    design_.DesignScoreCount = design_.NumScores;
    CurrentGroup = 1;
    handOver();
}

}  // namespace darrowin
