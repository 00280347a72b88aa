#pragma once
// Tesselin's start window: the shared design questions with Tesselin's
// menus (the recent files, the preferences with the decimal separator, and
// the help), and the hand-over to the level labels dialog or the data entry
// window.

#include "common/shell/startwindow.h"

namespace tesselin {

struct TesselinProgram;

class Form1 : public StartWindow {
    Q_OBJECT
public:
    explicit Form1(TesselinProgram& program);

    // Menus beyond the File menu.
    QMenu* PreferenceItem;
    QAction* Labelsitem;
    QAction* ShowFsitem;
    QAction* Sepbar;
    QAction* MaxItem;
    QAction* ChangeDecimalItem;
    QAction* OutlierItem;

    // Window events.
    void Form_Load();

    void Command2_Click() override;
    void StartOverButton_Click() override;

    // The menus.
    void mnuLastFile_Click(int index);
    void Labelsitem_Click();
    void ShowFsitem_Click();
    void MaxItem_Click();
    void ChangeDecimalItem_Click();
    void OutlierItem_Click();
    void PurposeItem_Click() override;

protected:
    void factorAnswered() override;

private:
    void createMenus();
    void connectMenus();

    void showLabelsPreference();
    void openRecentFile(int entry);

    TesselinProgram& program_;
};

}  // namespace tesselin
