#pragma once
// The start window every analysis program opens with: it asks how many
// factors the design has, then for each factor its number of levels and its
// name, shows how many scores the design implies and asks for confirmation.
// The questions, their boxes and their checks are the same in every
// program; each program adds its own menus and decides where the confirmed
// design goes, through the hooks below.

#include "common/shell/levellabelsdialog.h"
#include "common/shell/layout.h"
#include "common/shell/programwindow.h"
#include "common/shell/startnavigator.h"

#include <QColor>

#include <array>
#include <optional>
#include <span>

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class UpDown;
struct Design;
struct RecentFile;
class Shell;

// What differs between the programs' start windows.
struct StartWindowOptions {
    QString caption;                        // the window's title
    std::span<const ControlPlace> places;   // the designed places of the controls; empty: the common design
    double designWidth = 0;                 // the designed outer size, in twips
    double loadHeight = 0;
    int defaultFactors = 2;                 // the count asked first
    int upDownMinimum = 2;                  // the spin buttons' range of counts
    int answerUpDownMinimum = 2;            // the least the answer box's spin buttons give
    QString tooManyFactorsMessage;          // the refusal of a count above the profile's limit
    QString exitCaption;                    // the File menu's Exit item
    // No writes the count back with the blank of a number's text (" 3"),
    // which the count box then handles as a new count; without it the box
    // keeps its text and every level and name stays.
    bool noRewritesCountWithBlank = false;
    // The program's level labels dialog.
    LevelLabelsOptions levelLabelsOptions;
};

class StartWindow : public ProgramWindow {
    Q_OBJECT
public:
    // Controls, in the order of the designed positions.
    QLabel* problemLabelPrompt;
    QLineEdit* problemLabelBox;
    QLabel* countQuestionLabel;
    QLineEdit* countBox;
    UpDown* countUpDown;
    QLabel* hintLabel;
    QLabel* cyclingNoteLabel;
    QLabel* answerQuestionLabel;
    QLineEdit* answerBox;
    UpDown* answerUpDown;
    QLabel* nameQuestionLabel;
    QLineEdit* nameBox;
    QPushButton* okButton;
    QLabel* confirmationLabel;
    QPushButton* proceedButton;
    QPushButton* adjustButton;
    QPushButton* StartOverButton;

    // The File menu: Exit, then the recent files behind a separator.
    QMenu* FileItem;
    QAction* ExitItem;
    QAction* recentFilesSeparator;
    std::array<QAction*, 4> recentFileActions;
    // The Help menu, last on the menu bar.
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
    // Set while the program rewrites the factor count, which is then not
    // handled as a change of the count.
    bool IgnoreNextCountChange = false;

    const ProportionalLayout& layout() const { return layout_; }

    void onResized();

    // The design questions.
    virtual void onCountEdited();
    virtual void onAnswerEdited();
    void onNameEdited();
    void onNameBoxClicked();
    void onProblemLabelEdited();
    void onCountBoxClicked(QLineEdit* box);
    bool onCountBoxKeyPressed(QLineEdit* box, QKeyEvent* event);
    void onBoxRightClicked(QLineEdit* box, int topic);
    virtual void onOkClicked();
    virtual void onProceedClicked() = 0;
    virtual void onAdjustClicked();
    virtual void onStartOverClicked() = 0;

    // Help > Online Information: the help file's questions and answers in
    // the user's web browser.
    void onOnlineInformationTriggered();
    virtual void onPurposeTriggered() = 0;
    void onAboutTriggered();

protected:
    StartWindow(Shell& shell, Design& design, StartNavigator& navigator, const StartWindowOptions& options);

    // Once the program's menus exist: the window's events are watched and
    // the questions wired, and the window counts as loaded.
    void startWatching();
    bool eventFilter(QObject* watched, QEvent* event) override;

    // The first steps of every load: the layout, the design reset to the
    // default count of factors with two levels each, an empty problem label,
    // the confirmation hidden, and the recent files in the File menu.
    void loadQuestions();
    // The recent-files entries as the list holds them; the first disabled
    // while the data window that refused its file may still be loaded.
    void showRecentFiles();

    // What a program adds to the shared steps.
    // The word a name's refusals call the named thing by: "factor", or a
    // one-way program's "Group".
    virtual QString nameWord() const { return QStringLiteral("factor"); }
    // A count of factors the program refuses beyond the shared limits; it
    // may change `count` after saying why.
    virtual void checkFactorCount(int& count) { Q_UNUSED(count); }
    // OK was pressed for a factor (before its name is checked).
    virtual void factorAnswered() {}
    // The expected number of scores is shown for confirmation.
    virtual void confirmationShown() {}
    // No: the questions are asked again from factor 1.
    virtual void questionsReopened() {}

    // The default design: `count` factors of two levels with generic names,
    // asked from factor 1; the count box shows the count without this being
    // handled as a change of the count.
    void setDefaultDesign(int count);
    // The default design without its questions shown.
    void resetDesign(int count);
    // The default design as a load leaves it: shown and asked from factor 1.
    virtual void loadDefaultDesign(int count) { setDefaultDesign(count); }
    void setGenericNames(int count);
    void askFactor(int factor);
    void showNameInBox(int factor);
    void backToQuestionsFor(int factor);
    // The checks of the confirmation: every factor named (a generic name
    // becomes its letter), first letters unique. False, with the user back
    // at the factor to correct, when a name is refused.
    bool checkFactorNames();
    // Hides the window and opens the level labels dialog on an empty table
    // of labels; the confirm button then reads "&Proceed to Data Entry",
    // and the window shows again when the dialog is left.
    void openLevelLabels();
    // Hands the confirmed design on to the data entry grid, and hides.
    void handOver();
    // The design of recent entry `entry` as the current design; the entry
    // moves to the top of the list (entry 1 stays as it is), this window
    // unloads and the data entry grid opens on the entry's data file.
    virtual void openRecentEntry(int entry);
    // The design of a recent-files entry as the current design: factors,
    // levels, names, problem label, the number of scores and the largest
    // level count; its level labels when labels are in use and the entry
    // has them (else labels are turned off).
    void restoreDesign(const RecentFile& entry);

    // The Help menu after the program's own menus: Contents, Search, Online
    // Information (captioned `onlineCaption`), Purpose and About.
    void createHelpItems(const char* onlineCaption);

    // The preference switches of the start windows' menus, stored at once.
    void storeRunMaximized(bool on);
    void storeOutlierCheck(bool on);
    void storeShowFs(bool on);
    // Level labels for this problem and the next ones: the design's switch,
    // the stored preference, and proceedButton's caption ("Yes, Enter &Labels for
    // Levels..." or "&Yes, Proceed to Data Entry").
    void chooseLevelLabels(bool on);

    Shell& shell_;
    Design& design_;
    StartNavigator& navigator_;
    StartWindowOptions options_;
    ProportionalLayout layout_;

private:
    std::span<const ControlPlace> places() const;
    static QStringList controlsWithoutFont();
    void makeControlsInTheirFonts();
    void createControls();
    void connectEvents();
    void matchUpDownHeights();
};

// The name box shows a generic name in red, a name of the user's in black.
inline const QColor kGenericNameColour{255, 0, 0};
inline const QColor kNameColour{0, 0, 0};

// Sets the colour of a label's or a text box's text.
void SetTextColour(QWidget* widget, const QColor& colour);

// The generic name of factor i until the user names it:
// "A   (Click here to replace this generic factor name)" for factor 1.
QString GenericFactorName(int factor);

// The whole number a count box holds: digits with at most one period,
// blanks around them allowed, rounded half to even and held at 32767. None
// for any other text (a lone period, or pasted letters): the box then holds
// no valid count.
std::optional<int> CountInBox(const QString& text);
