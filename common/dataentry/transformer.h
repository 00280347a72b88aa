#pragma once
// The data transformation dialog: natural logarithm, rank order, arcsine,
// adding or multiplying by a constant, raising to a power, applied one at a
// time to the working scores, each on the result of the one before.
// "Finished" writes the transformed scores into the grid; "Revert" puts the
// accepted scores back.

#include "common/dataentry/scoretarget.h"
#include "common/shell/programwindow.h"
#include "common/shell/layout.h"


#include <array>
#include <memory>

class DataEntry;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class Shell;

class Transformer : public ProgramWindow {
    Q_OBJECT
public:
    // The dialog on the data grid's scores, or on those of `target`.
    explicit Transformer(DataEntry& dataEntry, std::unique_ptr<ScoreTarget> target = {});

    // Controls, in the order of the designed positions.
    QLabel* Label2;
    QLabel* Label3;
    QGroupBox* Frame3D1;
    std::array<QRadioButton*, 6> optType;
    QLabel* Label1;
    QLineEdit* Text1;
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

    void Form_Load();
    void Form_Resize();
    void optType_Click(int index);
    void Text1_Change();
    void ApplyButton_Click();
    void CancelButton_Click();
    void FinishedButton_Click();
    void Control_MouseUp(QWidget* control);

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

    DataEntry& dataEntry_;
    Shell& shell_;
    std::unique_ptr<ScoreTarget> target_;
    ProportionalLayout layout_;
};
