/*
 * Settles which factor's levels split the pair on show into panels and returns its number.
 * ChoosePanelFactor is the way in: it answers small designs itself and otherwise runs a modal
 * window, reads the result from it and only then unloads it. Form_Load fills the options and,
 * beside them, optionFactors_, which turns an option's position back into a factor number. A click
 * on an option stores that number, and OK or Cancel decides whether it counts.
 */
#include "programs/brimmeck/means/slicer.h"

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
    {"Frame1",         600,  360,  6135,  1692},
    {"OKButton",      1320, 2280,  1935,   390},
    {"CancelButton",  4200, 2280,  1935,   390},
};

// The option buttons inside the frame, three columns of two, filled column
// by column.
constexpr struct {
    // Indexed like Thirdfac, so it needs a place for each option; index 3 is the lower option of
    // the middle column, at 2160, 975.
    double left, top;
} kOptionPlaces[] = {{120, 450}, {120, 975}, {2160, 450}, {2160, 975}, {4080, 450}, {4080, 975}};
constexpr double kOptionWidth = 1815;
constexpr double kOptionHeight = 390;
// The same size as the Frame1 row of kSlicerPlaces. placeOptions divides by it, so the two must
// change together or the options drift from their places.
constexpr double kFrameWidth = 6135;
constexpr double kFrameHeight = 1692;

constexpr double kSlicerDesignWidth = 7365;
constexpr double kSlicerLoadHeight = 3375;

}  // namespace

Slicer::Slicer(Shell& shell, const Design& design, const std::array<bool, kFactorSlots>& isNested, int pairFactor1,
               int pairFactor2)
    : ProgramWindow(shell),
      shell_(shell),
      design_(design),
      isNested_(isNested),
      pairFactor1_(pairFactor1),
      pairFactor2_(pairFactor2),
      layout_(shell.layout, this, MakeInnerArea(this), menuBar())
{
    setObjectName(QStringLiteral("Slicer"));
    setWindowTitle(QStringLiteral("Choose a Factor for Individual Panels"));
    setWindowModality(Qt::ApplicationModal);
    QFont font = this->font();
    font.setBold(true);
    setFont(font);
    createControls();
    // Closing the window by its close box runs the Cancel handler, so it ends with no factor
    // chosen.
    finishLoading(&Slicer::connectEvents, &Slicer::Form_Load, CloseBox::RunsCancel,
                  [this] { CancelButton_Click(); });
}

void Slicer::createControls()
{
    QWidget* area = centralWidget();
    Frame1 = Named(new QGroupBox(QStringLiteral("Select Third Factor"), area), "Frame1");
    Frame1->setStyleSheet(QStringLiteral("QGroupBox { color: red; }"));
    for (size_t i = 0; i < Thirdfac.size(); ++i) {
        Thirdfac[i] = new QRadioButton(QStringLiteral("Option%1").arg(i + 1), Frame1);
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

void Slicer::connectEvents()
{
    // Each lambda holds its own copy of i. The clicked signal comes from the user only, so
    // unchecking the options in Form_Load does not pass for a choice.
    for (int i = 0; i < int(Thirdfac.size()); ++i)
        connect(Thirdfac[size_t(i)], &QRadioButton::clicked, this, [this, i] { Thirdfac_Click(i); });
    connect(OKButton, &QPushButton::clicked, this, &Slicer::OKButton_Click);
    connect(CancelButton, &QPushButton::clicked, this, &Slicer::CancelButton_Click);
}

// The frame names the pair by the factors' short names; the options the
// factors outside the pair that are not nested under another, by their
// full names (the short name where a factor has none), in factor order.
void Slicer::Form_Load()
{
    layout_.load(shell_.windowDesign(kSlicerDesignWidth, kSlicerLoadHeight, false), kSlicerPlaces);
    const auto name = [this](int f) { return design_.FactorNames[size_t(f)]; };
    // The pair is appended to the title the frame already has, so this step may run only once for
    // a window.
    Frame1->setTitle(Frame1->title() + QStringLiteral(" for Panels showing ") + name(pairFactor1_)
                     + QStringLiteral(" and ") + name(pairFactor2_) + QStringLiteral(":"));
    // An exclusive radio button that is checked refuses to be unchecked, so exclusiveness is
    // lifted while the mark is cleared.
    for (QRadioButton* option : Thirdfac) {
        option->hide();
        option->setAutoExclusive(false);
        option->setChecked(false);
        option->setAutoExclusive(true);
    }
    // Counts the options in use, apart from the factor number f. With five factors, none nested,
    // and the pair 2 and 4, options 0, 1 and 2 stand for factors 1, 3 and 5.
    size_t next = 0;
    for (int f = 1; f <= design_.NumFactors && next < Thirdfac.size(); ++f) {
        if (f == pairFactor1_ || f == pairFactor2_ || isNested_[size_t(f)])
            continue;
        const QString& full = design_.FullFactorNames[size_t(f)];
        Thirdfac[next]->setText(full.isEmpty() ? name(f) : full);
        Thirdfac[next]->show();
        optionFactors_[next] = f;
        ++next;
    }
    placeOptions();
    OKButton->setEnabled(false);
}

// The options keep their designed share of the frame, in the frame's font.
void Slicer::placeOptions()
{
    // Turns twips into the frame's present pixels. In a frame 500 pixels wide the middle column
    // starts at 2160 * 500 / 6135, cut to 176, and an option is 147 wide.
    const double xScale = Frame1->width() / kFrameWidth;
    const double yScale = Frame1->height() / kFrameHeight;
    for (size_t i = 0; i < Thirdfac.size(); ++i) {
        Thirdfac[i]->setFont(Frame1->font());
        Thirdfac[i]->setGeometry(int(kOptionPlaces[i].left * xScale), int(kOptionPlaces[i].top * yScale),
                                 int(kOptionWidth * xScale), int(kOptionHeight * yScale));
    }
}

void Slicer::exec()
{
    ShowModally(this);
}

void Slicer::Thirdfac_Click(int index)
{
    panelFactor_ = optionFactors_[size_t(index)];
    OKButton->setEnabled(true);
}

void Slicer::OKButton_Click()
{
    // The window is only hidden, so ChoosePanelFactor can still read the flag and the factor.
    panelsShown_ = true;
    shell_.layout.FormSwitching = true;
    hide();
}

void Slicer::CancelButton_Click()
{
    panelsShown_ = false;
    hide();
}

void Slicer::Form_Resize()
{
    if (layout_.resizeSuppressed())
        return;
    layout_.resize(QStringLiteral("Arial"));
    // Comes after the layout step, because the options are scaled from the frame's new size.
    placeOptions();
}

bool Slicer::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Resize && watched == centralWidget())
        Form_Resize();
    return QMainWindow::eventFilter(watched, event);
}

std::optional<int> ChoosePanelFactor(Shell& shell, const Design& design,
                                     const std::array<bool, kFactorSlots>& isNested, int pairFactor1,
                                     int pairFactor2)
{
    if (design.NumFactors <= 3) {
        // A pair rules out two of the three numbers at most: the pair 1 and 3 gives 2.
        for (int f = 1; f <= 3; ++f)
            if (f != pairFactor1 && f != pairFactor2)
                return f;
        return std::nullopt;
    }
    auto* slicer = new Slicer(shell, design, isNested, pairFactor1, pairFactor2);
    slicer->exec();
    const std::optional<int> chosen = slicer->PanelsShown() ? std::optional(slicer->PanelFactor()) : std::nullopt;
    shell.windows.unload(slicer);
    return chosen;
}

}  // namespace brimmeck
