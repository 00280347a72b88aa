#include "common/shell/labelfit.h"
#include "tests/support/labelfonts.h"
#include "tests/support/qstringprint.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QLabel>
#include <QWidget>

// A wrapped label keeps its own font where its text fits it at that font,
// and otherwise takes the largest font that fits, both measured as the
// label itself wraps and draws its text: inside its frame, its margin and
// its indent. Each label below is given, as its room, exactly the height a
// label of its kind asks for its text at its own font (QLabel's own
// height for its width), then one line less.

namespace {

const QString kParagraph = QStringLiteral(
    "   The design involves nesting if each level of a factor is paired with only one level of another factor. "
    "Complex nests generate pooled sources, which are identified in the table by a plus sign following the "
    "primary source label; only the pairwise relations need be given.");

constexpr double kOwnPointSize = 9.0;
constexpr int kWidth = 260;

struct LabelKind {
    const char* kind;
    Qt::Alignment alignment;
    int margin;
    int indent;
    int frameStyle;
    int lineWidth;
};

const LabelKind kKinds[] = {
    {"left and top", Qt::AlignLeft | Qt::AlignTop, 0, -1, QFrame::NoFrame, 0},
    {"with a margin", Qt::AlignLeft | Qt::AlignTop, 6, -1, QFrame::NoFrame, 0},
    {"indented", Qt::AlignLeft | Qt::AlignTop, 0, 24, QFrame::NoFrame, 0},
    {"in a box of 3 pixels' lines", Qt::AlignLeft | Qt::AlignTop, 0, 0, QFrame::Box | QFrame::Plain, 3},
    {"centred", Qt::AlignCenter, 0, -1, QFrame::NoFrame, 0},
    {"centred at the top", Qt::AlignHCenter | Qt::AlignTop, 2, 8, QFrame::NoFrame, 0},
};

// The labels' own font.
QFont ownFont()
{
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(kOwnPointSize);
    font.setBold(true);
    return font;
}

// A label of `kind` on `parent`, `kWidth` pixels wide, in its own font.
QLabel* makeLabel(QWidget& parent, const LabelKind& kind)
{
    auto* label = new QLabel(kParagraph, &parent);
    label->setObjectName(QLatin1String(kind.kind));
    label->setWordWrap(true);
    label->setAlignment(kind.alignment);
    label->setMargin(kind.margin);
    label->setIndent(kind.indent);
    label->setFrameStyle(kind.frameStyle);
    label->setLineWidth(kind.lineWidth);
    label->setFont(ownFont());
    label->resize(kWidth, 10);
    return label;
}

// A label of `kind` on `window`, given as its room the height a label of
// its kind asks for its text at its own font less `shorter` pixels, then
// fitted.
QLabel* fittedLabel(QWidget& window, const LabelKind& kind, int shorter)
{
    window.resize(2 * kWidth, 600);
    QLabel* label = makeLabel(window, kind);
    label->resize(kWidth, labelfonts::heightAt(*label, kOwnPointSize) - shorter);
    FitLabelToText(label);
    return label;
}

}  // namespace

TEST(LabelFit, AWrappedLabelKeepsItsOwnFontWhereItsTextFitsAsTheLabelWrapsIt)
{
    for (const LabelKind& kind : kKinds) {
        SCOPED_TRACE(kind.kind);
        QWidget window;
        const QLabel* label = fittedLabel(window, kind, 0);
        EXPECT_EQ(label->font().pointSizeF(), kOwnPointSize);
        EXPECT_EQ(labelfonts::fontFault(*label, kOwnPointSize), QString());
    }
}

TEST(LabelFit, AWrappedLabelTooShortForItsTextTakesTheLargestFontThatFits)
{
    for (const LabelKind& kind : kKinds) {
        SCOPED_TRACE(kind.kind);
        QWidget window;
        const QLabel* label = fittedLabel(window, kind, QFontMetrics(ownFont()).lineSpacing());
        EXPECT_LT(label->font().pointSizeF(), kOwnPointSize);
        EXPECT_EQ(labelfonts::fontFault(*label, kOwnPointSize), QString());
    }
}

namespace {

// The top of the labels fitted with room below them.
constexpr int kTopWithRoomBelow = 10;

// A label of `kind` on `window` at kTopWithRoomBelow, given as its room
// the height a label of its kind asks for its text at its own font less
// `shorter` pixels, then fitted with room under it for `more` pixels.
QLabel* fittedWithRoomBelow(QWidget& window, const LabelKind& kind, int shorter, int more)
{
    window.resize(2 * kWidth, 600);
    QLabel* label = makeLabel(window, kind);
    label->setGeometry(0, kTopWithRoomBelow, kWidth, labelfonts::heightAt(*label, kOwnPointSize) - shorter);
    FitLabelToText(label, label->geometry().bottom() + more);
    return label;
}

}  // namespace

// A wrapped label a few pixels short of its text at its own font, with
// more room under it than its text needs: it grows down into that room as
// far as its text needs and keeps its own font, its top where it was.
TEST(LabelFit, AWrappedLabelShortOfItsTextGrowsIntoTheRoomBelowItAndKeepsItsOwnFont)
{
    for (const LabelKind& kind : kKinds) {
        SCOPED_TRACE(kind.kind);
        QWidget window;
        const QLabel* label = fittedWithRoomBelow(window, kind, 3, 20);
        EXPECT_EQ(label->font().pointSizeF(), kOwnPointSize);
        EXPECT_EQ(label->y(), kTopWithRoomBelow);
        EXPECT_EQ(label->height(), labelfonts::heightAt(*label, kOwnPointSize));
        EXPECT_EQ(labelfonts::fontFault(*label, kOwnPointSize), QString());
    }
}

// A wrapped label a line short of its text at its own font, whose room
// below holds only half a line more: it takes all of that room and the
// largest font its text fits there in.
TEST(LabelFit, AWrappedLabelWhoseRoomBelowIsShortOfItsTextTakesTheRoomAndTheLargestFontThatFits)
{
    const int line = QFontMetrics(ownFont()).lineSpacing();
    for (const LabelKind& kind : kKinds) {
        SCOPED_TRACE(kind.kind);
        QWidget window;
        const QLabel* label = fittedWithRoomBelow(window, kind, line, line / 2);
        EXPECT_LT(label->font().pointSizeF(), kOwnPointSize);
        EXPECT_EQ(label->y(), kTopWithRoomBelow);
        EXPECT_EQ(label->height(), labelfonts::heightAt(*label, kOwnPointSize) - line + line / 2);
        EXPECT_EQ(labelfonts::fontFault(*label, kOwnPointSize), QString());
    }
}
