#include "common/results/cellmeansvariant.h"

CellMeansOptions CellMeansVariantOptions(CellMeansVariant variant)
{
    CellMeansOptions options;
    switch (variant) {
    case CellMeansVariant::Standard:
        break;
    case CellMeansVariant::Quendle:
        options.loadHeight = 6600;
        options.levelNumberPrefix = QStringLiteral(" ");
        options.closeBox = CloseBox::EndsProgram;
        options.factorsOutsidePairs = 2;
        options.hidesNextSetForTheOnlyPair = true;
        options.focusesReturnAfterTheSet = true;
        options.wordHeadingWithLabel = false;
        options.wordWindow = WordWindow::QuendleCellMeans;
        break;
    }
    return options;
}
