#pragma once
// The ways from the data grid window to the program's other windows. The
// program implements every one of them; a way to a window the program does
// not have does nothing there, explicitly.

struct RecentFile;

class DataEntryNavigator {
public:
    virtual ~DataEntryNavigator() = default;

    // Restart, and a recent file that the grid could not read: a fresh
    // start window.
    virtual void showStartWindow() = 0;
    // "&Anova Design...": the program's analysis design window.
    virtual void showAnalysisDesign() = 0;
    // The grid is left for the design window after a table whose return
    // enabled the plots: the analysis design chosen before is forgotten.
    virtual void resetAnalysisDesign() = 0;
    // "Show Two-Way &Plots..." and "Show Two-&Way Tables...".
    virtual void showPlots() = 0;
    virtual void showTables() = 0;
    // Data OK has accepted the scores: what the program keeps of the last
    // selection or table is forgotten.
    virtual void scoresAccepted() = 0;
    // The current design as a recent-files record (without its path), for
    // the list of recent data files.
    virtual RecentFile currentDesignRecord() const = 0;
};
