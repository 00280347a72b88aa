#pragma once
// The start window of the one-way programs: the shared start window's boxes
// asking how many groups there are, whether they are of equal size, the
// size of each (once, or group by group), whether the groups get labels and
// each label; then the total for confirmation. A program adds its menus,
// any question before these, and where the confirmed groups go.

#include "common/shell/groupdesign.h"
#include "common/shell/startwindow.h"

#include <array>

class QFrame;
class QRadioButton;

// The designed places of a one-way start window's controls (twips): the
// group count on the first line, the equal-sizes question and the size
// below it, with the equal-sizes answers in a frame over the size box, then
// the labels question with its answers, the label and the confirmation.
// The answers in the frame are placed inside it.
extern const std::array<ControlPlace, 22> kGroupsStartWindowPlaces;

// The start window options of a one-way program captioned `caption`.
StartWindowOptions OneWayStartWindowOptions(const QString& caption);

// Tab goes from `before` to the first of `answers`, then to the second,
// then on to where it went from `before`.
void InsertInTabOrder(QWidget* before, const std::array<QRadioButton*, 2>& answers);

class GroupsStartWindow : public StartWindow {
    Q_OBJECT
public:
    // The equal-sizes question's answers, in a frame over the size box.
    QFrame* equalSizesFrame;
    std::array<QRadioButton*, 2> equalSizesAnswers;  // Yes, No
    // The labels question's answers.
    std::array<QRadioButton*, 2> labelsAnswers;  // Yes, No

    // The preferences menu: Run Maximized, the outlier check, the
    // program's own preference, and the F-ratios below one.
    QMenu* preferencesMenu = nullptr;
    QAction* runMaximizedAction = nullptr;
    QAction* outlierCheckAction = nullptr;
    QAction* showSmallFsAction = nullptr;

    // The group whose size and label are being asked (from 1).
    int CurrentGroup = 1;
    bool EqualScores = false;
    bool EqualScoresAnswered = false;
    bool LabelsQuestionAsked = false;
    bool AnswerOrderWarned = false;

    void onCountEdited() override;
    void onAnswerEdited() override;
    void onEqualSizesAnswered(int index);
    void onLabelsAnswered(int index);
    void onOkClicked() override;

protected:
    // `maxGroups` bounds the count; `groups` holds the answers until the
    // program hands them to the design.
    GroupsStartWindow(Shell& shell, Design& design, StartNavigator& navigator,
                      const StartWindowOptions& options, GroupDesign& groups, int maxGroups);

    // Makes the preferences menu, the program's own checkable preference
    // `caption` third, and the Help menu; gives the program's item. The
    // program gives the items their help topics.
    QAction* createPreferenceMenus(const QString& caption);
    // Ticks the shared preference items as the stored preferences say.
    void showPreferences();

    // One Enter answers a question: in the size box it presses OK, in the
    // label box too, and in the group count box it moves on to the
    // equal-sizes answers while they stand in the size box's place.
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEqualSizesFrame();

    // The word the questions name a group by: "Group", or "Treatment".
    virtual QString unitWord() const { return QStringLiteral("Group"); }
    QString nameWord() const override { return unitWord(); }
    // The size question for group g ("How many scores are there in Group
    // 2?").
    virtual QString sizeQuestion(int g) const { return GroupSizeQuestion(g); }

    GroupDesign& groups() { return groups_; }
    void resetGroups(int count);
    void writeCount(int count);
    void askLabelsQuestion();
    void showConfirmation();
    // Asks group g's label, and on the unequal road before the labels
    // question its size; the focus in the box that asks.
    void askGroup(int g);
    // The focus in `box` with its text selected, so that the next key typed
    // replaces it.
    static void focusAnswerBox(QLineEdit* box);
    void labelEntry(int g);
    void keepTypedName();
    // The questions back at the group count: every answer given forgotten,
    // two groups of two, no labels, the design questions hidden.
    void resetQuestions();
    // Every load ends by resetting the questions, which shows the group
    // count and the first group's answers: the factor's are not shown.
    void loadDefaultDesign(int count) override { resetDesign(count); }
    // Every group named, first letters different; false, with the user at
    // the group to name again, when a name is refused.
    bool checkGroupNames();

    // The first size question after No to the equal-sizes question, and
    // the title of the reminder to answer that question first at OK.
    QString firstUnequalQuestion_ = QStringLiteral("How many scores are there in Group 1?");
    QString answerFirstTitleAtOk_ = QStringLiteral("Please answer the previous question!");

private:
    void createGroupControls();
    void connectGroupEvents();

    GroupDesign& groups_;
    const int maxGroups_;
};
