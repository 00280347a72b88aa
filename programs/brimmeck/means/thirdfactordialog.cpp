/*
 * Runs the modal question of which factor outside a pair supplies the panels, and gives the answer
 * as a factor number or nothing. Control starts in ChoosePanelFactor, which skips the window for
 * three factors or fewer. Otherwise the constructor builds the controls, loadWindow labels one
 * option per eligible factor, and the click handlers leave their result in panelFactor_ and
 * panelsShown_. Those two members are the whole result, read after exec returns and before the
 * window is unloaded.
 */
#include "programs/brimmeck/means/thirdfactordialog.h"

#include "common/plot/modalwindow.h"
#include "common/shell/shell.h"

#include <QEvent>
#include <QGroupBox>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>

namespace brimmeck {

namespace {

// Designed positions in twips.
constexpr ControlPlace kSlicerPlaces[] = {
    // name           left   top  width  height
    {"thirdFactorFrame",         600,  360,  6135,  1692},
    {"OKButton",      1320, 2280,  1935,   390},
    {"CancelButton",  4200, 2280,  1935,   390},
};

// The option buttons inside the frame, three columns of two, filled column
// by column.
constexpr struct {
    // Twips measured from the frame's own corner, not the window's. With the size below, the last
    // column ends at 4080 + 1815 = 5895, inside the frame's 6135.
    double left, top;
} kOptionPlaces[] = {{120, 450}, {120, 975}, {2160, 450}, {2160, 975}, {4080, 450}, {4080, 975}};
constexpr double kOptionWidth = 1815;
constexpr double kOptionHeight = 390;
constexpr double kFrameWidth = 6135;
constexpr double kFrameHeight = 1692;

constexpr double kSlicerDesignWidth = 7365;
constexpr double kSlicerLoadHeight = 3375;

}  // namespace

// The design is held by reference and must outlive the window, while the nesting marks are copied.
// createControls has to come before finishLoading, whose two steps use the control pointers.
ThirdFactorDialog::ThirdFactorDialog(Shell& shell, const Design& design, const std::array<bool, kFactorSlots>& isNested, int pairFactor1,
               int pairFactor2)
    : ProgramWindow(shell),
      shell_(shell),
      design_(design),
      isNested_(isNested),
      pairFactor1_(pairFactor1),
      pairFactor2_(pairFactor2),
      layout_(shell.layout, this, MakeInnerArea(this), menuBar())
{
    setObjectName(QStringLiteral("ThirdFactorDialog"));
    setWindowTitle(QStringLiteral("Choose a Factor for Individual Panels"));
    setWindowModality(Qt::ApplicationModal);
    QFont font = this->font();
    font.setBold(true);
    setFont(font);
    createControls();
    finishLoading(&ThirdFactorDialog::connectEvents, &ThirdFactorDialog::loadWindow, CloseBox::RunsCancel,
                  [this] { onCancelClicked(); });
}

void ThirdFactorDialog::createControls()
{
    QWidget* area = centralWidget();
    // The frame and the two buttons bear the names of the rows in kSlicerPlaces, so a rename has
    // to be made in both. The options have no row there and are placed by placeOptions.
    thirdFactorFrame = Named(new QGroupBox(QStringLiteral("Select Third Factor"), area), "thirdFactorFrame");
    thirdFactorFrame->setStyleSheet(QStringLiteral("QGroupBox { color: red; }"));
    for (size_t i = 0; i < Thirdfac.size(); ++i) {
        Thirdfac[i] = new QRadioButton(QStringLiteral("Option%1").arg(i + 1), thirdFactorFrame);
        Thirdfac[i]->setObjectName(QStringLiteral("Thirdfac(%1)").arg(i));
    }
    OKButton = Named(new QPushButton(QStringLiteral("&OK"), area), "OKButton");
    CancelButton = Named(new QPushButton(QStringLiteral("&Cancel"), area), "CancelButton");
    for (QPushButton* b : {OKButton, CancelButton}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    createHelpMenu({&Helpitem, &Contentsitem, &searchitem, &howtoitem});
}

void ThirdFactorDialog::connectEvents()
{
    for (int i = 0; i < int(Thirdfac.size()); ++i)
        connect(Thirdfac[size_t(i)], &QRadioButton::clicked, this, [this, i] { onThirdFactorClicked(i); });
    connect(OKButton, &QPushButton::clicked, this, &ThirdFactorDialog::onOkClicked);
    connect(CancelButton, &QPushButton::clicked, this, &ThirdFactorDialog::onCancelClicked);
}

// The frame names the pair by the factors' short names; the options the
// factors outside the pair that are not nested under another, by their
// full names (the short name where a factor has none), in factor order.
void ThirdFactorDialog::loadWindow()
{
    // The frame gets its size here, which placeOptions at the end of this method relies on.
    layout_.load(shell_.windowDesign(kSlicerDesignWidth, kSlicerLoadHeight, false), kSlicerPlaces);
    const auto name = [this](int f) { return design_.FactorNames[size_t(f)]; };
    thirdFactorFrame->setTitle(thirdFactorFrame->title() + QStringLiteral(" for Panels showing ") + name(pairFactor1_)
                     + QStringLiteral(" and ") + name(pairFactor2_) + QStringLiteral(":"));
    for (QRadioButton* option : Thirdfac) {
        option->hide();
        option->setAutoExclusive(false);
        option->setChecked(false);
        option->setAutoExclusive(true);
    }
    size_t next = 0;
    // Six options are enough for eight factors less the pair. The bound on next keeps the writes
    // to Thirdfac and optionFactors_ inside their arrays should there be more.
    for (int f = 1; f <= design_.NumFactors && next < Thirdfac.size(); ++f) {
        if (f == pairFactor1_ || f == pairFactor2_ || isNested_[size_t(f)])
            continue;
        const QString& full = design_.FullFactorNames[size_t(f)];
        Thirdfac[next]->setText(full.isEmpty() ? name(f) : full);
        // Options past the last eligible factor stay hidden, so their zero entries in
        // optionFactors_ cannot be picked.
        Thirdfac[next]->show();
        optionFactors_[next] = f;
        ++next;
    }
    placeOptions();
    // OK waits for a click on an option, so a confirmed panelFactor_ is a real factor number and
    // not the initial 0.
    OKButton->setEnabled(false);
}

// The options keep their designed share of the frame, in the frame's font.
void ThirdFactorDialog::placeOptions()
{
    // Width and height scale separately. In a frame 120 pixels high the lower row starts at 975 *
    // 120 / 1692, cut to 69, and an option is 27 high.
    const double xScale = thirdFactorFrame->width() / kFrameWidth;
    const double yScale = thirdFactorFrame->height() / kFrameHeight;
    for (size_t i = 0; i < Thirdfac.size(); ++i) {
        Thirdfac[i]->setFont(thirdFactorFrame->font());
        Thirdfac[i]->setGeometry(int(kOptionPlaces[i].left * xScale), int(kOptionPlaces[i].top * yScale),
                                 int(kOptionWidth * xScale), int(kOptionHeight * yScale));
    }
}

void ThirdFactorDialog::exec()
{
    ShowModally(this);
}

void ThirdFactorDialog::onThirdFactorClicked(int index)
{
    // A later click simply replaces the factor; nothing is final until OK.
    panelFactor_ = optionFactors_[size_t(index)];
    OKButton->setEnabled(true);
}

void ThirdFactorDialog::onOkClicked()
{
    panelsShown_ = true;
    // Set on OK alone; Cancel leaves the flag as it was.
    shell_.layout.FormSwitching = true;
    hide();
}

void ThirdFactorDialog::onCancelClicked()
{
    // A factor clicked before Cancel stays in panelFactor_, so callers must look at PanelsShown
    // first.
    panelsShown_ = false;
    hide();
}

void ThirdFactorDialog::onResized()
{
    if (layout_.resizeSuppressed())
        return;
    layout_.resize(QStringLiteral("Arial"));
    placeOptions();
}

bool ThirdFactorDialog::eventFilter(QObject* watched, QEvent* event)
{
    // The inner area's size is what counts here, not the window's. The event is still handed on
    // afterwards, so the area gets its own resize handling.
    if (event->type() == QEvent::Resize && watched == centralWidget())
        onResized();
    return QMainWindow::eventFilter(watched, event);
}

std::optional<int> ChoosePanelFactor(Shell& shell, const Design& design,
                                     const std::array<bool, kFactorSlots>& isNested, int pairFactor1,
                                     int pairFactor2)
{
    if (design.NumFactors <= 3) {
        for (int f = 1; f <= 3; ++f)
            if (f != pairFactor1 && f != pairFactor2)
                return f;
        return std::nullopt;
    }
    auto* slicer = new ThirdFactorDialog(shell, design, isNested, pairFactor1, pairFactor2);
    slicer->exec();
    // Read before the unload, after which the pointer must not be used.
    const std::optional<int> chosen = slicer->PanelsShown() ? std::optional(slicer->PanelFactor()) : std::nullopt;
    shell.windows.unload(slicer);
    return chosen;
}

}  // namespace brimmeck
