#pragma once
// The design window: asks, one question after the other,
// which factor holds the subjects and which the replicates, which analyses
// to run, whether the design is crossed or nested, the algebraic model, the
// transformation toward additivity or the test of deviations, and the basis
// of the polynomial coefficients. Every answer goes at once into the
// problem's analysis choices; "Show Anova Table" runs the analysis.

#include "common/problem/factornames.h"
#include "common/shell/layout.h"
#include "common/shell/programwindow.h"

#include <QHash>

#include <array>

class QAction;
class QCheckBox;
class QGroupBox;
class QMenu;
class QPushButton;
class QRadioButton;
class Shell;
struct Design;

namespace tesselin {

struct TesselinWindows;
struct EngineState;
struct TesselinProgram;

class DesignWindow : public ProgramWindow {
    Q_OBJECT
public:
    explicit DesignWindow(TesselinProgram& program);

    // Controls, in the order of the designed positions.
    QGroupBox* designationFrame;
    std::array<QRadioButton*, 7> Designate;
    QGroupBox* analysesFrame;
    std::array<QRadioButton*, 3> AnovType;
    QGroupBox* structureFrame;
    std::array<QRadioButton*, 2> Structype;
    QPushButton* NestButton;
    QGroupBox* modelFrame;
    std::array<QRadioButton*, 2> Model;
    QGroupBox* deviationsFrame;
    std::array<QRadioButton*, 3> Residual;
    QGroupBox* coefficientsFrame;
    std::array<QRadioButton*, 4> Coefftype;
    QCheckBox* Geomeans;
    QPushButton* ScaleValues;
    QPushButton* Coeffbutton;
    QPushButton* Calculate;
    QPushButton* ClearSettings;
    QPushButton* TransformationButton;
    QPushButton* CancelButton;

    QMenu* Helpitem;
    QAction* contentsitem;
    QAction* searchitem;
    QAction* howtoitem;

    // Kept for the window's lifetime. The smallest working score or 1,
    // found when geometric means are asked for; below 0 the scores were
    // shifted (or offered a shift) to make them positive.
    double EuclidizationMinimum = 0;
    // The help topic of the designation frame: the Replicates question,
    // then the designations made.
    int DesignationHelpTopic = 0;

    const ProportionalLayout& layout() const { return layout_; }
    // The help topic a right click shows over `control`; 0 when none.

    // Window events.
    void loadWindow();
    void onResized();

    // The analysis choices.
    void onDesignationClicked(int index);
    void onAnalysesClicked(int index);
    void onStructureClicked(int index);
    void onNestClicked();
    void onModelClicked(int index);
    void onDeviationsClicked(int index);
    void onCoefficientsBasisClicked(int index);
    void onGeometricMeansClicked();

    // Leaving the window.
    void onCalculateClicked();
    void onCancelClicked();
    void onScaleValuesClicked();
    void onCoefficientsClicked();
    void onTransformationClicked();
    void onClearSettingsClicked();

    // Selects an option from a statement; its handler runs as for a click,
    // also when it was selected already.
    static void Select(QRadioButton* option);
    // Clears an option without running anything.
    static void Deselect(QRadioButton* option);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createControls();
    void createFrames(QWidget* area);
    void createButtons(QWidget* area);
    void createMenus();
    void connectEvents();

    // Steps shared by the handlers.
    void askSubjectsQuestion();
    void setDesignationFrameEnabled(bool enabled);
    void designationsDone();
    void refuseTooFewSubstantive();
    bool warnTwoByTwoPairs();
    void additiveModel();
    bool multiplicativeModel();
    void additivityChoice(int index);
    void geometricMeansCheck();
    void readyToRun();
    void setHelpTopic(QObject* control, int topic);
    void runAnalysis();
    void undoRunPreparation(const QString& label);
    void abortToGrid(const QString& label);
    void unloadSelf();
    void startOver();
    void nestingDialogClosed(bool accepted);
    // False, after a message that asks for it, when the design is nested
    // but no nesting relationship has been selected.
    bool nestingDeclared();

    TesselinProgram& program_;
    Shell& shell_;
    EngineState& engine_;
    TesselinWindows& windows_;
    ProportionalLayout layout_;
};

// Shows the design window, loading it when it is not loaded.
DesignWindow* ShowDesignWindow(TesselinProgram& program);

// The analysis choices as the design window leaves them before the first
// question, ready to be answered again; the working scores are
// reloaded for the whole design.
void ResetDesignSpecification(TesselinProgram& program);

}  // namespace tesselin
