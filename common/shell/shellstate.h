#pragma once
// The state of the application shell, one struct per concern. The shell
// (shell.h) owns one of each for the whole run; windows read and write them
// through it and keep none of their own.

#include "common/problem/problem.h"
#include "common/shell/recentfiles.h"
#include "platform/screen.h"
#include "platform/wordstandin.h"

#include <QString>

// What differs between the programs that share the shell; the program's
// limits are stated here only, and every window reads them from here.
struct ProgramProfile {
    QString programName;          // "Tesselin": names the program in messages
    QString settingsApplication;  // "Tesselin_Setup"
    QString helpFileName;         // "Tesselin.html", beside the executable
    QString aboutCaption;         // "About Functional Measurement"
    QString versionLabel;         // "Version 3.0.0"
    QString suiteName = QStringLiteral("Behavioural Statistics Suite");  // the About box's credits
    int maxScores = 0;            // the most scores a design may have
    int maxFactors = kMaxDesignFactors;  // the most factors a design may have
    RecordLayout recordLayout = RecordLayout::Factorial;  // how recent-files records read
};

// The system services' findings at start-up, and the Word document of the run.
struct SystemState {
    QString AppFolder;        // the program's folder, ending in "/"
    QString HelpFilePath;     // AppFolder + the help file's name
    QString WindowsPlatform;  // the operating-system family: "NT"
    int WordVersion = kNoWord;
    QString InitialDecimalSeparator;  // the locale's separator at start
    QString WordDocument;     // the document written last in this run
    QString WordDocumentDir;  // its folder, ending in "/"
};

// The preferences read at start-up and switched in the start window's menu.
// The "...Setting" texts are "True" or "False" as stored.
struct Preferences {
    QString RunMaximizedSetting = QStringLiteral("False");
    QString OutlierCheckSetting;
    bool OutlierCheck = true;
    QString ShowFsSetting;
    bool ShowSmallFs = false;
    QString DecimalSeparator;  // "," or "."; else the locale's
    QString LevelLabelsSetting = QStringLiteral("False");
    bool LevelLabelsPreference = false;
};

// The window layout of the whole program: the screen scale and interface font
// found at start-up, and the flags that keep resize work from running while
// windows load or the program switches windows.
struct LayoutGlobals {
    float LayoutScale = 0.75f;  // 0.75 x (screen width in pixels / 800)
    QString UIFontName = QStringLiteral("MS Sans Serif");
    float UIFontSize = 9.75f;
    bool LoadingForm = false;
    bool FormSwitching = false;
    double WidthRatio = 1.0;
    double HeightRatio = 1.0;
    ScreenMetrics screen;
};

// The data and exit state of the current problem.
struct ProblemFlags {
    bool ExitRequested = false;  // true: the program is ending; false: a new problem follows
    bool ExitCancelled = false;  // the save question was cancelled
    bool SavePromptAnswered = false;
    bool NoDataAccepted = true;  // no scores accepted yet: nothing to save
    bool DataSaved = false;
    bool DataFromFile = false;
    bool DataChanged = false;
    bool SavingShown = false;
    bool GridNeedsReload = false;  // the data entry window must load again
    QString DataFilePath;   // the data file opened last
    QString SavedFilePath;  // the data file saved last in this problem
    // Where the problem's data came from, for the recent-files update: 0 not
    // from the list, 1..4 from that entry, 5 just saved to a file.
    int RecentFileIndex = 0;
    bool OpenedFromRecent = false;  // the design was chosen from the list
};

// What the analysis and result windows keep between their openings within
// one problem; the problem reset puts it back to these values.
struct ResultWindowsState {
    QString NextButtonCaption = QStringLiteral("&New Problem");
    QString TransformedValuesPath;
    QString AppendValuesCaption;
    bool AppendValuesEnabled = false;
    int NumSelectedItems = 0;
    bool AbscissaEntryCancelled = true;
    bool GroupValuesShown = false;
    int ShowCoefficients = 0;
    bool CoefficientEntryCancelled = true;
    bool EnablePlotsOnReturn = false;
};
