#include "programs/brimmeck/cellsizes/unequaldataset.h"

#include "programs/brimmeck/cellsizes/unequaldata.h"
#include "programs/brimmeck/designstate.h"

namespace brimmeck {

UnequalHeader UnequalHeaderOf(const DesignChoices& choices, const UnequalData& data)
{
    UnequalHeader header;
    header.DesignatedFactor = choices.DesignatedFactor;
    header.GroupSizes = choices.groupSizeMode();
    header.GroupingFactor = data.GroupingFactor;
    header.CrossedFactor = data.CrossedFactor;
    header.CellSizes = data.CellSizes;
    return header;
}

QStringList UnequalDataSet::acceptedTexts() const
{
    return data_.ScoreTexts;
}

// Sizes accepted again after the scores leave texts that no longer fill
// them; those scores wait for Data OK as edited ones do.
bool UnequalDataSet::scoresEditedSinceCheck() const
{
    return data_.ScoresEditedSinceCheck || data_.ScoreTexts.size() != data_.UnequalNumScores;
}

DataFileContents UnequalDataSet::HeadedFormat::read(const QString& path) const
{
    return UnequalDataFileFormat(UnequalHeaderOf(choices_, data_)).read(path);
}

void UnequalDataSet::HeadedFormat::write(const QString& path, const QStringList& texts) const
{
    UnequalDataFileFormat(UnequalHeaderOf(choices_, data_)).write(path, texts);
}

}  // namespace brimmeck
