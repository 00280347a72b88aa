#pragma once
// The start window: asks how many factors the design has, then for each
// factor its number of levels and its name, shows how many scores the design
// implies and asks for confirmation. Its menus hold the recent files, the
// preferences and the help.

#include "common/shell/layout.h"
#include "common/shell/programwindow.h"

#include <QColor>

#include <array>

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class UpDown;
struct Design;
struct TesselinProgram;
class Shell;

class Form1 : public ProgramWindow {
    Q_OBJECT
public:
    explicit Form1(TesselinProgram& program);

    // Controls, in the order of the designed positions.
    QLabel* Label7;
    QLineEdit* Text4;
    QLabel* Label1;
    QLineEdit* Text1;
    UpDown* UpDown1;
    QLabel* Label2;
    QLabel* Label6;
    QLabel* Label3;
    QLineEdit* Text2;
    UpDown* UpDown2;
    QLabel* Label5;
    QLineEdit* Text3;
    QPushButton* Command1;
    QLabel* Label4;
    QPushButton* Command2;
    QPushButton* Command3;
    QPushButton* StartOverButton;

    // Menus.
    QMenu* FileItem;
    QAction* ExitItem;
    QAction* mnuSepbar;
    std::array<QAction*, 4> mnuLastFile;
    QMenu* PreferenceItem;
    QAction* Labelsitem;
    QAction* ShowFsitem;
    QAction* Sepbar;
    QAction* MaxItem;
    QAction* ChangeDecimalItem;
    QAction* OutlierItem;
    QMenu* HelpItem;
    QAction* ContentsItem;
    QAction* SearchItem;
    QAction* OnlineItem;
    QAction* Separ;
    QAction* PurposeItem;
    QAction* Sep;
    QAction* AboutItem;

    // The factor whose levels and name are asked now (from 1).
    int AskedFactor = 0;
    // Set while Start Over rewrites the factor count, which is then not
    // handled as a change of the count.
    bool IgnoreNextCountChange = false;

    const ProportionalLayout& layout() const { return layout_; }

    // Window events.
    void Form_Load();
    void Form_Resize();

    // The design questions.
    void Text1_Change();
    void Text2_Change();
    void Text3_Change();
    void Text3_Click();
    void Text4_Change();
    void CountBox_Click(QLineEdit* box);
    bool CountBox_KeyPress(QLineEdit* box, QKeyEvent* event);
    void CountBox_MouseUp(QLineEdit* box, int topic);
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void StartOverButton_Click();

    // The menus.
    void mnuLastFile_Click(int index);
    void Labelsitem_Click();
    void ShowFsitem_Click();
    void MaxItem_Click();
    void ChangeDecimalItem_Click();
    void OutlierItem_Click();
    void OnlineItem_Click();
    void PurposeItem_Click();
    void AboutItem_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createControls();
    void createMenus();
    void connectEvents();
    void connectMenus();
    void matchUpDownHeights();

    // Steps shared by the handlers.
    void setDefaultDesign();
    void setGenericNames(int count);
    void askFactor(int factor);
    void showNameInBox(int factor);
    void backToQuestionsFor(int factor);
    void showLabelsPreference();
    void openLevelLabels();
    void handOverToDataEntry();
    void openRecentFile(int entry);

    TesselinProgram& program_;
    Shell& shell_;
    Design& design_;
    ProportionalLayout layout_;
};

// The name box shows a generic name in red, a name of the user's in black.
inline const QColor kGenericNameColour{255, 0, 0};
inline const QColor kNameColour{0, 0, 0};

// Sets the colour of a label's or a text box's text.
void SetTextColour(QWidget* widget, const QColor& colour);

// The generic name of factor i until the user names it:
// "A   (Click here to replace this generic factor name)" for factor 1.
QString GenericFactorName(int factor);
