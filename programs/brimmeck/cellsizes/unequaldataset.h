#pragma once
// The data set of the Unequal Cell Sizes window as its Save command and the
// save question write it: the scores Data OK accepted, under the header of
// their sizes (the unequal cell size layout of the data file). It reads the
// program's unequal-N data, so the question saves it whether the window is
// loaded or not (Restart may be pressed in the table or design window).

#include "common/dataentry/savabledataset.h"
#include "programs/brimmeck/shell/brimmeckdatafile.h"

namespace brimmeck {

struct DesignChoices;
struct UnequalData;

// The header of the sizes `data` holds, in the mode of `choices`.
UnequalHeader UnequalHeaderOf(const DesignChoices& choices, const UnequalData& data);

class UnequalDataSet final : public SavableDataSet {
public:
    UnequalDataSet(const DesignChoices& choices, const UnequalData& data) : format_(choices, data), data_(data) {}

    QStringList acceptedTexts() const override;
    const DataFileFormat& fileFormat() const override { return format_; }
    bool scoresEditedSinceCheck() const override;

private:
    // The unequal cell size layout with the header of the sizes in force
    // when it is written.
    class HeadedFormat final : public DataFileFormat {
    public:
        HeadedFormat(const DesignChoices& choices, const UnequalData& data) : choices_(choices), data_(data) {}
        DataFileContents read(const QString& path) const override;
        void write(const QString& path, const QStringList& texts) const override;

    private:
        const DesignChoices& choices_;
        const UnequalData& data_;
    };

    HeadedFormat format_;
    const UnequalData& data_;
};

}  // namespace brimmeck
