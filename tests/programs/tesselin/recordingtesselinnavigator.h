#pragma once
// Tesselin's navigator for its windows tested without the program: the
// shared ways and Tesselin's own recorded by name.

#include "programs/tesselin/tesselinnavigator.h"
#include "tests/support/recordingnavigator.h"

namespace tesselin {

class RecordingTesselinNavigator : public RecordingNavigatorOf<TesselinNavigator> {
public:
    void showScaleValues() override { taken << QStringLiteral("showScaleValues"); }
    void enterCoefficients() override { taken << QStringLiteral("enterCoefficients"); }
    void showKelvorn() override { taken << QStringLiteral("showKelvorn"); }
    void showMonanova() override { taken << QStringLiteral("showMonanova"); }
    void showKelvornGraph() override { taken << QStringLiteral("showKelvornGraph"); }
    void runPolynomialTransformation() override { taken << QStringLiteral("runPolynomialTransformation"); }
};

}  // namespace tesselin
