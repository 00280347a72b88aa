#include "common/shell/layout.h"
#include "tests/support/cuttexts.h"
#include "tests/support/imagecolours.h"
#include "tests/support/qstringprint.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>

// Expected values are worked by hand from the layout rules: a window
// designed 8000 x 6000 twips on a screen 800 x 600 pixels (15 twips to the
// pixel) with LayoutScale 0.75.

TEST(LayoutScale, FollowsTheScreenWidth)
{
    struct Case {
        int width;
        float scale;
        const char* font;
    };
    const Case cases[] = {
        {800, 0.75f, "MS Sans Serif"}, {760, 0.7125f, "MS Sans Serif"},
        {840, 0.7875f, "MS Sans Serif"}, {759, 0.7115625f, "Arial"},
        {841, 0.7884375f, "Arial"}, {1024, 0.96f, "Arial"}, {640, 0.6f, "Arial"},
        {1280, 1.2f, "Arial"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        EXPECT_FLOAT_EQ(LayoutScaleFor(c.width), c.scale);  // 0.75 x width / 800
        EXPECT_EQ(InterfaceFontFor(c.width), QLatin1String(c.font));
    }
}

namespace {

// The layout's globals as the start-up sets them for the tests' screen of
// 800 x 600 pixels, at `scale`.
LayoutGlobals globalsOn800By600(float scale = 0.75f)
{
    LayoutGlobals globals;
    globals.screen = ScreenMetrics{800, 600, 800, 600, 15.0, 15.0};
    globals.LayoutScale = scale;
    globals.UIFontName = QStringLiteral("MS Sans Serif");
    return globals;
}

constexpr ControlPlace kPlaces[] = {
    {"Button", 1200, 600, 2400, 900},
    {"Picture", 400, 400, 800, 800},
};

struct TestWindow {
    explicit TestWindow(float scale = 0.75f)
    {
        globals = globalsOn800By600(scale);
        button->setObjectName(QStringLiteral("Button"));
        picture->setObjectName(QStringLiteral("Picture"));
    }
    void load(bool centred = false, const QString& maximized = QStringLiteral("False"))
    {
        ProportionalLayout::Design design;
        design.widthTwips = 8000;
        design.heightTwips = 6000;
        design.centred = centred;
        design.noFont = {QStringLiteral("Picture")};
        design.runMaximized = maximized;
        layout.load(design, kPlaces);
    }
    LayoutGlobals globals;
    QWidget window;
    QPushButton* button = new QPushButton(&window);
    QLabel* picture = new QLabel(&window);
    ProportionalLayout layout{globals, &window, &window};
};

}  // namespace

TEST(ProportionalLayout, LoadScalesTheWindowAndItsControlsToTheScreen)
{
    TestWindow t;
    t.load();
    EXPECT_EQ(t.window.size(), QSize(400, 300));        // 6000 x 4500 twips
    EXPECT_EQ(t.window.pos(), QPoint(200, 100));        // centred across, a third down
    EXPECT_EQ(t.button->geometry(), QRect(60, 30, 120, 45));  // 0.75 x (1200, 600, 2400, 900)
    EXPECT_EQ(t.picture->geometry(), QRect(20, 20, 40, 40));
    EXPECT_DOUBLE_EQ(t.button->font().pointSizeF(), 7.3125);  // 0.75 x 9.75
    EXPECT_EQ(t.button->font().family(), QStringLiteral("MS Sans Serif"));
    EXPECT_FALSE(t.picture->testAttribute(Qt::WA_SetFont));  // takes no font of its own
    EXPECT_TRUE(t.globals.LoadingForm);
    EXPECT_DOUBLE_EQ(t.layout.DesignWidth, 6000);
    EXPECT_DOUBLE_EQ(t.layout.FontFactor, 1.0);
}

TEST(ProportionalLayout, CentredWindowsSitInTheMiddleOfTheWorkArea)
{
    TestWindow t;
    t.load(true);
    EXPECT_EQ(t.window.pos(), QPoint(200, 150));  // (9000 - 4500) / 2 twips down
}

TEST(ProportionalLayout, DoublingTheWidthDoublesPlacesAcrossAndWeightsTheFont)
{
    TestWindow t;
    t.load();
    t.globals.LoadingForm = false;  // the window has been activated
    t.window.resize(800, 300);
    t.layout.resize(QStringLiteral("Arial"));
    EXPECT_DOUBLE_EQ(t.globals.WidthRatio, 2.0);
    EXPECT_DOUBLE_EQ(t.globals.HeightRatio, 1.0);
    EXPECT_DOUBLE_EQ(t.layout.FontFactor, 1.7);  // 0.7 x 2 + 0.3 x 1
    EXPECT_EQ(t.button->geometry(), QRect(120, 30, 240, 45));
    EXPECT_DOUBLE_EQ(t.button->font().pointSizeF(), 1.7 * 7.3125);
    EXPECT_EQ(t.button->font().family(), QStringLiteral("Arial"));
}

// The display scale compares the window with its designed size on the
// 800-pixel screen (6000 x 4500 twips, 400 x 300 pixels), whatever screen
// it was loaded on; its text factor weights it as the controls' fonts.
TEST(ProportionalLayout, DisplayScaleIsTheGrowthOverTheDesignedSize)
{
    struct Case {
        float layoutScale;  // of the screen loaded on
        QSize resizedTo;    // empty: as loaded
        double width, height, text;
        const char* what;
    };
    const Case cases[] = {
        {0.75f, {}, 1.0, 1.0, 1.0, "the designed screen, as loaded"},
        {1.8f, {}, 2.4, 2.4, 2.4, "a screen 1920 wide, as loaded (960 x 720)"},
        {0.75f, {800, 300}, 2.0, 1.0, 1.7, "twice as wide"},
        {1.8f, {1920, 1200}, 4.8, 4.0, 4.56, "maximised on 1920 x 1200"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestWindow t(c.layoutScale);
        t.load();
        t.globals.LoadingForm = false;
        if (!c.resizedTo.isEmpty()) {
            t.window.resize(c.resizedTo);
            t.layout.resize(QStringLiteral("Arial"));
        }
        const DisplayScale scale = t.layout.displayScale();
        EXPECT_NEAR(scale.width, c.width, 1e-9);
        EXPECT_NEAR(scale.height, c.height, 1e-9);
        EXPECT_NEAR(scale.text(), c.text, 1e-9);
        EXPECT_EQ(scale.designed(QSizeF(t.window.size())), QSizeF(400, 300));
    }
}

TEST(ProportionalLayout, NoResizeWorkWhileLoadingOrSwitching)
{
    TestWindow t;
    t.load();
    EXPECT_TRUE(t.layout.resizeSuppressed());
    t.globals.LoadingForm = false;
    EXPECT_FALSE(t.layout.resizeSuppressed());
    t.globals.FormSwitching = true;
    EXPECT_TRUE(t.layout.resizeSuppressed());
}

TEST(ProportionalLayout, NarrowScreensShrinkTheWindowMoreAcrossThanDown)
{
    TestWindow t(0.6f);  // a screen 640 pixels wide
    t.load();
    EXPECT_EQ(t.window.size(), QSize(347, 300));  // 0.65 x 8000 = 5200, 0.75 x 6000 = 4500
    // Controls are still recorded at 0.6 of their designed places.
    EXPECT_EQ(t.button->geometry(), QRect(48, 24, 96, 36));
}

TEST(ProportionalLayout, RunMaximizedLoadsMaximizedAndLaysOutAtOnce)
{
    TestWindow t;
    t.load(false, QStringLiteral("True"));
    EXPECT_TRUE(t.window.windowState() & Qt::WindowMaximized);
    EXPECT_FALSE(t.globals.LoadingForm);
}

namespace {

// A frame without a caption, 20, 20, 200 x 60 pixels as loaded, and labels
// in it: one a pixel from its left edge, one right-aligned a pixel from its
// right edge, one well inside.
constexpr ControlPlace kFramedPlaces[] = {
    {"Frame", 400, 400, 4000, 1200},
    {"LeftLabel", 20, 200, 600, 400},
    {"RightLabel", 3380, 200, 600, 400},
    {"InsideLabel", 1600, 200, 800, 400},
};

// A frame of options as a window's design may give it: the second option's
// foot on the frame's, and a check box whose caption is wider than the
// frame, with room for the frame to grow beside it, short of a button.
constexpr ControlPlace kFramePlaces[] = {
    {"choiceFrame", 600, 600, 1800, 1000},
    {"firstChoice", 120, 240, 1560, 180},
    {"secondChoice", 120, 480, 1560, 180},
    {"scoresBox", 120, 780, 1560, 180},
    {"nextButton", 4200, 600, 1200, 400},
};

struct FrameWindow {
    explicit FrameWindow(const QString& caption = QStringLiteral("Choose:"))
    {
        frame->setTitle(caption);
        globals = globalsOn800By600();
        frame->setObjectName(QStringLiteral("choiceFrame"));
        first->setObjectName(QStringLiteral("firstChoice"));
        second->setObjectName(QStringLiteral("secondChoice"));
        box->setObjectName(QStringLiteral("scoresBox"));
        button->setObjectName(QStringLiteral("nextButton"));
        ProportionalLayout::Design design;
        design.widthTwips = 8000;
        design.heightTwips = 6000;
        layout.load(design, kFramePlaces);
        globals.LoadingForm = false;
        window.show();
    }
    // Runs `check` on the window as loaded, then at other sizes the user
    // gives it.
    template <class Check>
    void atUsersSizes(Check check)
    {
        for (const QSize size : {QSize(), QSize(800, 300), QSize(600, 450), QSize(800, 600)}) {
            if (size.isValid()) {
                window.resize(size);
                layout.resize(QStringLiteral("Arial"));
            }
            SCOPED_TRACE(std::to_string(window.width()) + " x " + std::to_string(window.height()));
            check();
        }
    }
    LayoutGlobals globals;
    QWidget window;
    QGroupBox* frame = new QGroupBox(&window);
    QRadioButton* first = new QRadioButton(QStringLiteral("First choice"), frame);
    QRadioButton* second = new QRadioButton(QStringLiteral("Second choice"), frame);
    QCheckBox* box = new QCheckBox(QStringLiteral("Use the geometric means"), frame);
    QPushButton* button = new QPushButton(QStringLiteral("Next"), &window);
    ProportionalLayout layout{globals, &window, &window};
};

}  // namespace

// Read from the drawn pixels, the frame as shown against the frame without
// its labels, as loaded and when the window is twice as wide: the texts by
// either side border stand two clear pixels inside it, the labels within
// the frame, and the label well inside keeps its scaled place (1600 twips
// are 80 pixels, 160 twice as wide).
TEST(ProportionalLayout, LabelsInAFrameKeepTheirTextsClearOfItsSideBorders)
{
    LayoutGlobals globals = globalsOn800By600();
    QWidget window;
    auto* frame = new QGroupBox(&window);
    frame->setObjectName(QStringLiteral("Frame"));
    const std::pair<const char*, Qt::Alignment> labels[] = {
        {"LeftLabel", Qt::AlignLeft}, {"RightLabel", Qt::AlignRight}, {"InsideLabel", Qt::AlignLeft}};
    for (const auto& [name, alignment] : labels) {
        auto* label = new QLabel(QString(QChar(0x03C9)) + QStringLiteral("m"), frame);
        label->setObjectName(QLatin1String(name));
        label->setAlignment(alignment | Qt::AlignVCenter);
    }
    ProportionalLayout layout{globals, &window, &window};
    ProportionalLayout::Design design;
    design.widthTwips = 8000;
    design.heightTwips = 6000;
    layout.load(design, kFramedPlaces);
    const auto* inside = frame->findChild<QLabel*>(QStringLiteral("InsideLabel"));
    for (const int widen : {1, 2}) {
        SCOPED_TRACE(widen == 1 ? "as loaded" : "twice as wide");
        if (widen > 1) {
            globals.LoadingForm = false;
            window.resize(2 * window.width(), window.height());
            layout.resize(QStringLiteral("Arial"));
        }
        const QImage shown = frame->grab().toImage();
        const QImage alone = cuttexts::frameWithoutControls(*frame);
        for (const Side side : {Side::Left, Side::Right}) {
            const BorderClearance clear = clearanceFromBorder(shown, alone, side);
            ASSERT_TRUE(clear.found()) << sideName(side);
            EXPECT_GE(clear.pixels, 2) << sideName(side) << " at " << clear.ink.x() << ", " << clear.ink.y();
        }
        EXPECT_EQ(inside->x(), 80 * widen);
        for (const QLabel* label : frame->findChildren<QLabel*>())
            EXPECT_TRUE(frame->rect().contains(label->geometry())) << label->objectName().toStdString();
    }
}

// As loaded and at other sizes the user gives the window: the options stand
// clear of the frame's lines by two pixels and show their captions whole,
// the check box's in a frame grown beside it, short of the button.
TEST(ProportionalLayout, AFramesOptionsStandClearOfItsLinesAndWhole)
{
    FrameWindow t;
    t.atUsersSizes([&t] {
        EXPECT_EQ(OptionsCloseToFrameLines(*t.frame), QStringList());
        EXPECT_EQ(CutTexts(t.window), QStringList());
        EXPECT_GT(t.button->x() - t.frame->geometry().right(), 2);
    });
}

// The same frame without a caption, as loaded and at other sizes: its
// options stand clear of its lines by two pixels, its top line too, and
// none of its controls paints over a pixel of its border, read from the
// frame as shown against the frame drawn without them.
TEST(ProportionalLayout, AFrameWithoutACaptionHoldsItsControlsInsideItsBorder)
{
    FrameWindow t{QString()};
    t.atUsersSizes([&t] {
        EXPECT_EQ(OptionsCloseToFrameLines(*t.frame), QStringList());
        const QImage shown = t.frame->grab().toImage();
        const QImage alone = cuttexts::frameWithoutControls(*t.frame);
        for (const Side side : {Side::Left, Side::Top, Side::Right, Side::Bottom}) {
            const BorderCover cover = borderCover(shown, alone, side);
            EXPECT_GT(cover.drawn, 0) << sideName(side);
            EXPECT_EQ(cover.covered, 0) << "of the " << cover.drawn << " pixels of the " << sideName(side) << " line";
        }
    });
}

// A frame whose option the window set edge to edge above a taller check
// box, as a design sets them, in a frame with no room to spare.
constexpr ControlPlace kEdgeToEdgePlaces[] = {
    {"basisFrame", 600, 600, 2700, 1300},
    {"firstBasis", 120, 300, 2535, 300},
    {"geometricBox", 120, 600, 2532, 500},
};

// At every height the user gives the window, down to a pixel at a time:
// where the places rounded to the screen's pixels let the two controls set
// edge to edge share a row, they still count as one above the other, so
// the option grown to its caption never reaches into the check box below.
TEST(ProportionalLayout, ControlsSetEdgeToEdgeStayApartAtEverySize)
{
    LayoutGlobals globals = globalsOn800By600();
    QWidget window;
    auto* frame = new QGroupBox(QStringLiteral("Coefficients based on:"), &window);
    frame->setObjectName(QStringLiteral("basisFrame"));
    auto* option = new QRadioButton(QStringLiteral("Marginal Means"), frame);
    option->setObjectName(QStringLiteral("firstBasis"));
    auto* box = new QCheckBox(QStringLiteral("  [Use geometric means]"), frame);
    box->setObjectName(QStringLiteral("geometricBox"));
    ProportionalLayout layout{globals, &window, &window};
    ProportionalLayout::Design design;
    design.widthTwips = 4000;
    design.heightTwips = 2200;
    layout.load(design, kEdgeToEdgePlaces);
    globals.LoadingForm = false;
    window.show();
    QStringList found;
    for (int height = 120; height <= 600; ++height) {
        window.resize(2 * height, height);
        layout.resize(QStringLiteral("Arial"));
        if (option->geometry().bottom() >= box->geometry().top())
            found << QStringLiteral("%1 x %2: the option ends at %3, the check box starts at %4")
                         .arg(window.width())
                         .arg(height)
                         .arg(option->geometry().bottom())
                         .arg(box->geometry().top());
    }
    EXPECT_EQ(found, QStringList()) << found.size() << " sizes";
}

// A window's instructions: a label whose text wraps, above a button.
constexpr ControlPlace kInstructionsPlaces[] = {
    {"Instructions", 240, 120, 6735, 2895},
    {"Next", 240, 3135, 3375, 420},
};

// As loaded the instructions, seven short lines, take more than half their
// label; at three times the width, the height as loaded, the label's font
// grows 0.7 x 3 + 0.3 = 2.4 times while its height stays: its lines, none
// of them wrapped at either size, need 2.4 times the room. Read with the
// cut-text check, the text shows whole at both sizes, and the label keeps
// its place above the button.
TEST(ProportionalLayout, AWrappedLabelShowsItsTextWholeWhenItsFontOutgrowsItsHeight)
{
    LayoutGlobals globals = globalsOn800By600();
    QWidget window;
    auto* label = new QLabel(&window);
    label->setObjectName(QStringLiteral("Instructions"));
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QString text;
    for (int line = 1; line <= 7; ++line)
        text += QStringLiteral("(%1) The stopping rule may be expressed so.\n").arg(line);
    label->setText(text.trimmed());
    auto* button = new QPushButton(QStringLiteral("Next"), &window);
    button->setObjectName(QStringLiteral("Next"));
    ProportionalLayout layout{globals, &window, &window};
    ProportionalLayout::Design design;
    design.widthTwips = 7215;
    design.heightTwips = 7164;
    layout.load(design, kInstructionsPlaces);
    globals.LoadingForm = false;
    const QFontMetrics loaded(label->font());
    const QRect needed = loaded.boundingRect(QRect(0, 0, label->width(), 1 << 20),
                                             int(label->alignment()) | Qt::TextWordWrap, text);
    ASSERT_GT(2 * needed.height(), label->height()) << "the text takes less than half its label as loaded";
    const QSize size = window.size();
    for (const int widen : {1, 3}) {
        SCOPED_TRACE(widen == 1 ? "as loaded" : "three times as wide");
        if (widen > 1) {
            window.resize(QSize(3 * size.width(), size.height()));
            layout.resize(QStringLiteral("Arial"));
        }
        EXPECT_FALSE(cuttexts::labelCut(*label)) << label->height() << " pixels high";
        EXPECT_LT(label->geometry().bottom(), button->y());
    }
}

// Two labels of the same long text in places a line high: the layout
// fits the one it places to its place, in a smaller font, and leaves the
// one its window sizes to its text (Design::sizedByWindow) in the font the
// layout gives every control, as loaded and at twice the size.
TEST(ProportionalLayout, ALabelTheWindowSizesToItsTextKeepsTheLayoutsFont)
{
    constexpr ControlPlace places[] = {
        {"Placed", 240, 120, 3000, 300},
        {"Sized", 240, 600, 3000, 300},
    };
    LayoutGlobals globals = globalsOn800By600();
    QWidget window;
    QList<QLabel*> labels;
    for (const char* name : {"Placed", "Sized"}) {
        auto* label = new QLabel(QStringLiteral("The design involves nesting if each level of a factor is paired with "
                                                "only one level of another factor."),
                                 &window);
        label->setObjectName(QLatin1String(name));
        label->setWordWrap(true);
        labels << label;
    }
    ProportionalLayout layout{globals, &window, &window};
    ProportionalLayout::Design design;
    design.widthTwips = 8000;
    design.heightTwips = 6000;
    design.sizedByWindow = {QStringLiteral("Sized")};
    layout.load(design, places);
    globals.LoadingForm = false;
    const QSize size = window.size();
    for (const int grow : {1, 2}) {
        SCOPED_TRACE(grow);
        if (grow > 1) {
            window.resize(grow * size);
            layout.resize(QStringLiteral("Arial"));
        }
        const double own = layout.FontFactor * 7.3125;  // 0.75 x 9.75, grown with the window
        EXPECT_LT(labels[0]->font().pointSizeF(), own);
        EXPECT_DOUBLE_EQ(labels[1]->font().pointSizeF(), own);
    }
}

TEST(DisableFormWindow, LocksAndUnlocksTheWindow)
{
    QWidget window;
    DisableFormWindow(&window);
    EXPECT_FALSE(window.isEnabled());
    EnableFormWindow(&window);
    EXPECT_TRUE(window.isEnabled());
}
