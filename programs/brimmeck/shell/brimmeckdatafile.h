#pragma once
// Brimmeck's data file. The equal cell size layout is the shared one: one
// score text per line, CR LF line ends, no header. The unequal cell size
// layout, written in the unweighted-means, proportional and group size
// modes, puts a header before the scores:
//
//     Unequal N
//      <designated factor>
//      <grouping factor>      only for unequal group sizes
//      <crossed factor>       only for unequal group sizes
//      <number of cells>
//      <size of cell 1> ... <size of the last cell>, one a line
//     <score texts>
//
// Number lines hold the integer with a blank before and after it. A score
// marked as imputed carries a trailing "I" (DataFileMarks::Imputed). The design itself lives in the
// file's recent-files record.

#include "common/dataentry/dataformat.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>
#include <utility>

namespace brimmeck {

inline const QString kUnequalNHeading = QStringLiteral("Unequal N");

// The header of the unequal cell size layout.
struct UnequalHeader {
    int DesignatedFactor = 0;
    bool GroupSizes = false;  // the grouping and crossed factor lines are present
    int GroupingFactor = 0;
    int CrossedFactor = 0;
    std::vector<int> CellSizes;  // one per cell (per group with group sizes)

    bool operator==(const UnequalHeader&) const = default;
};

struct BrimmeckDataSet {
    std::optional<UnequalHeader> header;
    QStringList ScoreTexts;  // as the grid showed them, "I" marking an imputed score
};

QByteArray BrimmeckDataFileBytes(const BrimmeckDataSet& data);

// Writes through WriteFileAtomically: a failed write leaves an existing
// file as it was. Throws BasicError with the number of the failure.
void WriteBrimmeckDataFile(const QString& path, const BrimmeckDataSet& data);

// What a file must hold to fit the current design and mode.
struct DataFileExpectation {
    bool unequal = false;     // the unweighted-means, proportional or group size mode
    bool groupSizes = false;  // the group size mode
    bool unweighted = false;  // the unweighted-means mode: no size above the designated factor's levels
    std::vector<int> Levels;  // levels of factors 1..n at 0..n-1
    int NumScores = 0;        // the scores of an equal cell size file
};

// A file read and checked against the design, or the message that refuses
// it (nothing of a refused file is used).
struct DataFileReading {
    bool accepted = false;
    QString title;
    QString message;
    BrimmeckDataSet data;      // score texts without their "I"
    std::vector<double> Scores;
    std::vector<bool> Imputed;  // by score
};

// Reads the bytes of a data file named `path` (for the messages).
DataFileReading ReadBrimmeckDataBytes(const QByteArray& bytes, const QString& path,
                                      const DataFileExpectation& expected);

// Reads the data file at `path`. Throws BasicError when it cannot be read
// (53 not found, 75 access denied ...).
DataFileReading ReadBrimmeckDataFile(const QString& path, const DataFileExpectation& expected);

// The scores of an equal cell size file at `path` for the data grid, each
// with its imputed mark, however many there are; a line that is not a
// number (an "Unequal N" header among them) is refused as the common
// reader refuses it. Throws BasicError when the file cannot be read.
DataFileContents ReadMarkedDataFile(const QString& path);

// The data grid's file of the equal cell size layout: read by
// ReadMarkedDataFile, written by WriteBrimmeckDataFile without a header.
class BrimmeckDataFileFormat final : public DataFileFormat {
public:
    DataFileContents read(const QString& path) const override;
    void write(const QString& path, const QStringList& texts) const override;
};

// The unequal cell size layout: `header`, then the score texts. Reading
// goes through ReadBrimmeckDataFile, which checks the header against the
// design; read() gives the scores of a file without a header only.
class UnequalDataFileFormat final : public DataFileFormat {
public:
    explicit UnequalDataFileFormat(UnequalHeader header) : header_(std::move(header)) {}
    DataFileContents read(const QString& path) const override;
    void write(const QString& path, const QStringList& texts) const override;

private:
    UnequalHeader header_;
};

// The first item of a data file (up to the first comma or line end), as
// the recent-files command checks it against the mode, read without reading
// the rest of the file; none for an empty file or one that is no data file
// (ReadDataFileBytes), which comes with what it is (NotDataFileText).
// Throws BasicError when the file cannot be read.
struct FirstDataFileItem {
    std::optional<QString> item;
    QString notDataFileText;
};
FirstDataFileItem ReadFirstDataFileItem(const QString& path);

}  // namespace brimmeck
