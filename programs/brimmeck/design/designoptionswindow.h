#pragma once
// The Design Options window: fixed prose on the choices of the design
// window (independent groups with a replicates factor,
// repeated measures with a subjects factor, no F ratios, nesting), with a
// way on to the nesting explanation.

#include "common/shell/explanationwindow.h"

class QLabel;

namespace brimmeck {

struct BrimmeckProgram;

class DesignOptionsWindow : public ExplanationWindow {
    Q_OBJECT
public:
    explicit DesignOptionsWindow(BrimmeckProgram& program);

    QPushButton* NestingButton;
    QLabel* otherChoicesLabel;
    QLabel* designKindsLabel;

    // The two explanations as stored, paragraphs broken by a lone carriage
    // return.
    QString DesignKindsText;
    QString OtherChoicesText;

    void loadWindow();
    void onNestingClicked();
    void onReturnClicked() override;

protected:
    void stack() override;
    QString clipText() const override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    BrimmeckProgram& program_;
};

}  // namespace brimmeck
