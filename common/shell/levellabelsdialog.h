#pragma once
// The level labels dialog: asks for a label of one or two characters for
// every level of every factor of the design just entered, or takes the level
// numbers for a whole factor, refuses equal labels within a factor, and
// returns to the window that opened it.

#include "common/shell/programwindow.h"
#include "common/problem/problem.h"
#include "common/shell/layout.h"


class QLabel;
class QLineEdit;
class QPushButton;
class Shell;

// Empties the design's level labels and sizes them for its factors, each
// with room for the largest number of levels, ready for the dialog.
void PrepareLevelLabels(Design& design);

// What differs between the programs' level labels dialogs.
struct LevelLabelsOptions {
    // A factor that gets no labels: it is never asked for nor checked, and
    // the dialog passes on to the factor after it (kNoFactor: every factor
    // is asked).
    int skippedFactor = kNoFactor;
    // The message about equal labels writes the factor number after
    // "Factor " (with the number's own blank, two blanks in all) rather
    // than directly after "Factor".
    bool blankBeforeRepeatedFactor = false;
};

class LevelLabelsDialog : public ProgramWindow {
    Q_OBJECT
public:
    LevelLabelsDialog(Shell& shell, Design& design, const LevelLabelsOptions& options = {});

    QLabel* noteLabel;
    QLabel* questionLabel;
    QLineEdit* labelBox;
    QPushButton* OKButton;
    QPushButton* cellIndicesButton;
    QPushButton* CancelButton;
    QPushButton* FinishedButton;
    QPushButton* RestartButton;

    int CurrentFactor = 0;
    int CurrentLevel = 0;
    int ReenteredFactor = 0;  // the factor sent back for correction; 0 none

    void onLoad();
    void onResized();
    void onLabelEdited();
    void onLabelBoxClicked();
    void onOkClicked();
    void onCellIndicesClicked();
    void onFinishedClicked();
    void onCancelClicked();
    void onRestartClicked();

signals:
    // The dialog has been unloaded; the window that opened it is to be
    // shown again.
    void returned();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void createControls();
    void connectEvents();
    QString questionPrompt(int factor, int level) const;
    QString requestPrompt(int factor, int level) const;
    void askAgain();
    bool skipped(int factor) const;
    int firstFactor() const;
    void doneState();
    void leave();

    Shell& shell_;
    Design& design_;
    LevelLabelsOptions options_;
    ProportionalLayout layout_;
};
