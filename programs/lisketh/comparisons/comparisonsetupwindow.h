#pragma once
// The comparisons set-up window "Set up Comparisons": the choice between
// inter-group comparisons and trend tests (one component against the
// remainder, or all components), the number of comparisons or the degree,
// then the entry, group by group, of the coefficients of each set or of
// the abscissa values, each set and the abscissa values checked as they are
// finished. Once the entry is accepted the comparisons can be computed
// (the comparison table window) or their coefficients displayed.

#include "common/shell/layout.h"
#include "common/shell/programwindow.h"

#include <QString>

class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class Shell;
class UpDown;

namespace lisketh {

struct ComparisonSetup;
struct LiskethProgram;

class ComparisonSetupWindow : public ProgramWindow {
    Q_OBJECT
public:
    explicit ComparisonSetupWindow(LiskethProgram& program);

    QGroupBox* comparisonTypeFrame;
    // [0] "Trend Test(s)" (then "Single component vs. remainder"), [1]
    // "Inter-group Specific Comparisons" (then "All components").
    QRadioButton* typeOptions[2];
    QLabel* countLabel;
    QLineEdit* countBox;
    UpDown* countUpDown;
    QPushButton* OKButton;
    QLabel* setPromptLabel;
    QLabel* groupPromptLabel;
    QLineEdit* valueBox;
    QPushButton* NextButton;
    QPushButton* ComputeButton;
    QPushButton* DisplayButton;
    QPushButton* RedefineButton;
    QPushButton* ReturnButton;
    QPushButton* RestartButton;

    QMenu* FileItem;
    QAction* ExitItem;
    QMenu* HelpItem;
    QAction* ContentsItem;
    QAction* SearchItem;
    QAction* HowtoItem;

    // The entry's place: the set (from 1) and the group (from 1).
    int CurrentSet = 1;
    int CurrentGroup = 1;

    const ProportionalLayout& layout() const { return layout_; }

    void onLoad();
    void onTypeClicked(int index);
    void onOKClicked();
    void onCountChanged();
    void onNextClicked();
    void onComputeClicked();
    void onDisplayClicked();
    void onRedefineClicked();
    void onReturnClicked();
    void onRestartClicked();
    void onResized();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createControls();
    void createMenus();
    void placeTypeOptions();
    void connectEvents();
    ComparisonSetup& setup();
    bool coefficientsOnly() const;
    int groupCount() const;
    QString groupsWord() const;
    QString treatmentOrGroup() const;
    QString prompt(const QString& head, int number) const;
    void dimension(int count);
    void openAbscissaEntry();
    void openAllComponents();
    void openEntry();
    void showEntry(bool shown);
    void storeValue(bool last);
    void checkCoefficientSet();
    void checkOrthogonality();
    void checkAbscissaValues();
    void enterReadyState();
    void focusNextStep();
    void redefine();
    void focusCountBox();

    LiskethProgram& program_;
    Shell& shell_;
    ProportionalLayout layout_;
    QString SetPrompt;
    QString ItemPrompt;
};

}  // namespace lisketh
