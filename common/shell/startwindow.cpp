/*
 * Lays out the design questions of a start window, wires their events and supplies the steps that
 * derived windows share. The constructor makes the controls and the File menu; startWatching then
 * installs the event filter and the signal connections, and loadQuestions places the controls and
 * resets the flags and the design. Key presses, clicks, focus changes and resizes arrive through
 * eventFilter, while text changes and button presses arrive as signals. The menu switches write
 * each choice to the shell's preferences and to the settings store together.
 */
#include "common/shell/startwindow.h"

#include "common/shell/hiddenhelperwindow.h"
#include "common/shell/aboutbox.h"
#include "common/shell/formevents.h"
#include "common/shell/menucommands.h"
#include "common/shell/preferences.h"
#include "common/shell/shell.h"
#include "platform/fontconfiguration.h"
#include "platform/helpwindow.h"
#include "platform/updown.h"

#include <QAction>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>

namespace {

// The start window as the suite designs it, in twips.
constexpr ControlPlace kStartwindowPlaces[] = {
    // name                left   top  width  height
    {"problemLabelPrompt",             120,  120,  2892,   372},
    {"problemLabelBox",             3000,  120,  4890,   325},
    {"countQuestionLabel",             240,  600,  6495,   375},
    {"countBox",             7080,  600,   543,   492},
    {"countUpDown",           7680,  600,   195,   495},
    {"hintLabel",             240, 1200,  6495,   495},
    {"cyclingNoteLabel",             600, 1800,  6015,   375},
    {"answerQuestionLabel",             360, 2175,  6375,   600},
    {"answerBox",             6960, 2208,   660,   492},
    {"answerUpDown",           7680, 2205,   195,   495},
    {"nameQuestionLabel",             240, 3000,  6372,   372},
    {"nameBox",              240, 3525,  6015,   325},
    {"okButton",          6600, 3345,  1061,   597},
    {"confirmationLabel",             240, 4200,  6495,   465},
    {"proceedButton",            50, 4734,  3855,   674},
    {"adjustButton",          3960, 4734,  4092,   674},
    {"StartOverButton",   5880, 4743,  1815,   674},
};

}  // namespace

void SetTextColour(QWidget* widget, const QColor& colour)
{
    // The palette is changed as a copy and set back whole. Both roles are needed because a label
    // draws its text with WindowText and a text box with Text.
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    palette.setColor(QPalette::Text, colour);
    widget->setPalette(palette);
}

QString GenericFactorName(int factor)
{
    // 64 + 1 = 65 is the code of "A" and 64 + 3 = 67 that of "C", so factors 1 to 26 give capital
    // letters.
    return QChar(char16_t(64 + factor))
           + QStringLiteral("   (Click here to replace this generic factor name)");
}

// The shell, the design and the navigator are held by reference and have to outlive the window.
// The options are copied, but their places are only a view, so a program's own table of places has
// to outlive the window too.
StartWindow::StartWindow(Shell& shell, Design& design, StartNavigator& navigator,
                         const StartWindowOptions& options)
    : ProgramWindow(shell),
      shell_(shell),
      design_(design),
      navigator_(navigator),
      options_(options),
      layout_(shell.layout, this, MakeInnerArea(this), menuBar())
{
    setObjectName(QStringLiteral("StartWindow"));
    setWindowTitle(options.caption);
    // Runs after the initializer of layout_, which calls MakeInnerArea, because createControls
    // makes the controls as children of the central widget.
    makeControlsInTheirFonts();
    FileItem = createMenu(QStringLiteral("&File"),
                          {{&ExitItem, "", "", MenuCommand::Exit},
                           MenuItem::separator(&recentFilesSeparator)});
    ExitItem->setText(options.exitCaption);
    recentFilesSeparator->setVisible(false);
    // The entries are made once with the placeholder texts "&1" to "&4" and kept hidden;
    // showRecentFiles gives those in use their captions and shows them.
    for (size_t i = 0; i < recentFileActions.size(); ++i) {
        recentFileActions[i] = FileItem->addAction(QStringLiteral("&%1").arg(i + 1));
        recentFileActions[i]->setVisible(false);
    }
}

std::span<const ControlPlace> StartWindow::places() const
{
    return options_.places.empty() ? std::span<const ControlPlace>(kStartwindowPlaces) : options_.places;
}

void StartWindow::makeControlsInTheirFonts()
{
    // The window, its menu bar and its controls take the fonts the load
    // gives them before any text is measured, so that no font is loaded that
    // the window does not show. A text box lays out its text the moment it
    // is made, in the application's font and then in its parent's: while the
    // controls are made both are the controls' font, and the application's
    // own font is given back unchanged. The first of those texts needs the
    // system's font configuration, which the program began reading on start.
    WaitForFontConfiguration();
    QFont font = this->font();
    font.setFamily(shell_.layout.UIFontName);
    font.setPointSizeF(shell_.layout.UIFontSize);
    font.setBold(true);
    setFont(font);
    setPlainMenuFont();
    QFont controlFont = font;
    controlFont.setPointSizeF(ControlFontSize(shell_.layout));
    setFont(controlFont);
    // The application's font is saved here and put back as soon as the controls exist, so the
    // change does not reach widgets made later.
    const QFont applicationFont = QGuiApplication::font();
    QGuiApplication::setFont(controlFont);
    createControls();
    QGuiApplication::setFont(applicationFont);
    const QStringList noFont = controlsWithoutFont();
    // A program's own controls, made after these, take their fonts from the
    // load.
    for (const ControlPlace& place : places()) {
        // The names in the table of places have to equal the controls' object names. A place whose
        // control does not exist yet gives null and is passed over.
        QWidget* control = findChild<QWidget*>(QLatin1String(place.name));
        // The font has to be set on the control itself: one that merely inherited it would follow
        // the window back to the window's own font below.
        if (control && !noFont.contains(QLatin1String(place.name)))
            control->setFont(controlFont);
    }
    setFont(font);
}

QStringList StartWindow::controlsWithoutFont()
{
    // Used twice, for the fonts at construction and for the layout in loadQuestions, so both leave
    // out the same controls. The names must stay equal to those given in createControls.
    return {QStringLiteral("countUpDown"), QStringLiteral("answerUpDown")};
}

void StartWindow::createControls()
{
    // The central widget is the controls' parent and deletes them with itself; the member pointers
    // do not own them.
    QWidget* area = centralWidget();

    problemLabelPrompt = Named(new QLabel(QStringLiteral("Problem Label (Optional): "), area), "problemLabelPrompt");
    problemLabelPrompt->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    SetTextColour(problemLabelPrompt, QColor(128, 64, 64));
    problemLabelBox = Named(new QLineEdit(area), "problemLabelBox");
    countQuestionLabel = Named(new QLabel(QStringLiteral("How many factors are there in the design?"), area),
                   "countQuestionLabel");
    countBox = Named(new QLineEdit(area), "countBox");
    countBox->setAlignment(Qt::AlignCenter);
    countUpDown = Named(new UpDown(area), "countUpDown");
    countUpDown->setBuddy(countBox);
    // The upper end is the profile's factor limit and the lower end the program's option, so
    // programs with different limits share this code.
    countUpDown->setRange(options_.upDownMinimum, shell_.profile.maxFactors);
    hintLabel = Named(new QLabel(QStringLiteral("(Include Subjects and Replicates as applicable)"),
                              area),
                   "hintLabel");
    cyclingNoteLabel = Named(new QLabel(QStringLiteral("(Note:  the factor cycling fastest is Factor 1)"),
                              area),
                   "cyclingNoteLabel");
    SetTextColour(cyclingNoteLabel, QColor(0, 0, 192));
    answerQuestionLabel = Named(new QLabel(QStringLiteral("How many levels are there in Factor 1?"), area),
                   "answerQuestionLabel");
    // A long question goes on to a second line rather than under the
    // answer box.
    answerQuestionLabel->setWordWrap(true);
    answerBox = Named(new QLineEdit(area), "answerBox");
    answerBox->setAlignment(Qt::AlignCenter);
    answerUpDown = Named(new UpDown(area), "answerUpDown");
    answerUpDown->setBuddy(answerBox);
    answerUpDown->setRange(options_.answerUpDownMinimum, 300);
    nameQuestionLabel = Named(new QLabel(QStringLiteral("What name do you want to assign to Factor 1?"), area),
                   "nameQuestionLabel");
    nameBox = Named(new QLineEdit(area), "nameBox");
    okButton = Named(new QPushButton(QStringLiteral("&OK"), area), "okButton");
    confirmationLabel = Named(new QLabel(area), "confirmationLabel");
    confirmationLabel->setAlignment(Qt::AlignCenter);
    proceedButton = Named(new QPushButton(QStringLiteral("&Yes, proceed to data entry"), area),
                     "proceedButton");
    adjustButton = Named(new QPushButton(QStringLiteral("&No, adjust factor-level information"), area),
                     "adjustButton");
    StartOverButton = Named(new QPushButton(QStringLiteral("&Start Over"), area),
                            "StartOverButton");
    // Outside a dialog a push button is not auto-default unless told so, and would then ignore
    // Enter while it has the focus. With this set, Enter presses the focused button.
    for (QPushButton* button : {okButton, proceedButton, adjustButton, StartOverButton})
        button->setAutoDefault(true);
    for (QLineEdit* box : {countBox, answerBox, nameBox})
        box->setContextMenuPolicy(Qt::NoContextMenu);  // the right button shows help

    // The tab order: the problem label first, so it has the focus at start.
    setTabOrder(problemLabelBox, countBox);
    // Each call puts its second widget directly after its first, so the calls have to follow the
    // chain from start to end.
    setTabOrder(countBox, answerBox);
    setTabOrder(answerBox, nameBox);
    setTabOrder(nameBox, okButton);
    setTabOrder(okButton, proceedButton);
    setTabOrder(proceedButton, adjustButton);
    setTabOrder(adjustButton, StartOverButton);
}

void StartWindow::startWatching()
{
    // The central widget is watched together with the boxes because its resize events are what
    // drives onResized.
    for (QWidget* watched : std::initializer_list<QWidget*>{countBox, answerBox, nameBox, problemLabelBox,
                                                            centralWidget()})
        watched->installEventFilter(this);
    watchFormEvents(CloseBox::EndsProgram);
    // Until this point text written to the boxes reaches none of the handlers. A second call would
    // connect every signal twice and run each handler twice for one change.
    connectEvents();
    markLoaded();
}

void StartWindow::connectEvents()
{
    // textChanged is emitted for changes made by the program as well as by typing, so setting or
    // clearing a box in code also runs its handler. Virtual handlers connected here run in the
    // derived window's version.
    connect(countBox, &QLineEdit::textChanged, this, &StartWindow::onCountEdited);
    connect(answerBox, &QLineEdit::textChanged, this, &StartWindow::onAnswerEdited);
    connect(nameBox, &QLineEdit::textChanged, this, &StartWindow::onNameEdited);
    connect(problemLabelBox, &QLineEdit::textChanged, this, &StartWindow::onProblemLabelEdited);
    connect(okButton, &QPushButton::clicked, this, &StartWindow::onOkClicked);
    connect(proceedButton, &QPushButton::clicked, this, &StartWindow::onProceedClicked);
    connect(adjustButton, &QPushButton::clicked, this, &StartWindow::onAdjustClicked);
    connect(StartOverButton, &QPushButton::clicked, this, &StartWindow::onStartOverClicked);
}

void StartWindow::matchUpDownHeights()
{
    // Position and width stay as the layout set them; only the height is taken from the box. This
    // has to follow each placing of the controls, because it reads the boxes' new heights.
    countUpDown->setGeometry(countUpDown->x(), countUpDown->y(), countUpDown->width(), countBox->height());
    answerUpDown->setGeometry(answerUpDown->x(), answerUpDown->y(), answerUpDown->width(), answerBox->height());
}

void StartWindow::loadQuestions()
{
    const ProportionalLayout::Design layoutDesign =
        shell_.windowDesign(options_.designWidth, options_.loadHeight, true,
                            controlsWithoutFont());
    layout_.load(layoutDesign, places());
    matchUpDownHeights();
    setPlainMenuFont();

    shell_.flags.NoDataAccepted = true;
    shell_.flags.ExitRequested = true;
    shell_.flags.DataSaved = false;

    // This is a virtual call, so a program may leave its default design in another state than
    // setDefaultDesign does.
    loadDefaultDesign(options_.defaultFactors);
    // If the box held text and the signals are connected, clearing it runs onProblemLabelEdited.
    problemLabelBox->clear();
    // Hidden after the design is loaded, so the confirmation is out of sight whatever an override
    // of loadDefaultDesign did. StartOverButton is not in the list and keeps its state.
    for (QWidget* hidden : std::initializer_list<QWidget*>{confirmationLabel, proceedButton, adjustButton})
        hidden->hide();
}

void StartWindow::showRecentFiles()
{
    const RecentFileList& recent = shell_.recent;
    recentFilesSeparator->setVisible(recent.RecentFileCount > 0);
    // Entries count from 1, captions and actions from 0: i = 0 pairs entry(1) with the first
    // caption and the first action. The count must not exceed the four actions, as the indexing is
    // unchecked.
    for (int i = 0; i < recent.RecentFileCount; ++i) {
        // An entry without a path keeps its place in the numbering, so the entries after it still
        // match their own actions.
        if (recent.entry(i + 1).Path.isEmpty())
            continue;
        recentFileActions[size_t(i)]->setText(recent.RecentFileCaptions[size_t(i)]);
        recentFileActions[size_t(i)]->setVisible(true);
    }
    if (shell_.flags.GridNeedsReload)
        recentFileActions[0]->setEnabled(false);
    shell_.flags.OpenedFromRecent = false;
}

void StartWindow::onResized()
{
    // While the layout suppresses resizing, the spin buttons are left alone too, since the boxes'
    // heights have not been set anew.
    if (layout_.resizeSuppressed())
        return;
    layout_.resize(isMaximized() ? QStringLiteral("Arial") : QStringLiteral("MS Sans Serif"));
    matchUpDownHeights();
}

bool StartWindow::eventFilter(QObject* watched, QEvent* event)
{
    // Returning true ends the event here. A break passes it on, so the click and focus steps below
    // run before the box handles the event itself.
    switch (event->type()) {
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        // The handler's result decides whether the box sees the key: true withholds it. Both boxes
        // leave here, so Enter typed in them does not reach the default button below.
        if (watched == countBox || watched == answerBox)
            return onCountBoxKeyPressed(static_cast<QLineEdit*>(watched), key);
        // Qt reports the main Enter key as Key_Return and the one on the number pad as Key_Enter.
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        // While the questions are still being asked the proceed button is hidden, and Enter goes
        // on to the box as an ordinary key.
        if (enter && (watched == nameBox || watched == problemLabelBox) && proceedButton->isVisible()
            && proceedButton->isEnabled()) {
            proceedButton->click();  // the default button
            return true;
        }
        break;
    }
    case QEvent::MouseButtonRelease: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::RightButton) {
            // The three boxes with a help topic are the ones whose context menu createControls
            // switches off; problemLabelBox has no topic and keeps its own menu.
            if (watched == countBox)
                onBoxRightClicked(countBox, 10);
            else if (watched == answerBox)
                onBoxRightClicked(answerBox, 20);
            else if (watched == nameBox)
                onBoxRightClicked(nameBox, 30);
        } else if (mouse->button() == Qt::LeftButton) {
            // The press has already moved the focus by the time the button is released. A click
            // that brings the user from another box to countBox therefore empties it in the
            // FocusIn case first, and onCountBoxClicked runs afterwards.
            if (watched == countBox || watched == answerBox)
                onCountBoxClicked(static_cast<QLineEdit*>(watched));
            else if (watched == nameBox)
                onNameBoxClicked();
        }
        break;
    }
    case QEvent::FocusIn: {
        // countBox empties when the user moves to it, not when the window
        // gets the focus back from a message box, nor when an answer puts
        // the focus there with the count shown and selected.
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // Tab, Shift+Tab and a mouse click empty the box. A plain setFocus() call carries
        // OtherFocusReason and keeps the text. Clearing a filled box also runs onCountEdited, with
        // an empty text.
        if (watched == countBox && reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason
            && reason != Qt::OtherFocusReason)
            countBox->clear();
        break;
    }
    case QEvent::Resize:
        // The watched boxes send resize events of their own when the layout places them; without
        // this test each of those would start another layout.
        if (watched == centralWidget())
            onResized();
        break;
    default:
        break;
    }
    return QMainWindow::eventFilter(watched, event);
}

void StartWindow::onBoxRightClicked(QLineEdit* box, int topic)
{
    ShowWhatsThisTopic(box, shell_.system.HelpFilePath, topic);
}

void StartWindow::storeRunMaximized(bool on)
{
    SwitchRunMaximized(shell_, this, on);
}

void StartWindow::storeOutlierCheck(bool on)
{
    // The choice is held both as a truth value and as the text that is stored, and the two have to
    // be set together to stay in step.
    Preferences& p = shell_.preferences;
    p.OutlierCheck = on;
    p.OutlierCheckSetting = TruthText(on);
    StorePreference(shell_.settings(), PreferenceName::OutlierCheck, p.OutlierCheckSetting);
}

void StartWindow::storeShowFs(bool on)
{
    // Only the truth value is kept in memory here; the text is made for the settings store alone.
    shell_.preferences.ShowSmallFs = on;
    StorePreference(shell_.settings(), PreferenceName::ShowFsCheck, TruthText(on));
}

void StartWindow::chooseLevelLabels(bool on)
{
    design_.UseLevelLabels = on;
    // The access key moves with the caption, from Y in "&Yes" to L in "&Labels". Until the first
    // call the button shows the caption from createControls.
    proceedButton->setText(on ? QStringLiteral("Yes, Enter &Labels for Levels...")
                         : QStringLiteral("&Yes, Proceed to Data Entry"));
    // The design's switch governs the current problem, while these two fields and the stored value
    // carry the choice to later ones, so all of them change here together.
    Preferences& p = shell_.preferences;
    p.LevelLabelsSetting = TruthText(on);
    p.LevelLabelsPreference = on;
    StorePreference(shell_.settings(), PreferenceName::UseLevelLabels, p.LevelLabelsSetting);
}

void StartWindow::createHelpItems(const char* onlineCaption)
{
    HelpItem = createMenu(QStringLiteral("&Help"),
                          {{&ContentsItem, "&Contents...", "", MenuCommand::HelpContents},
                           {&SearchItem, "&Search for Help on...", "", MenuCommand::HelpSearch},
                           {&OnlineItem, onlineCaption},
                           MenuItem::separator(&Separ),
                           {&PurposeItem, "&Purpose..."},
                           MenuItem::separator(&Sep),
                           {&AboutItem, "&About..."}});
    // Contents and Search are given a MenuCommand in the menu's table; the other three items are
    // connected by hand, once createMenu has filled in their pointers. onPurposeTriggered is pure
    // virtual, so the program's own version answers that item.
    connect(OnlineItem, &QAction::triggered, this, &StartWindow::onOnlineInformationTriggered);
    connect(PurposeItem, &QAction::triggered, this, &StartWindow::onPurposeTriggered);
    connect(AboutItem, &QAction::triggered, this, &StartWindow::onAboutTriggered);
}

void StartWindow::onAboutTriggered()
{
    ShowAboutBox(shell_);
}

void StartWindow::onOnlineInformationTriggered()
{
    OpenOnlineInformation(shell_);
}
