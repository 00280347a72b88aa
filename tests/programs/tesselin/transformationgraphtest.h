#pragma once
// A fixture that opens the transformation graph after the polynomial
// transformation the user's way, from the table window, with the reference
// transformed scores of the engine tests (the independent least-squares
// fit's coefficients applied to the scores and rescaled to their range).

#include "tests/programs/tesselin/kelvorntest.h"

#include "programs/tesselin/transformationgraphwindow.h"

#include <QColor>
#include <QImage>

#include <vector>

namespace tesselin {

// Whether a pixel shows the points' colour: blue (one point per score) or
// red (averaged ties).
inline bool isPointColour(const QColor& c, bool blue)
{
    const int main = blue ? c.blue() : c.red();
    const int other = blue ? c.red() : c.blue();
    return main > 200 && other < 80 && c.green() < 80;
}

inline int pixelsOfColour(const QImage& image, bool blue)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += isPointColour(image.pixelColor(x, y), blue);
    return count;
}

class TransformationGraphTest : public KelvornTest {
protected:
    // The final table of the polynomial of `degree`, then the graph opened
    // from it.
    TransformationGraphWindow* openGraph(const TwoWay& w, int degree)
    {
        KelvornWindow* kelvorn = openKelvorn(w);
        if (!kelvorn)
            return nullptr;
        kelvorn->Criterion[2]->click();
        retype(kelvorn->CriterionValue, QString::number(degree));
        kelvorn->View[1]->click();
        prompts.answer(MsgBoxAnswer::OK);  // "Final requested degree!"
        kelvorn->ReturnButton->click();
        settle();
        if (!table())
            return nullptr;
        table()->KelvorngraphButton->click();
        settle();
        return graph();
    }

    TransformationGraphWindow* graph() { return program->shell.windows.find<TransformationGraphWindow>(); }

    // The reference's transformed scores at degree 3.
    static std::vector<double> referenceScores(const TwoWay& w)
    {
        std::vector<double> values;
        for (Real v : ReferenceTransform(w, ReferenceCoefficients(w, 3)))
            values.push_back(double(v));
        return values;
    }

    const TwoWay design_ = CurvedDesign(3, 4, 2, 0.3);
};

}  // namespace tesselin
