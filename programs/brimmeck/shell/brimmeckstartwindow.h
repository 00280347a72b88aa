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

class BrimmeckStartWindow : public StartWindow {
    Q_OBJECT
public:
    explicit BrimmeckStartWindow(BrimmeckProgram& program);

    // Menus beyond the File menu.
    QMenu* preferencesMenu;
    QAction* levelLabelsAction;
    QAction* outlierCheckAction;
    QAction* showSmallFsAction;
    QAction* preferencesSeparator;
    QAction* runMaximizedAction;
    QMenu* unequalCellSizeMenu;
    QAction* randomAttritionAction;
    QAction* unweightedMeansAction;
    QAction* proportionalCellSizeAction;
    QAction* unequalGroupSizeAction;
    QMenu* specificComparisonsMenu;
    QAction* trendTestsAction;
    QAction* plannedComparisonsAction;

    // The captions of hintLabel and proceedButton as the load left them; the modes
    // put them back.
    QString SavedHintCaption;
    QString SavedProceedCaption;

    void onLoad();

    void onProceedClicked() override;
    void onStartOverClicked() override;

    // The menus.
    void onRecentFileTriggered(int index);
    void onLevelLabelsToggled();
    void onOutlierCheckToggled();
    void onShowSmallFsToggled();
    void onRunMaximizedToggled();
    void onRandomAttritionToggled();
    void onUnweightedMeansToggled();
    void onProportionalCellSizeToggled();
    void onUnequalGroupSizeToggled();
    void onPlannedComparisonsToggled();
    void onTrendTestsToggled();
    void onPurposeTriggered() override;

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
