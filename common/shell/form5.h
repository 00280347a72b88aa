#pragma once
// The About box: the program's icon, its version and the credits. The start
// window's Help menu shows it modally; OK hides it (the next opening shows
// the same window again), the close box unloads it.

#include "common/shell/programwindow.h"
#include "common/shell/layout.h"


class QLabel;
class QPushButton;
class Shell;

class Form5 : public ProgramWindow {
    Q_OBJECT
public:
    explicit Form5(Shell& shell);

    QLabel* Image1;
    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label4;
    QLabel* Label7;
    QPushButton* Command1;
    QLabel* Label5;
    QLabel* Label6;

    const ProportionalLayout& layout() const { return layout_; }

    void Form_Load();
    void Form_Resize();
    void Command1_Click();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void createControls();

    Shell& shell_;
    ProportionalLayout layout_;
};

// Shows the About box modally, loading it first unless it is loaded.
void ShowAboutBox(Shell& shell);
