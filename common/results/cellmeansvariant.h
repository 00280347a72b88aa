#pragma once
// The variants of the shared cell means window. A program picks its variant
// by name; what the variant means for the window and its output commands is
// set out here, in one place.

#include "common/results/analysiswindows.h"
#include "common/shell/formevents.h"
#include "common/wordout/wordoutput.h"

#include <QString>

struct CellMeansOptions {
    // The window's designed height in twips when it loads.
    double loadHeight = 6800;
    // What stands before a level number in the headings of the two-way
    // table (level labels stand alone).
    QString levelNumberPrefix;
    // The close box: back to the grid, or the exit routine.
    CloseBox closeBox = CloseBox::RunsCancel;
    // The design's last factors that never form pairs (Quendle's Time and
    // Subj); when the others are exactly two, there is a single pair and
    // Next Set is hidden (otherwise it is only disabled for a single pair).
    int factorsOutsidePairs = 0;
    bool hidesNextSetForTheOnlyPair = false;
    // Once the set has been shown, Return to Grid takes the focus from the
    // disabled Next Set.
    bool focusesReturnAfterTheSet = false;
    // The Word heading carries the problem label.
    bool wordHeadingWithLabel = true;
    // How the Word commands differ in their small points.
    WordWindow wordWindow = WordWindow::CellMeans;
};

CellMeansOptions CellMeansVariantOptions(CellMeansVariant variant);
