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

class DarrowinStartWindow : public StartWindow {
    Q_OBJECT
public:
    explicit DarrowinStartWindow(DarrowinProgram& program);

    // The equal-sizes question's answers, in a frame over the size box.
    QFrame* equalSizesFrame;
    std::array<QRadioButton*, 2> equalSizesAnswers;  // Yes, No
    // The labels question's answers.
    std::array<QRadioButton*, 2> labelsAnswers;  // Yes, No

    // Menus beyond the File menu.
    QMenu* preferencesMenu;
    QAction* runMaximizedAction;
    QAction* outlierCheckAction;
    QAction* meanResponseAction;
    QAction* showSmallFsAction;

    // The group whose size and label are being asked (from 1).
    int CurrentGroup = 1;
    bool EqualScores = false;
    bool EqualScoresAnswered = false;
    bool LabelsQuestionAsked = false;
    bool AnswerOrderWarned = false;

    void onLoad();

    void onCountEdited() override;
    void onAnswerEdited() override;
    void onEqualSizesAnswered(int index);
    void onLabelsAnswered(int index);
    void onOkClicked() override;
    void onProceedClicked() override;
    void onAdjustClicked() override;
    void onStartOverClicked() override;
    void onPurposeTriggered() override;

    void onMeanResponseToggled();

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
