#pragma once
// The scale values window: one substantive factor at a time, the marginal
// means of its levels (its functional scale values) or the orthogonal
// polynomial coefficients the multiplicative model uses, first for each
// subject in turn and then for the group. In scale-value mode two typed
// values per factor rescale the values linearly; in coefficient mode the
// degrees are shown one after the other. The values shown go to the
// clipboard, to the printer and to Word.

#include "common/shell/layout.h"
#include "common/shell/programwindow.h"
#include "programs/tesselin/engine/polynomials.h"
#include "programs/tesselin/engine/rescaling.h"

#include <QHash>

#include <vector>

class FlexGrid;
class QAction;
class QLabel;
class QMenu;
class QPushButton;
class Shell;

namespace tesselin {

struct EngineState;
struct TesselinWindows;

class ScaleValuesWindow : public ProgramWindow {
    Q_OBJECT
public:
    explicit ScaleValuesWindow(TesselinWindows& windows);

    // Controls, in the order of the designed positions.
    QLabel* valuesTitleLabel;  // what the values are
    QLabel* valuesOwnerLabel;  // whose values they are
    FlexGrid* valuesGrid;
    QPushButton* NextFactorButton;
    QPushButton* NextSubjectButton;
    QPushButton* GroupButton;
    QPushButton* SkipButton;
    QPushButton* RescaleButton;
    QPushButton* ReturnButton;

    QMenu* Fileitem;
    QAction* printitem;
    QAction* NewWinword;
    QAction* ExistingWinword;
    QAction* printsetup;
    QAction* Exititem;
    QMenu* Edititem;
    QAction* Copyitem;
    QMenu* Helpitem;
    QAction* Contentsitem;
    QAction* SearchItem;
    QAction* Howtoitem;

    // The window's state, created at its load.
    int CurrentFactor = 0;
    int CurrentSubject = 1;
    int CoefficientDegree = 1;
    double LetterWidth = 0;  // twips of "W" in the window's font
    bool GroupMode = false;
    bool RescalingActive = false;
    bool RescaleCheckFailed = false;
    std::vector<bool> FactorSkipped;
    std::vector<double> ShownValues;    // levels from 1
    std::vector<double> RescaledValues;  // levels from 1
    // RescaleEntered[factor][level]; RescaledSums[factor][level] holds the
    // sum of the subjects' rescaled values so far, NaN where a subject's
    // value was undefined.
    std::vector<std::vector<bool>> RescaleEntered;
    std::vector<RescalePair> RescalePairs;  // by factor
    std::vector<std::vector<double>> RescaledSums;

    // The scale values the load computed, for the group and each subject.
    const ScaleValueTables& scaleValues() const { return values_; }
    const ProportionalLayout& layout() const { return layout_; }

    // Window events; the load is false when the values could not be
    // computed (the user was told why).
    bool loadWindow();
    void onResized();

    void onNextFactorClicked();
    void onNextSubjectClicked();
    void onGroupClicked();
    void onSkipClicked();
    void onRescaleClicked();
    void onReturnClicked();
    void onValuesGridClicked();
    void onValuesGridKeyPressed(int& keyAscii);
    void onCopyItemTriggered();
    void onPrintItemTriggered();
    void onNewWinwordTriggered();
    void onExistingWinwordTriggered();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Whose values a display shows.
    enum class Target { SingleSubject, Subject, Group };

    void createControls();
    void createMenus();
    void connectEvents();

    // Shared steps (scalevalueswindow_steps.cpp).
    bool coefficientMode() const;
    bool hasSubjects() const;
    int subjectCount() const;
    Target target() const;
    int levelsOf(int factor) const;
    int firstFactor(bool passSkipped) const;
    QString factorName(int factor) const;
    QString subjectLabel(int subject) const;
    QString groupLabel() const;
    QString firstLabel(const QString& singleSubject) const;
    void buildGrid(double widthPerLetter);
    void fillValues();
    void fillCoefficients(int degree);
    void sizeGrid(double widthFactor, double extraRows);
    void measureLetterWidth();
    void nextFactor();
    void endOfFactors();
    void askForLaterPair();
    void startRescaling();
    void inputsOK();
    bool checkRescaledValues();
    void refuseRescaledValues(const QString& message);
    void showRescaledValues();
    void showNextDegree();
    void selectFirstRescaledCell();
    QString nextDegreeCaption(int degree) const;
    void printPage();
    bool writeValuesToWord(bool existingDocument);

    TesselinWindows& windows_;
    Shell& shell_;
    EngineState& engine_;
    ProportionalLayout layout_;
    ScaleValueTables values_;
    std::vector<double> columnFractions_;
};

// Loads the scale values window and shows it, in the mode ShowCoefficients
// chose. When the values cannot be computed the user has been told why, the
// design window comes back and the result is null.
ScaleValuesWindow* ShowScaleValuesWindow(TesselinWindows& windows);

}  // namespace tesselin
