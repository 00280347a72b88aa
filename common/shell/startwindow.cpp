#include "common/shell/startwindow.h"

#include "common/shell/dummy.h"
#include "common/shell/form5.h"
#include "common/shell/formevents.h"
#include "common/shell/preferences.h"
#include "common/shell/shell.h"
#include "platform/browser.h"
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
#include <QUrl>

namespace {

// The start window as the suite designs it, in twips.
constexpr ControlPlace kStartwindowPlaces[] = {
    // name                left   top  width  height
    {"Label7",             120,  120,  2892,   372},
    {"Text4",             3000,  120,  4890,   325},
    {"Label1",             240,  600,  6495,   375},
    {"Text1",             7080,  600,   543,   492},
    {"UpDown1",           7680,  600,   195,   495},
    {"Label2",             240, 1200,  6495,   495},
    {"Label6",             600, 1800,  6015,   375},
    {"Label3",             360, 2175,  6375,   600},
    {"Text2",             6960, 2208,   660,   492},
    {"UpDown2",           7680, 2205,   195,   495},
    {"Label5",             240, 3000,  6372,   372},
    {"Text3",              240, 3525,  6015,   325},
    {"Command1",          6600, 3345,  1061,   597},
    {"Label4",             240, 4200,  6495,   465},
    {"Command2",            50, 4734,  3855,   674},
    {"Command3",          3960, 4734,  4092,   674},
    {"StartOverButton",   5880, 4743,  1815,   674},
};

}  // namespace

void SetTextColour(QWidget* widget, const QColor& colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    palette.setColor(QPalette::Text, colour);
    widget->setPalette(palette);
}

QString GenericFactorName(int factor)
{
    return QChar(char16_t(64 + factor))
           + QStringLiteral("   (Click here to replace this generic factor name)");
}

StartWindow::StartWindow(Shell& shell, Design& design, StartNavigator& navigator,
                         const StartWindowOptions& options)
    : ProgramWindow(shell),
      shell_(shell),
      design_(design),
      navigator_(navigator),
      options_(options),
      layout_(shell.layout, this, MakeInnerArea(this), menuBar())
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(options.caption);
    makeControlsInTheirFonts();
    FileItem = createMenu(QStringLiteral("&File"),
                          {{&ExitItem, "", "", MenuCommand::Exit},
                           MenuItem::separator(&mnuSepbar)});
    ExitItem->setText(options.exitCaption);
    mnuSepbar->setVisible(false);
    for (size_t i = 0; i < mnuLastFile.size(); ++i) {
        mnuLastFile[i] = FileItem->addAction(QStringLiteral("&%1").arg(i + 1));
        mnuLastFile[i]->setVisible(false);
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
    const QFont applicationFont = QGuiApplication::font();
    QGuiApplication::setFont(controlFont);
    createControls();
    QGuiApplication::setFont(applicationFont);
    const QStringList noFont = controlsWithoutFont();
    for (const ControlPlace& place : places()) {
        if (!noFont.contains(QLatin1String(place.name)))
            findChild<QWidget*>(QLatin1String(place.name))->setFont(controlFont);
    }
    setFont(font);
}

QStringList StartWindow::controlsWithoutFont()
{
    return {QStringLiteral("UpDown1"), QStringLiteral("UpDown2")};
}

void StartWindow::createControls()
{
    QWidget* area = centralWidget();

    Label7 = Named(new QLabel(QStringLiteral("Problem Label (Optional): "), area), "Label7");
    Label7->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    SetTextColour(Label7, QColor(128, 64, 64));
    Text4 = Named(new QLineEdit(area), "Text4");
    Label1 = Named(new QLabel(QStringLiteral("How many factors are there in the design?"), area),
                   "Label1");
    Text1 = Named(new QLineEdit(area), "Text1");
    Text1->setAlignment(Qt::AlignCenter);
    UpDown1 = Named(new UpDown(area), "UpDown1");
    UpDown1->setBuddy(Text1);
    UpDown1->setRange(options_.upDownMinimum, shell_.profile.maxFactors);
    Label2 = Named(new QLabel(QStringLiteral("(Include Subjects and Replicates as applicable)"),
                              area),
                   "Label2");
    Label6 = Named(new QLabel(QStringLiteral("(Note:  the factor cycling fastest is Factor 1)"),
                              area),
                   "Label6");
    SetTextColour(Label6, QColor(0, 0, 192));
    Label3 = Named(new QLabel(QStringLiteral("How many levels are there in Factor 1?"), area),
                   "Label3");
    // A long question goes on to a second line rather than under the
    // answer box.
    Label3->setWordWrap(true);
    Text2 = Named(new QLineEdit(area), "Text2");
    Text2->setAlignment(Qt::AlignCenter);
    UpDown2 = Named(new UpDown(area), "UpDown2");
    UpDown2->setBuddy(Text2);
    UpDown2->setRange(options_.answerUpDownMinimum, 300);
    Label5 = Named(new QLabel(QStringLiteral("What name do you want to assign to Factor 1?"), area),
                   "Label5");
    Text3 = Named(new QLineEdit(area), "Text3");
    Command1 = Named(new QPushButton(QStringLiteral("&OK"), area), "Command1");
    Label4 = Named(new QLabel(area), "Label4");
    Label4->setAlignment(Qt::AlignCenter);
    Command2 = Named(new QPushButton(QStringLiteral("&Yes, proceed to data entry"), area),
                     "Command2");
    Command3 = Named(new QPushButton(QStringLiteral("&No, adjust factor-level information"), area),
                     "Command3");
    StartOverButton = Named(new QPushButton(QStringLiteral("&Start Over"), area),
                            "StartOverButton");
    for (QPushButton* button : {Command1, Command2, Command3, StartOverButton})
        button->setAutoDefault(true);
    for (QLineEdit* box : {Text1, Text2, Text3})
        box->setContextMenuPolicy(Qt::NoContextMenu);  // the right button shows help

    // The tab order: the problem label first, so it has the focus at start.
    setTabOrder(Text4, Text1);
    setTabOrder(Text1, Text2);
    setTabOrder(Text2, Text3);
    setTabOrder(Text3, Command1);
    setTabOrder(Command1, Command2);
    setTabOrder(Command2, Command3);
    setTabOrder(Command3, StartOverButton);
}

void StartWindow::startWatching()
{
    for (QWidget* watched : std::initializer_list<QWidget*>{Text1, Text2, Text3, Text4,
                                                            centralWidget()})
        watched->installEventFilter(this);
    watchFormEvents(CloseBox::EndsProgram);
    connectEvents();
    markLoaded();
}

void StartWindow::connectEvents()
{
    connect(Text1, &QLineEdit::textChanged, this, &StartWindow::Text1_Change);
    connect(Text2, &QLineEdit::textChanged, this, &StartWindow::Text2_Change);
    connect(Text3, &QLineEdit::textChanged, this, &StartWindow::Text3_Change);
    connect(Text4, &QLineEdit::textChanged, this, &StartWindow::Text4_Change);
    connect(Command1, &QPushButton::clicked, this, &StartWindow::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &StartWindow::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &StartWindow::Command3_Click);
    connect(StartOverButton, &QPushButton::clicked, this, &StartWindow::StartOverButton_Click);
}

void StartWindow::matchUpDownHeights()
{
    UpDown1->setGeometry(UpDown1->x(), UpDown1->y(), UpDown1->width(), Text1->height());
    UpDown2->setGeometry(UpDown2->x(), UpDown2->y(), UpDown2->width(), Text2->height());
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

    setDefaultDesign(options_.defaultFactors);
    Text4->clear();
    for (QWidget* hidden : std::initializer_list<QWidget*>{Label4, Command2, Command3})
        hidden->hide();
}

void StartWindow::showRecentFiles()
{
    const RecentFileList& recent = shell_.recent;
    mnuSepbar->setVisible(recent.RecentFileCount > 0);
    for (int i = 0; i < recent.RecentFileCount; ++i) {
        if (recent.entry(i + 1).Path.isEmpty())
            continue;
        mnuLastFile[size_t(i)]->setText(recent.RecentFileCaptions[size_t(i)]);
        mnuLastFile[size_t(i)]->setVisible(true);
    }
    if (shell_.flags.GridNeedsReload)
        mnuLastFile[0]->setEnabled(false);
    shell_.flags.OpenedFromRecent = false;
}

void StartWindow::Form_Resize()
{
    if (layout_.resizeSuppressed())
        return;
    layout_.resize(isMaximized() ? QStringLiteral("Arial") : QStringLiteral("MS Sans Serif"));
    matchUpDownHeights();
}

bool StartWindow::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        if (watched == Text1 || watched == Text2)
            return CountBox_KeyPress(static_cast<QLineEdit*>(watched), key);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        if (enter && (watched == Text3 || watched == Text4) && Command2->isVisible()
            && Command2->isEnabled()) {
            Command2->click();  // the default button
            return true;
        }
        break;
    }
    case QEvent::MouseButtonRelease: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::RightButton) {
            if (watched == Text1)
                CountBox_MouseUp(Text1, 10);
            else if (watched == Text2)
                CountBox_MouseUp(Text2, 20);
            else if (watched == Text3)
                CountBox_MouseUp(Text3, 30);
        } else if (mouse->button() == Qt::LeftButton) {
            if (watched == Text1 || watched == Text2)
                CountBox_Click(static_cast<QLineEdit*>(watched));
            else if (watched == Text3)
                Text3_Click();
        }
        break;
    }
    case QEvent::FocusIn: {
        // Text1 empties when the user moves to it, not when the window
        // gets the focus back from a message box.
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        if (watched == Text1 && reason != Qt::ActiveWindowFocusReason
            && reason != Qt::PopupFocusReason)
            Text1->clear();
        break;
    }
    case QEvent::Resize:
        if (watched == centralWidget())
            Form_Resize();
        break;
    default:
        break;
    }
    return QMainWindow::eventFilter(watched, event);
}

void StartWindow::CountBox_MouseUp(QLineEdit* box, int topic)
{
    ShowWhatsThisTopic(box, shell_.system.HelpFilePath, topic);
}

void StartWindow::storeRunMaximized(bool on)
{
    Preferences& p = shell_.preferences;
    p.RunMaximizedSetting = TruthText(on);
    StorePreference(shell_.settings(), PreferenceName::RunMaximized, p.RunMaximizedSetting);
    if (on)
        showMaximized();
    else
        showNormal();
    shell_.layout.LoadingForm = false;
}

void StartWindow::storeOutlierCheck(bool on)
{
    Preferences& p = shell_.preferences;
    p.OutlierCheck = on;
    p.OutlierCheckSetting = TruthText(on);
    StorePreference(shell_.settings(), PreferenceName::OutlierCheck, p.OutlierCheckSetting);
}

void StartWindow::storeShowFs(bool on)
{
    shell_.preferences.ShowSmallFs = on;
    StorePreference(shell_.settings(), PreferenceName::ShowFsCheck, TruthText(on));
}

void StartWindow::chooseLevelLabels(bool on)
{
    design_.UseLevelLabels = on;
    Command2->setText(on ? QStringLiteral("Yes, Enter &Labels for Levels...")
                         : QStringLiteral("&Yes, Proceed to Data Entry"));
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
    connect(OnlineItem, &QAction::triggered, this, &StartWindow::OnlineItem_Click);
    connect(PurposeItem, &QAction::triggered, this, &StartWindow::PurposeItem_Click);
    connect(AboutItem, &QAction::triggered, this, &StartWindow::AboutItem_Click);
}

void StartWindow::AboutItem_Click()
{
    ShowAboutBox(shell_);
}

void StartWindow::OnlineItem_Click()
{
    QUrl url = QUrl::fromLocalFile(shell_.system.HelpFilePath);
    url.setFragment(QStringLiteral("questions"));
    OpenInBrowser(url);
}
