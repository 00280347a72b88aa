#pragma once
// The About box: the program's icon, its version and the credits. The start
// window's Help menu shows it modally; OK hides it (the next opening shows
// the same window again), the close box unloads it.

#include "common/shell/programwindow.h"
#include "common/shell/layout.h"


class QLabel;
class QPushButton;
class Shell;

class AboutBox : public ProgramWindow {
    Q_OBJECT
public:
    explicit AboutBox(Shell& shell);

    QLabel* iconImage;
    QLabel* programNameLabel;
    QLabel* suiteNameLabel;
    QLabel* builtWithLabel;
    QLabel* qtVersionLabel;
    QLabel* versionLabel;
    QPushButton* okButton;
    QLabel* licenceTitleLabel;
    QLabel* licenceLabel;

    const ProportionalLayout& layout() const { return layout_; }

    void onLoad();
    void onResized();
    void onOkClicked();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void createControls();

    Shell& shell_;
    ProportionalLayout layout_;
};

// Shows the About box modally, loading it first unless it is loaded.
void ShowAboutBox(Shell& shell);
