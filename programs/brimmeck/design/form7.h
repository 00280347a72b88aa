#pragma once
// The Nesting Explanation window: fixed prose on what nesting means and
// what the program does with complex nests.

#include "common/shell/explanationwindow.h"

class QLabel;

namespace brimmeck {

struct BrimmeckProgram;

class Form7 : public ExplanationWindow {
    Q_OBJECT
public:
    explicit Form7(BrimmeckProgram& program);

    QLabel* Label1;
    QLabel* Label2;

    void Form_Load();
    void ReturnButton_Click() override;

protected:
    void stack() override;
    QString clipText() const override;

private:
    BrimmeckProgram& program_;
};

}  // namespace brimmeck
