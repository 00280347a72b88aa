#pragma once
// The data screening dialog: every working score below a limit, equal to a
// value, above a limit or between two limits is replaced by a value the user
// gives. One screen is applied at a time, each on the result of the one
// before (and of any transformation). "Finished" and "Revert" return to the
// grid as the transformation dialog does.

#include "common/dataentry/scoretarget.h"
#include "common/shell/programwindow.h"
#include "common/dataentry/screening.h"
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

class Datascreen : public ProgramWindow {
    Q_OBJECT
public:
    // The dialog on the data grid's scores, or on those of `target`.
    explicit Datascreen(DataEntry& dataEntry, std::unique_ptr<ScoreTarget> target = {});
    ~Datascreen() override;

    // Controls, in the order of the designed positions.
    QLabel* Label2;
    QLabel* Label3;
    QGroupBox* Frame1;
    std::array<QRadioButton*, 4> Option1;
    QLabel* Label5;
    QLineEdit* Text1;
    QLabel* Label4;
    QLabel* Label6;
    QLineEdit* Text3;
    QLabel* Label1;
    QLineEdit* Text2;
    QPushButton* FinishedButton;
    QPushButton* ApplyButton;
    QPushButton* CancelButton;

    int ScreenRule = 0;
    double FirstLimit = 0;
    double SecondLimit = 0;
    double ReplacementValue = 0;
    QString SavedFontName;

    void Form_Load();
    void Form_Resize();
    void Form_Unload();
    void Option1_Click(int index);
    void Text1_Change();
    void Text3_Change();
    void Text2_Change();
    void Text1_KeyPress(int keyAscii);
    void Text3_KeyPress(int keyAscii);
    void Text2_KeyPress(int keyAscii);
    void ApplyButton_Click();
    void CancelButton_Click();
    void FinishedButton_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void createControls();
    void connectEvents();
    void updateApply();
    QChar boxSeparator() const;
    void deselectAll();

    DataEntry& dataEntry_;
    Shell& shell_;
    std::unique_ptr<ScoreTarget> target_;
    ProportionalLayout layout_;
    // Whether each box holds a number now: a box whose text is no number
    // (a lone minus sign, a letter) gives nothing to apply.
    bool firstValid_ = false;
    bool secondValid_ = false;
    bool replacementValid_ = false;
    bool unloaded_ = false;
};
