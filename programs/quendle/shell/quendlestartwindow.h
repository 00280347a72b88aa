#pragma once
// Quendle's start window: the shared start window's boxes asking, one at a
// time, the number of between factors, each one's levels and name, the
// number of time periods, the subjects in each treatment combination and
// each subject's number of scores; then the total for confirmation. Its
// menus hold the preferences, the recent files and the help.

#include "common/shell/startwindow.h"

namespace quendle {

struct QuendleProgram;

class QuendleStartWindow : public StartWindow {
    Q_OBJECT
public:
    explicit QuendleStartWindow(QuendleProgram& program);

    // Menus beyond the File menu.
    QMenu* preferencesMenu;
    QAction* levelLabelsAction;
    QAction* outlierCheckAction;
    QAction* showSmallFsAction;
    QAction* preferencesSeparator;
    QAction* runMaximizedAction;

    // The question being answered: 1..b the levels and name of between
    // factor QuestionIndex, b + 1 the time periods, b + 2 the subjects in
    // each treatment combination, b + 3 the scores of subject SubjectIndex.
    int QuestionIndex = 1;
    int SubjectIndex = 0;

    void onLoad();

    void onCountEdited() override;
    void onAnswerEdited() override;
    void onOkClicked() override;
    void onProceedClicked() override;
    void onAdjustClicked() override;
    void onStartOverClicked() override;
    void onPurposeTriggered() override;

    void onRecentFileTriggered(int index);
    void onLevelLabelsToggled();
    void onOutlierCheckToggled();
    void onShowSmallFsToggled();
    void onRunMaximizedToggled();

private:
    void createMenus();
    void connectMenus();

    // Steps of the questions.
    int betweenFactors() const;
    void resetBetweenFactors(int count);
    bool refuseTooFewLevels(int question);
    void askTimePeriods();
    void askSubjects();
    void askScoresOf(int subject);
    void totalDesign();
    void acceptDesign();
    void showAnswer(int value);
    void hideNameQuestion();

    QuendleProgram& program_;
};

}  // namespace quendle
