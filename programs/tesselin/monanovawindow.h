#pragma once
// The window of the monotone transformation toward additivity: its three
// stopping parameters and the approach to ties, adjusted and checked
// through one button that cycles from the defaults to the user's values and
// back; Calculate steps through the subjects and the group, runs the
// transformation and leads on to the table, the plots and the
// transformation graph of the transformed scores. The window hides while
// they show and comes back with its state when they return.

#include "common/shell/layout.h"
#include "common/shell/programwindow.h"
#include "programs/tesselin/engine/monanova.h"

#include <array>

class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class Shell;

namespace tesselin {

struct EngineState;
struct TesselinProgram;
struct TesselinWindows;

class MonanovaWindow : public ProgramWindow {
    Q_OBJECT
public:
    explicit MonanovaWindow(TesselinProgram& program);

    // Controls, in the order of the designed positions.
    QLabel* Instructions;
    QLabel* minimumStressLabel;
    QLabel* stressChangeLabel;
    QLabel* maximumIterationsLabel;
    QLineEdit* minimumStressBox;
    QLineEdit* stressChangeBox;
    QLineEdit* maximumIterationsBox;
    QGroupBox* tiesFrame;
    std::array<QRadioButton*, 2> Ties;
    QPushButton* CalculateButton;
    QPushButton* ViewButton;
    QPushButton* AnovaButton;
    QPushButton* PlotsButton;
    QPushButton* Adjustbutton;
    QPushButton* ReductionButton;
    QPushButton* CancelButton;

    QMenu* Fileitem;
    QAction* Exititem;

    const ProportionalLayout& layout() const { return layout_; }

    void loadWindow();
    void onResized();
    void onAdjustClicked();
    void onParameterKeyPressed();
    void onTiesClicked(int index);
    void onCalculateClicked();
    void onAnovaClicked();
    void onPlotsClicked();
    void onViewClicked();
    void onReductionClicked();
    void onCancelClicked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createControls();
    void connectEvents();
    void applyDefaults();
    void setParametersOpen(bool open);
    void setResultsEnabled(bool enabled);
    bool parametersAccepted();
    void refuseParameter(QLineEdit* box, const QString& text);
    void startFromTheProblem();
    void resetRun();
    void untransformedCells();
    void stepSubjects();
    void runTransformation();
    void putScoresIntoCells();
    void showRunLabel();

    TesselinProgram& program_;
    Shell& shell_;
    EngineState& engine_;
    TesselinWindows& windows_;
    ProportionalLayout layout_;
    MonanovaParameters parameters_;
    MonanovaRun run_;
};

// Shows the window: the loaded one with its state when it only hid itself,
// else a new one with the defaults.
MonanovaWindow* ShowMonanovaWindow(TesselinProgram& program);

}  // namespace tesselin
