#pragma once
// The Nesting Explanation window: fixed prose on what nesting means and
// what the program does with complex nests.

#include "common/shell/explanationwindow.h"

class QLabel;

namespace brimmeck {

struct BrimmeckProgram;

class NestingExplanationWindow : public ExplanationWindow {
    Q_OBJECT
public:
    explicit NestingExplanationWindow(BrimmeckProgram& program);

    QLabel* nestingLabel;
    QLabel* complexNestsLabel;

    void loadWindow();
    void onReturnClicked() override;

protected:
    void stack() override;
    QString clipText() const override;

private:
    BrimmeckProgram& program_;
};

}  // namespace brimmeck
