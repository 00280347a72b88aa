#pragma once
// Brimmeck's start window: the shared design questions (up to eight
// factors) with Brimmeck's menus: the recent files, the preferences, the
// unequal cell size modes, the specific comparisons and the help. The
// confirmed design goes on to the data entry grid, or in an unequal cell
// size mode to the design window.

#include "common/shell/startwindow.h"

namespace brimmeck {

struct BrimmeckProgram;
struct DesignChoices;
struct DataFileReading;

class Form1 : public StartWindow {
    Q_OBJECT
public:
    explicit Form1(BrimmeckProgram& program);

    // Menus beyond the File menu.
    QMenu* PreferenceItem;
    QAction* Labelsitem;
    QAction* Outlieritem;
    QAction* ShowFsItem;
    QAction* sepbar;
    QAction* MaxItem;
    QMenu* unequalitem;
    QAction* randattitem;
    QAction* unweighteditem;
    QAction* proportionitem;
    QAction* groupitem;
    QMenu* Specificitem;
    QAction* trenditem;
    QAction* Planneditem;

    // The captions of Label2 and Command2 as the load left them; the modes
    // put them back.
    QString SavedLabel2Caption;
    QString SavedCommand2Caption;

    void Form_Load();

    void Command2_Click() override;
    void StartOverButton_Click() override;

    // The menus.
    void mnuLastFile_Click(int index);
    void Labelsitem_Click();
    void Outlieritem_Click();
    void ShowFsItem_Click();
    void MaxItem_Click();
    void randattitem_Click();
    void unweighteditem_Click();
    void proportionitem_Click();
    void groupitem_Click();
    void Planneditem_Click();
    void trenditem_Click();
    void PurposeItem_Click() override;

protected:
    void checkFactorCount(int& count) override;
    void factorAnswered() override;
    void confirmationShown() override;
    void questionsReopened() override;

private:
    void createMenus();
    void connectMenus();

    // Steps of the mode switches.
    void presetThreeFactors();
    void questionsForFactor1();
    void enableRecentFiles(bool on);
    void backToSavedCaptions();
    void openRecentFile(int entry);
    bool fileFitsMode(const QString& path);
    bool readUnequalFile(const RecentFile& chosen, DataFileReading& reading);
    void openUnequalData(const DataFileReading& reading);

    BrimmeckProgram& program_;
    DesignChoices& choices_;
};

}  // namespace brimmeck
