#pragma once
// Lisketh's start window: the design type (independent groups or repeated
// measures), then the one-way start window's questions in the type's words
// (the number of groups or treatments, equal or unequal sizes for groups,
// the sizes or the subjects per treatment, the labels), the total for
// confirmation and the hand-over to data entry. Its menus hold the
// preferences (with coefficients without data), the recent files and the
// help.

#include "common/shell/groupsstartwindow.h"

namespace lisketh {

struct LiskethProgram;

class LiskethStartWindow : public GroupsStartWindow {
    Q_OBJECT
public:
    explicit LiskethStartWindow(LiskethProgram& program);

    // The design type question and its answers, in a frame.
    QLabel* designTypePrompt;
    QFrame* designTypeFrame;
    std::array<QRadioButton*, 2> designTypeAnswers;  // Independent Groups, Repeated Measures

    // The preferences menu's own item.
    QAction* coefficientsOnlyAction;

    void onLoad();

    void onDesignTypeChosen(int index);
    void onProceedClicked() override;
    void onAdjustClicked() override;
    void onStartOverClicked() override;
    void onPurposeTriggered() override;
    void onCoefficientsOnlyToggled();

protected:
    QString unitWord() const override;
    QString sizeQuestion(int g) const override;
    void confirmationShown() override;
    void openRecentEntry(int entry) override;

private:
    void createControls();
    void connectEvents();
    bool coefficientsOnly() const;
    void showProceedCaption();
    void proceedToCoefficients();
    void renameGenericGroups();

    LiskethProgram& program_;
};

}  // namespace lisketh
