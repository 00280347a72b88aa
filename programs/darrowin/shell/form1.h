#pragma once
// Darrowin's start window: the shared start window's boxes asking how many
// groups there are, whether they are of equal size, the size of each (once,
// or group by group), whether the groups get labels and each label; then
// the total for confirmation. Its menus hold the preferences, the recent
// files and the help.

#include "common/shell/startwindow.h"

class QFrame;
class QRadioButton;

namespace darrowin {

struct DarrowinProgram;
struct GroupDesign;

class Form1 : public StartWindow {
    Q_OBJECT
public:
    explicit Form1(DarrowinProgram& program);

    // The equal-sizes question's answers, in a frame over the size box.
    QFrame* Frame1;
    std::array<QRadioButton*, 2> Option2;  // Yes, No
    // The labels question's answers.
    std::array<QRadioButton*, 2> Option1;  // Yes, No

    // Menus beyond the File menu.
    QMenu* PreferenceItem;
    QAction* MaxItem;
    QAction* Outlieritem;
    QAction* Meanitem;
    QAction* ShowFsitem;

    // The group whose size and label are being asked (from 1).
    int CurrentGroup = 1;
    bool EqualScores = false;
    bool EqualScoresAnswered = false;
    bool LabelsQuestionAsked = false;
    bool AnswerOrderWarned = false;

    void Form_Load();

    void Text1_Change() override;
    void Text2_Change() override;
    void Option2_Click(int index);
    void Option1_Click(int index);
    void Command1_Click() override;
    void Command2_Click() override;
    void Command3_Click() override;
    void StartOverButton_Click() override;
    void PurposeItem_Click() override;

    void Meanitem_Click();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void createControls();
    void createMenus();
    void connectEvents();
    void placeFrame();

    // Steps of the questions.
    GroupDesign& groups();
    void resetGroups(int count);
    void writeCount(int count);
    void askLabelsQuestion();
    void showConfirmation();
    void askGroup(int g);
    void labelEntry(int g);
    bool checkGroupNames();
    void keepTypedName();

    DarrowinProgram& program_;
};

// The generic name of group j of k until the user names it: the group's
// letter for up to 26 groups, "G" and its number beyond.
QString GenericGroupName(int group, int groups);
bool IsGenericGroupName(const QString& name);
// "Group 2 label: (Please use ...)" and "How many scores are there in
// Group 2?".
QString GroupLabelCaption(int group);
QString GroupSizeQuestion(int group);

}  // namespace darrowin
