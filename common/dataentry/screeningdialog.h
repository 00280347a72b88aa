#pragma once
// The data screening dialog: every working score below a limit, equal to a
// value, above a limit or between two limits is replaced by a value the user
// gives. One screen is applied at a time, each on the result of the one
// before (and of any transformation). "Finished" and "Revert" return to the
// grid as the transformation dialog does.

#include "common/dataentry/gridvariant.h"
#include "common/shell/programwindow.h"
#include "common/dataentry/screening.h"
#include "common/shell/layout.h"


#include <array>

class ScoreVector;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class Shell;

class ScreeningDialog : public ProgramWindow {
    Q_OBJECT
public:
    // The dialog on `scores`, as the grid variant's `options` say.
    ScreeningDialog(Shell& shell, ScoreVector& scores, const DataEntryOptions& options);
    ~ScreeningDialog() override;

    // Controls, in the order of the designed positions.
    QLabel* manyScreensLabel;
    QLabel* oneAtATimeLabel;
    QGroupBox* replaceFrame;
    std::array<QRadioButton*, 4> ruleOptions;
    QLabel* aboveLabel;
    QLineEdit* firstLimitBox;
    QLabel* andLabel;
    QLabel* belowLabel;
    QLineEdit* secondLimitBox;
    QLabel* withLabel;
    QLineEdit* replacementBox;
    QPushButton* FinishedButton;
    QPushButton* ApplyButton;
    QPushButton* CancelButton;

    int ScreenRule = 0;
    double FirstLimit = 0;
    double SecondLimit = 0;
    double ReplacementValue = 0;
    QString SavedFontName;

    void onLoad();
    void onResized();
    void onUnload();
    void onRuleChosen(int index);
    void onFirstLimitEdited();
    void onSecondLimitEdited();
    void onReplacementEdited();
    void onFirstLimitKeyPressed(int keyAscii);
    void onSecondLimitKeyPressed(int keyAscii);
    void onReplacementKeyPressed(int keyAscii);
    void onApplyClicked();
    void onCancelClicked();
    void onFinishedClicked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void createControls();
    void connectEvents();
    void updateApply();
    QChar boxSeparator() const;
    void deselectAll();
    // A value box's text that is neither a number nor the start of one
    // ("9x", "abc90", typed or pasted) is refused with a message and the box
    // emptied, as the other number boxes refuse a letter; true when `box`
    // was refused.
    bool refuseNonNumber(QLineEdit* box);

    Shell& shell_;
    ScoreVector& scores_;
    const DataEntryOptions options_;
    ProportionalLayout layout_;
    // Whether each box holds a number now: a box whose text is no number
    // (a lone minus sign, a letter) gives nothing to apply.
    bool firstValid_ = false;
    bool secondValid_ = false;
    bool replacementValid_ = false;
    bool unloaded_ = false;
};
