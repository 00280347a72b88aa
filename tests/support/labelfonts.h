#pragma once
// Whether a label of wrapped text shows it in the font the window gives its
// controls where the text fits the label at that font, and otherwise in the
// largest font that fits; measured as the label itself wraps its text.

#include <QFont>
#include <QLabel>
#include <QString>

namespace labelfonts {

// The step, in points, within which a smaller font fitted to a label must
// be the largest that fits.
inline constexpr double kFittedStep = 0.25;

// The height `label` needs for its text at `pointSize`, wrapped at its
// width: a label of the same text, frame, margins, indent and alignment,
// asked for its height at that width.
inline int heightAt(const QLabel& label, double pointSize)
{
    QLabel twin;
    twin.setTextFormat(label.textFormat());
    twin.setText(label.text());
    twin.setWordWrap(label.wordWrap());
    twin.setAlignment(label.alignment());
    twin.setMargin(label.margin());
    twin.setIndent(label.indent());
    twin.setFrameStyle(label.frameStyle());
    twin.setLineWidth(label.lineWidth());
    twin.setMidLineWidth(label.midLineWidth());
    twin.setContentsMargins(label.contentsMargins());
    QFont font = label.font();
    font.setPointSizeF(pointSize);
    twin.setFont(font);
    return twin.heightForWidth(label.width());
}

// What is wrong with the font of `label`, whose window gives its controls
// `own` points: drawn smaller than its text needs, or larger or smaller than
// the largest font that fits. Empty when nothing is.
inline QString fontFault(const QLabel& label, double own)
{
    const double shown = label.font().pointSizeF();
    const auto size = [](double points) { return QString::number(points, 'f', 2) + QStringLiteral(" pt"); };
    const QString name = label.objectName() + QStringLiteral(": ");
    if (heightAt(label, own) <= label.height()) {
        if (qAbs(shown - own) > 1e-6)
            return name + QStringLiteral("drawn at ") + size(shown) + QStringLiteral(" where its own ") + size(own)
                   + QStringLiteral(" fits");
        return {};
    }
    if (shown > own || heightAt(label, shown) > label.height())
        return name + QStringLiteral("its text does not fit at ") + size(shown);
    if (heightAt(label, shown + kFittedStep) <= label.height())
        return name + QStringLiteral("drawn at ") + size(shown) + QStringLiteral(" where ")
               + size(shown + kFittedStep) + QStringLiteral(" fits");
    return {};
}

}  // namespace labelfonts
