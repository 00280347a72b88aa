#include "programs/tesselin/form1.h"

#include "common/shell/dummy.h"
#include "common/shell/formevents.h"
#include "programs/tesselin/programicon.h"
#include "programs/tesselin/tesselinprogram.h"
#include "platform/helpwindow.h"
#include "platform/updown.h"

#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>

namespace {

// Designed positions in twips; the layout converts them for the screen.
constexpr ControlPlace kPlaces[] = {
    // name                left   top  width  height
    {"Label7",              50,  120,  2895,   375},
    {"Text4",             3000,  120,  4695,   375},
    {"Label1",             240,  600,  5892,   372},
    {"Text1",             6360,  720,   780,   492},
    {"UpDown1",           7080,  720,   192,   492},
    {"Label2",             240, 1200,  5892,   492},
    {"Label6",             600, 1800,  5532,   372},
    {"Label3",             360, 2328,  5892,   492},
    {"Text2",             6360, 2208,   780,   492},
    {"UpDown2",           7080, 2208,   192,   492},
    {"Label5",             240, 3000,  6252,   372},
    {"Text3",              240, 3525,  6012,   375},
    {"Command1",          6480, 3425,  1092,   612},
    {"Label4",             240, 4200,  6495,   465},
    {"Command2",            50, 4730,  3732,   631},
    {"Command3",          3840, 4730,  4092,   631},
    {"StartOverButton",   5640, 4730,  1815,   631},
};

constexpr double kDesignWidth = 8040;
// The window loads taller than designed.
constexpr double kLoadHeight = 6528;

// The inner area of the window: the central widget below the menu bar.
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

Form1::Form1(TesselinProgram& program)
    : ProgramWindow(program.shell, HelpResult::KeptAsLastResult),
      program_(program),
      shell_(program.shell),
      design_(program.engine.design),
      layout_(program.shell.layout, this, MakeInnerArea(this), menuBar())
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Functional Measurement"));
    QFont font = this->font();
    font.setBold(true);
    setFont(font);
    createControls();
    createMenus();
    for (QWidget* watched : std::initializer_list<QWidget*>{Text1, Text2, Text3, Text4,
                                                            centralWidget()})
        watched->installEventFilter(this);
    watchFormEvents(CloseBox::EndsProgram);
    connectEvents();
    connectMenus();
    shell_.windows.loaded(this);
    Form_Load();
}

void Form1::createControls()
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
    UpDown1->setRange(3, 6);
    Label2 = Named(new QLabel(QStringLiteral("(Include Subjects and Replicates as applicable)"),
                              area),
                   "Label2");
    Label6 = Named(new QLabel(QStringLiteral("(Note:  the factor cycling fastest is Factor 1)"),
                              area),
                   "Label6");
    SetTextColour(Label6, QColor(0, 0, 192));
    Label3 = Named(new QLabel(QStringLiteral("How many levels are there in Factor 1?"), area),
                   "Label3");
    Text2 = Named(new QLineEdit(area), "Text2");
    Text2->setAlignment(Qt::AlignCenter);
    UpDown2 = Named(new UpDown(area), "UpDown2");
    UpDown2->setBuddy(Text2);
    UpDown2->setRange(2, 300);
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

void Form1::connectEvents()
{
    connect(Text1, &QLineEdit::textChanged, this, &Form1::Text1_Change);
    connect(Text2, &QLineEdit::textChanged, this, &Form1::Text2_Change);
    connect(Text3, &QLineEdit::textChanged, this, &Form1::Text3_Change);
    connect(Text4, &QLineEdit::textChanged, this, &Form1::Text4_Change);
    connect(Command1, &QPushButton::clicked, this, &Form1::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &Form1::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &Form1::Command3_Click);
    connect(StartOverButton, &QPushButton::clicked, this, &Form1::StartOverButton_Click);
}

void Form1::matchUpDownHeights()
{
    UpDown1->setGeometry(UpDown1->x(), UpDown1->y(), UpDown1->width(), Text1->height());
    UpDown2->setGeometry(UpDown2->x(), UpDown2->y(), UpDown2->width(), Text2->height());
}

void Form1::Form_Load()
{
    shell_.dummy()->setWindowIcon(TesselinIcon());
    const ProportionalLayout::Design layoutDesign = shell_.windowDesign(kDesignWidth, kLoadHeight, true, {QStringLiteral("UpDown1"), QStringLiteral("UpDown2")});
    layout_.load(layoutDesign, kPlaces);
    matchUpDownHeights();
    QFont menuFont = menuBar()->font();  // the captions' bold is not the menus'
    menuFont.setBold(false);
    menuBar()->setFont(menuFont);
    MaxItem->setChecked(shell_.preferences.RunMaximizedSetting == QLatin1String("True"));

    const QString& separator = shell_.preferences.DecimalSeparator;
    if (separator == QLatin1String("."))
        ChangeDecimalItem->setText(QStringLiteral("Change &Decimal Separator to Comma"));
    else if (separator == QLatin1String(","))
        ChangeDecimalItem->setText(QStringLiteral("Change &Decimal Separator to Period"));

    shell_.flags.NoDataAccepted = true;
    shell_.flags.ExitRequested = true;
    shell_.flags.DataSaved = false;

    setDefaultDesign();
    Text4->clear();
    for (QWidget* hidden : std::initializer_list<QWidget*>{Label4, Command2, Command3})
        hidden->hide();

    showLabelsPreference();
    OutlierItem->setChecked(shell_.preferences.OutlierCheckSetting != QLatin1String("False"));
    ShowFsitem->setChecked(shell_.preferences.ShowSmallFs);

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
    shell_.recent.OpenedFromRecent = false;
    Text4->setFocus();
}

void Form1::Form_Resize()
{
    if (layout_.resizeSuppressed())
        return;
    layout_.resize(isMaximized() ? QStringLiteral("Arial") : QStringLiteral("MS Sans Serif"));
    matchUpDownHeights();
}

bool Form1::eventFilter(QObject* watched, QEvent* event)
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

void Form1::CountBox_MouseUp(QLineEdit* box, int topic)
{
    ShowWhatsThisTopic(box, shell_.system.HelpFilePath, topic);
}
