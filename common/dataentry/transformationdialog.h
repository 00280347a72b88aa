#pragma once
// The data transformation dialog: natural logarithm, rank order, arcsine,
// adding or multiplying by a constant, raising to a power, applied one at a
// time to the working scores, each on the result of the one before.
// "Finished" writes the transformed scores into the grid; "Revert" puts the
// accepted scores back.

#include "common/dataentry/gridvariant.h"
#include "common/shell/programwindow.h"
#include "common/shell/layout.h"


#include <array>

class ScoreVector;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class Shell;

class TransformationDialog : public ProgramWindow {
    Q_OBJECT
public:
    // The dialog on `scores`, as the grid variant's `options` say.
    TransformationDialog(Shell& shell, ScoreVector& scores, const DataEntryOptions& options);

    // Controls, in the order of the designed positions.
    QLabel* manyTransformationsLabel;
    QLabel* oneAtATimeLabel;
    QGroupBox* optionsFrame;
    std::array<QRadioButton*, 6> transformationOptions;
    QLabel* constantLabel;
    QLineEdit* constantBox;
    QPushButton* FinishedButton;
    QPushButton* ApplyButton;
    QPushButton* CancelButton;

    // The option chosen last (0 to 5); 10 after a refusal, when the next
    // choice only clears the options; -1 once it has, until the user
    // chooses again. Nothing is applied while it is not an option.
    static constexpr int kRefused = 10;
    static constexpr int kNoChoice = -1;
    int ChosenTransformation = 0;
    double EnteredConstant = 0;

    void onLoad();
    void onResized();
    void onTransformationChosen(int index);
    void onConstantEdited();
    void onApplyClicked();
    void onCancelClicked();
    void onFinishedClicked();
    void onControlRightClicked(QWidget* control);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void createControls();
    void connectEvents();
    void refuse(int index, const QString& text, int helpTopic);
    bool checkPower();
    void applyTail();
    void deselectAll();

    Shell& shell_;
    ScoreVector& scores_;
    const DataEntryOptions options_;
    ProportionalLayout layout_;
};
