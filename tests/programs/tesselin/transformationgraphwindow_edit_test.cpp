// The transformation graph's titles, the y-axis title's lettering and the
// marker size, given the user's way: the Edit menu's items, with the title
// editor and the marker dialog answered on the screen. Each command is
// checked on what the graph holds, on the texts it draws and on the size
// of the markers in its picture.

#include "tests/programs/tesselin/transformationgraphtest.h"
#include "tests/programs/tesselin/monanovatest.h"
#include "tests/support/drawntexts.h"

#include "common/plot/markersizedialog.h"
#include "common/plot/titleeditordialog.h"
#include "platform/graphcontrol.h"

#include <QAction>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTest>

#include <algorithm>
#include <array>
#include <iterator>

using namespace tesselin;

namespace {

// Whether the graph draws a text that reads `text`; the chart letters its
// title as rich text, where runs of blanks show as one.
bool draws(GraphControl* graph, const QString& text)
{
    const QStringList drawn = textsOf(drawnTexts(graph));
    return std::any_of(drawn.begin(), drawn.end(), [&](const QString& d) { return d.simplified() == text.simplified(); });
}

// Whether the graph draws `text` on one upright line.
bool drawsUpright(GraphControl* graph, const QString& text)
{
    const QList<DrawnText> drawn = drawnTexts(graph);
    return std::any_of(drawn.begin(), drawn.end(), [&](const DrawnText& d) { return d.text == text && !d.turned; });
}

// The side in pixels of the leftmost marker: the longest run of blue down
// the leftmost column that holds blue. Only the markers are blue, and the
// leftmost column meets only the marker of the smallest score (tied scores
// share one point).
int leftmostMarkerSide(const QImage& image)
{
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    for (int x = 0; x < rgb.width(); ++x) {
        int longest = 0;
        int run = 0;
        for (int y = 0; y < rgb.height(); ++y) {
            run = isPointColour(QColor(rgb.pixel(x, y)), true) ? run + 1 : 0;
            longest = std::max(longest, run);
        }
        if (longest > 0)
            return longest;
    }
    return 0;
}

// Marker sizes are twips, 15 to the pixel: 100 draws 6.67, so 7 pixels;
// 150 draws 10, 300 draws 20; 50 draws 3.33, so 3. The square's outline is
// drawn inside that box, so its painted side may be up to two pixels less.
struct MarkerCase {
    int twips;
    int pixels;
};
constexpr MarkerCase kLoadMarker{100, 7};

::testing::AssertionResult markerSideIs(int side, int pixels)
{
    if (side <= pixels && side >= pixels - 2)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "painted side " << side << " for a marker of " << pixels << " pixels";
}

// Each title as the window's load letters it, and the captions of its item.
struct TitleCase {
    QAction* TransformationGraphWindow::*item;
    int property;
    const char* editorCaption;
    QString loadText;
    double loadSize;
    const char* editCaption;
    const char* addCaption;
    bool keepsTextWhenEmptied;
};

const TitleCase kTitles[] = {
    {&TransformationGraphWindow::Titleitem, 18, "Edit Graph Title:", QStringLiteral("  Polynomial of degree  3"), 10,
     "Edit Graph &Title", "Add Graph &Title", true},
    {&TransformationGraphWindow::BottomTitleItem, 3, "Edit Bottom Title:", QStringLiteral("Response"), 8, "Edit &Bottom Title",
     "Add &Bottom Title", false},
    {&TransformationGraphWindow::Ytitleitem, 20, "Edit Y-Axis Title:", QString(QChar(0x03A8)), 12, "Edit &Y-Axis Title",
     "Add &Y-Axis Title", true},
};

class TransformationGraphEditTest : public TransformationGraphTest {
protected:
    void editTitle(std::function<void(TitleEditorDialog*)> act) { whenShown<TitleEditorDialog>(act); }

    // The editor's text replaced by `text`, then OK.
    void answerTitle(const QString& text)
    {
        editTitle([text](TitleEditorDialog* editor) {
            editor->titleBox->setText(text);
            editor->OKButton->click();
        });
    }

    // The marker dialog opened from the menu; `act` moves its slider and
    // closes it.
    void adjustMarkers(TransformationGraphWindow* window, std::function<void(MarkerSizeDialog*)> act)
    {
        whenShown<MarkerSizeDialog>(act);
        window->adjustmarkeritem->trigger();
        settle();
    }
};

}  // namespace

TEST_F(TransformationGraphEditTest, EachTitleTakesTheTextAndFontChosen)
{
    TransformationGraphWindow* window = openGraph(design_, 3);
    ASSERT_NE(window, nullptr);
    for (const TitleCase& c : kTitles) {
        SCOPED_TRACE(c.editorCaption);
        QAction* item = window->*c.item;
        EXPECT_EQ(item->text(), QString::fromUtf8(c.editCaption));
        EXPECT_TRUE(draws(window->transformationChart, c.loadText));
        const QString chosen = QStringLiteral("Scale ") + QString::number(c.property);
        QString caption, offered;
        QFont offeredFont;
        prompts.answerFont(ChosenFont{QStringLiteral("DejaVu Serif"), 14, false, true});
        editTitle([&](TitleEditorDialog* editor) {
            caption = editor->windowTitle();
            offered = editor->titleBox->text();
            offeredFont = editor->titleBox->font();
            editor->ChangeButton->click();
            editor->titleBox->setText(chosen);
            editor->OKButton->click();
        });
        item->trigger();
        EXPECT_EQ(caption, QString::fromUtf8(c.editorCaption));
        EXPECT_EQ(offered, c.loadText);
        EXPECT_EQ(offeredFont.family(), QStringLiteral("Arial"));
        EXPECT_EQ(offeredFont.pointSizeF(), c.loadSize);
        EXPECT_TRUE(offeredFont.bold());
        EXPECT_FALSE(offeredFont.italic());

        EXPECT_EQ(window->transformationChart->get(c.property).toString(), chosen);
        const QFont font = window->transformationChart->titleFont(c.property);
        EXPECT_EQ(font.family(), QStringLiteral("DejaVu Serif"));
        EXPECT_EQ(font.pointSizeF(), 14.0);
        EXPECT_FALSE(font.bold());
        EXPECT_TRUE(font.italic());
        EXPECT_TRUE(draws(window->transformationChart, chosen));
        EXPECT_FALSE(draws(window->transformationChart, c.loadText));
        EXPECT_EQ(item->text(), QString::fromUtf8(c.editCaption));
    }
    EXPECT_TRUE(prompts.allAnswersUsed());
}

TEST_F(TransformationGraphEditTest, CancelAndTheCloseBoxLeaveEachTitleAsItWas)
{
    TransformationGraphWindow* window = openGraph(design_, 3);
    ASSERT_NE(window, nullptr);
    for (const TitleCase& c : kTitles) {
        SCOPED_TRACE(c.editorCaption);
        QAction* item = window->*c.item;
        editTitle([](TitleEditorDialog* editor) {
            editor->titleBox->setText(QStringLiteral("not taken"));
            editor->CancelButton->click();
        });
        item->trigger();
        editTitle([](TitleEditorDialog* editor) {
            editor->titleBox->clear();
            editor->close();
        });
        item->trigger();
        EXPECT_EQ(window->transformationChart->get(c.property).toString(), c.loadText);
        EXPECT_TRUE(window->transformationChart->titleVisible(c.property));
        EXPECT_EQ(window->transformationChart->titleFont(c.property).pointSizeF(), c.loadSize);
        EXPECT_TRUE(window->transformationChart->titleFont(c.property).bold());
        EXPECT_TRUE(draws(window->transformationChart, c.loadText));
        EXPECT_FALSE(draws(window->transformationChart, QStringLiteral("not taken")));
        EXPECT_EQ(item->text(), QString::fromUtf8(c.editCaption));
    }
    // The y-axis title the editor handed back unchanged is a title set, so
    // its lettering can be chosen.
    EXPECT_TRUE(window->Sidewaysitem->isEnabled());
    EXPECT_TRUE(window->Verticalitem->isEnabled());
}

// An emptied graph or y-axis title is only hidden, and the next edit
// offers its text again; an emptied bottom title is gone, and the next
// one starts in the window's font (Arial while the graph shows), 11 point,
// bold.
TEST_F(TransformationGraphEditTest, AnEmptiedTitleIsHiddenAndItsItemOffersToAddIt)
{
    TransformationGraphWindow* window = openGraph(design_, 3);
    ASSERT_NE(window, nullptr);
    for (const TitleCase& c : kTitles) {
        SCOPED_TRACE(c.editorCaption);
        QAction* item = window->*c.item;
        answerTitle(QString());
        item->trigger();
        EXPECT_EQ(item->text(), QString::fromUtf8(c.addCaption));
        EXPECT_FALSE(window->transformationChart->titleVisible(c.property));
        EXPECT_FALSE(draws(window->transformationChart, c.loadText));

        QString offered;
        QFont offeredFont;
        editTitle([&](TitleEditorDialog* editor) {
            offered = editor->titleBox->text();
            offeredFont = editor->titleBox->font();
            editor->titleBox->setText(QStringLiteral("Again"));
            editor->OKButton->click();
        });
        item->trigger();
        if (c.keepsTextWhenEmptied) {
            EXPECT_EQ(offered, c.loadText);
            EXPECT_EQ(offeredFont.pointSizeF(), c.loadSize);
        } else {
            EXPECT_EQ(offered, QString());
            EXPECT_EQ(offeredFont.family(), QStringLiteral("Arial"));
            EXPECT_EQ(offeredFont.pointSizeF(), 11.0);
            EXPECT_TRUE(offeredFont.bold());
            EXPECT_FALSE(offeredFont.italic());
        }
        EXPECT_EQ(item->text(), QString::fromUtf8(c.editCaption));
        EXPECT_TRUE(window->transformationChart->titleVisible(c.property));
        EXPECT_EQ(window->transformationChart->get(c.property).toString(), QStringLiteral("Again"));
    }
    EXPECT_EQ(textsOf(drawnTexts(window->transformationChart)).count(QStringLiteral("Again")), 3);
}

TEST_F(TransformationGraphEditTest, TheLetteringItemsFollowTheYAxisTitleAndSwitchItsLettering)
{
    TransformationGraphWindow* window = openGraph(design_, 3);
    ASSERT_NE(window, nullptr);
    GraphControl* graph = window->transformationChart;
    // At load: psi upright, sideways checked, both items off; choosing an
    // item that is off does nothing.
    EXPECT_TRUE(drawsUpright(graph, QString(QChar(0x03A8))));
    EXPECT_TRUE(window->Sidewaysitem->isChecked());
    EXPECT_FALSE(window->Sidewaysitem->isEnabled());
    EXPECT_FALSE(window->Verticalitem->isChecked());
    EXPECT_FALSE(window->Verticalitem->isEnabled());
    window->Verticalitem->trigger();
    EXPECT_EQ(graph->leftTitleOrientation(), GraphControl::Horizontal);
    EXPECT_FALSE(window->Verticalitem->isChecked());

    // A new title keeps the lettering until an item is chosen.
    answerTitle(QStringLiteral("Psi"));
    window->Ytitleitem->trigger();
    ASSERT_TRUE(window->Sidewaysitem->isEnabled());
    ASSERT_TRUE(window->Verticalitem->isEnabled());
    EXPECT_TRUE(window->Sidewaysitem->isChecked());
    EXPECT_TRUE(drawsUpright(graph, QStringLiteral("Psi")));
    const QFont font = graph->titleFont(20);

    window->Verticalitem->trigger();
    EXPECT_TRUE(window->Verticalitem->isChecked());
    EXPECT_FALSE(window->Sidewaysitem->isChecked());
    EXPECT_EQ(graph->leftTitleOrientation(), GraphControl::Stacked);
    EXPECT_TRUE(draws(graph, QStringLiteral("P\ns\ni")));
    EXPECT_FALSE(draws(graph, QStringLiteral("Psi")));

    window->Sidewaysitem->trigger();
    EXPECT_TRUE(window->Sidewaysitem->isChecked());
    EXPECT_FALSE(window->Verticalitem->isChecked());
    EXPECT_EQ(graph->leftTitleOrientation(), GraphControl::Up);
    EXPECT_TRUE(draws(graph, QStringLiteral("Psi")));
    EXPECT_FALSE(drawsUpright(graph, QStringLiteral("Psi")));
    EXPECT_FALSE(draws(graph, QStringLiteral("P\ns\ni")));
    EXPECT_EQ(graph->get(20).toString(), QStringLiteral("Psi"));
    EXPECT_EQ(graph->titleFont(20), font);

    // Stacked, then emptied: the title and both items are off.
    window->Verticalitem->trigger();
    answerTitle(QString());
    window->Ytitleitem->trigger();
    EXPECT_FALSE(window->Sidewaysitem->isEnabled());
    EXPECT_FALSE(window->Verticalitem->isEnabled());
    EXPECT_FALSE(draws(graph, QStringLiteral("P\ns\ni")));
    EXPECT_FALSE(draws(graph, QStringLiteral("Psi")));
}

TEST_F(TransformationGraphEditTest, MarkersTakeTheSliderSizeAtOnceAndKeepIt)
{
    TransformationGraphWindow* window = openGraph(design_, 3);
    ASSERT_NE(window, nullptr);
    GraphControl* graph = window->transformationChart;
    EXPECT_TRUE(markerSideIs(leftmostMarkerSide(graph->picture()), kLoadMarker.pixels));

    QString caption;
    std::array<int, 5> slider{};
    int start = 0, whileOpen = 0;
    adjustMarkers(window, [&](MarkerSizeDialog* dialog) {
        caption = dialog->windowTitle();
        const QSlider* s = dialog->sizeSlider;
        slider = {s->minimum(), s->maximum(), s->pageStep(), s->singleStep(), s->tickInterval()};
        start = s->value();
        dialog->sizeSlider->setValue(300);
        whileOpen = leftmostMarkerSide(graph->picture());
        dialog->ReturnButton->click();
    });
    EXPECT_EQ(caption, QStringLiteral("Adjust Marker Size"));
    // From 50 to 300, large steps of 50, small of 10, a tick every 25.
    EXPECT_EQ(slider, (std::array<int, 5>{50, 300, 50, 10, 25}));
    EXPECT_EQ(start, kLoadMarker.twips);
    EXPECT_TRUE(markerSideIs(whileOpen, 20));
    EXPECT_TRUE(markerSideIs(leftmostMarkerSide(graph->picture()), 20));
    // Still blue squares, one per score.
    EXPECT_EQ(graph->drawnColor(1), QColor(0, 0, 255));
    EXPECT_EQ(size_t(graph->pointCount()), design_.scores.size());

    // The next opening starts at the size chosen; the close box keeps the
    // size the slider reached.
    adjustMarkers(window, [&](MarkerSizeDialog* dialog) {
        start = dialog->sizeSlider->value();
        dialog->sizeSlider->setValue(150);
        dialog->close();
    });
    EXPECT_EQ(start, 300);
    EXPECT_TRUE(markerSideIs(leftmostMarkerSide(graph->picture()), 10));
}

// The slider cannot be taken past its ends, by keys or otherwise.
TEST_F(TransformationGraphEditTest, TheMarkerSizeStaysWithinTheSliderRange)
{
    TransformationGraphWindow* window = openGraph(design_, 3);
    ASSERT_NE(window, nullptr);
    GraphControl* graph = window->transformationChart;
    const MarkerCase ends[] = {{300, 20}, {50, 3}};
    int reached[2] = {0, 0};
    adjustMarkers(window, [&](MarkerSizeDialog* dialog) {
        QTest::keyClick(dialog->sizeSlider, Qt::Key_End);
        QTest::keyClick(dialog->sizeSlider, Qt::Key_PageUp);
        QTest::keyClick(dialog->sizeSlider, Qt::Key_Right);
        dialog->sizeSlider->setValue(1000);
        reached[0] = dialog->sizeSlider->value();
        QTest::keyClick(dialog->sizeSlider, Qt::Key_Home);
        QTest::keyClick(dialog->sizeSlider, Qt::Key_PageDown);
        QTest::keyClick(dialog->sizeSlider, Qt::Key_Left);
        dialog->sizeSlider->setValue(-20);
        reached[1] = dialog->sizeSlider->value();
        dialog->ReturnButton->click();
    });
    EXPECT_EQ(reached[0], ends[0].twips);
    EXPECT_EQ(reached[1], ends[1].twips);
    graph->set(43, 1);
    EXPECT_EQ(graph->get(52).toInt(), ends[1].twips);
    EXPECT_TRUE(markerSideIs(leftmostMarkerSide(graph->picture()), ends[1].pixels));

    adjustMarkers(window, [](MarkerSizeDialog* dialog) {
        QTest::keyClick(dialog->sizeSlider, Qt::Key_End);
        QTest::keyClick(dialog->sizeSlider, Qt::Key_Right);
        dialog->ReturnButton->click();
    });
    EXPECT_TRUE(markerSideIs(leftmostMarkerSide(graph->picture()), ends[0].pixels));
}

// A wider window: the averaged points of the monotone transformation grow
// with it from their load size (100 twips times the width ratio), the
// points of single scores keep theirs.
class AveragedMarkersTest : public MonanovaTest {};

TEST_F(AveragedMarkersTest, GrowWithTheWindowFromTheirLoadSize)
{
    MonanovaWindow* m = openMonanova(3, 3, 2, gridScores(3, 3, 2, additiveScore));
    ASSERT_NE(m, nullptr);
    calculate(m);
    m->ViewButton->click();
    settle();
    auto* window = program->shell.windows.find<TransformationGraphWindow>();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->content().AverageTies);
    GraphControl* graph = window->transformationChart;
    const int redAtLoad = pixelsOfColour(graph->picture(), false);
    ASSERT_GT(redAtLoad, 0);

    const int inner = window->centralWidget()->width();
    window->resize(QSize(window->width() * 2, window->height()));
    settle();
    const double ratio = double(window->centralWidget()->width()) / inner;
    ASSERT_GT(ratio, 1.9);
    graph->set(43, 1);
    EXPECT_NEAR(graph->get(52).toDouble(), kLoadMarker.twips * ratio, 0.5);
    // 7 pixels wide at load, 13 now: some three times the red, less what
    // the plot's edges cut off and the points hide of each other.
    EXPECT_GT(pixelsOfColour(graph->picture(), false), 2 * redAtLoad);
}

TEST_F(TransformationGraphEditTest, SingleScoresKeepTheMarkerSizeChosenWhenTheWindowWidens)
{
    TransformationGraphWindow* window = openGraph(design_, 3);
    ASSERT_NE(window, nullptr);
    adjustMarkers(window, [](MarkerSizeDialog* dialog) {
        dialog->sizeSlider->setValue(150);
        dialog->ReturnButton->click();
    });
    window->resize(QSize(window->width() * 2, window->height()));
    settle();
    EXPECT_TRUE(markerSideIs(leftmostMarkerSide(window->transformationChart->picture()), 10));
}
