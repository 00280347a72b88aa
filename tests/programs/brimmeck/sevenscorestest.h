#pragma once
// One unequal-N data set, typed and accepted in the Unequal Cell Sizes
// window, with the bytes of its data file written out by hand from the
// layout: Unweighted Means on A (2) x B (2) with Replicates (4) as factor 3,
// sizes 2, 1, 1, 3 and seven scores, the fifth marked as imputed.

#include "tests/programs/brimmeck/cellsizestest.h"

inline const QByteArray kSevenScores =
    "Unequal N\r\n 3 \r\n 4 \r\n 2 \r\n 1 \r\n 1 \r\n 3 \r\n4.5\r\n6\r\n-2\r\n8\r\n3.25I\r\n7\r\n5\r\n";
inline const QStringList kTyped{"4.5", "6", "-2", "8", "3.25", "7", "5"};

class SevenScoresTest : public CellSizesTest {
protected:
    // A new run in the Unweighted Means mode with the data set accepted;
    // null when the window does not open.
    brimmeck::CellSizeEntry* acceptedScores()
    {
        start();
        return acceptedScoresFromStart();
    }
    // The same from the start window already shown.
    brimmeck::CellSizeEntry* acceptedScoresFromStart()
    {
        brimmeck::CellSizeEntry* w = openSizesFromStart(&brimmeck::BrimmeckStartWindow::unweightedMeansAction, {2, 2, 4},
                                                        {"A", "B", "Rep"}, 3, 0, MsgBoxAnswer::Yes);
        if (!w)
            return nullptr;
        skipOutlierCheck();
        typeEntries(w, {"2", "1", "1", "3"});
        w->DataOK->click();
        w->AnovaButton->click();
        typeEntries(w, kTyped);
        clickEntry(w, 4, true);
        w->DataOK->click();
        return w;
    }
};
