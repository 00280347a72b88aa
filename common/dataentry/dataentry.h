#pragma once
// The data entry subsystem of one program run: the data grid window and its
// dialogs, the data file's save question and writer, and the state they
// keep between the grid's openings. The program owns one and answers the
// shell's save question (ShellProgram::PromptSaveChanges) with this one's,
// about the grid's data set or about another window's (SavableDataSet).

#include "common/dataentry/dataentrynavigator.h"
#include "common/dataentry/dataformat.h"
#include "common/dataentry/gridvariant.h"
#include "common/dataentry/savabledataset.h"
#include "common/dataentry/scorevector.h"

#include "common/problem/problem.h"

#include <QPointer>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

class Analysis;
class DataGridWindow;
class Shell;
struct Problem;
struct RecentFile;

// What the grid window keeps beyond the problem's scores.
struct DataEntryState {
    // The range of the accepted scores.
    double LargestScore = 0;
    double SmallestScore = 0;
    // The grid holds texts that Data OK has not accepted since they were
    // typed, pasted, edited or read from a file: saving them is refused
    // until Data OK has checked them.
    bool ScoresEditedSinceCheck = false;
    // The factor names as the grid's name columns show them once the grid
    // was too narrow and some name had to be cut (index 1 to NumFactors);
    // none while the names show whole. The design keeps its names; the
    // program's design window names the factors by these until the problem
    // ends.
    std::optional<std::array<QString, kFactorSlots>> CutFactorNames;
};

// The grid's data set: the scores Data OK accepted into the problem, in the
// program's file layout, edited while the grid's state says so.
class GridDataSet final : public SavableDataSet {
public:
    GridDataSet(const Problem& problem, const DataEntryState& state, const DataFileFormat& files)
        : problem_(problem), state_(state), files_(files)
    {
    }
    QStringList acceptedTexts() const override;
    const DataFileFormat& fileFormat() const override { return files_; }
    bool scoresEditedSinceCheck() const override { return state_.ScoresEditedSinceCheck; }

private:
    const Problem& problem_;
    const DataEntryState& state_;
    const DataFileFormat& files_;
};

class DataEntry {
public:
    // The grid of `variant`, reaching the program's other windows through
    // `navigator` and reading and writing data files in `files`.
    DataEntry(Shell& shell, Problem& problem, Analysis& analysis, DataEntryNavigator& navigator,
              GridVariant variant = GridVariant::Standard,
              const DataFileFormat& files = StandardDataFileFormat());
    DataEntry(const DataEntry&) = delete;
    DataEntry& operator=(const DataEntry&) = delete;

    Shell& shell;
    Problem& problem;
    Analysis& analysis;
    DataEntryNavigator& navigator;
    DataEntryState state;
    // The options of the grid's variant; a program whose problems differ in
    // layout chooses the variant of each problem before its grid loads.
    DataEntryOptions options;
    // The grid's scores as the transformation and screening dialogs see them.
    GridScoreVector gridScores{*this};

    // A new problem's grid state, in place of the last problem's.
    void startProblem() { state = DataEntryState{}; }
    // The grid of `variant` from its next load on.
    void useVariant(GridVariant variant) { options = GridVariantOptions(variant); }

    // Shows the data grid window, building it anew when none is loaded or
    // when a recent file could not be read into the last one. When the
    // design came from the recent-files list the new window reads its file.
    DataGridWindow* show();
    // The loaded grid window, or none.
    DataGridWindow* dataGridWindow() const;

    // The data set the save question asks about unless told otherwise.
    const SavableDataSet& gridData() const { return gridData_; }

    // The save dialog and the writer of the data file, for the grid's data
    // set or for `data`. True when the data were written; false when they
    // wait for Data OK, the user cancelled or the write failed.
    bool SaveDataFile();
    bool SaveDataFile(const SavableDataSet& data);
    // The same dialog and writer for texts other than the accepted ones
    // (a data file copied under a new name).
    bool SaveTextsAs(const QStringList& texts);
    // The same dialog and writer with a file layout other than the
    // program's (a window that writes a header before the scores).
    bool SaveTextsAs(const QStringList& texts, const DataFileFormat& format);
    // The data file at `path` read, or written, in the program's format.
    DataFileContents readDataFile(const QString& path) const;
    void writeDataFile(const QString& path, const QStringList& texts) const;

    // The save question asked before the data are given up (exit, restart,
    // new problem), about the grid's data set or about `data`, which a Yes
    // saves (or rewrites in place) in its own layout. Sets ExitCancelled
    // when the user chose to stay.
    void PromptSaveChanges();
    void PromptSaveChanges(const SavableDataSet& data);
    // The same question before a data file replaces the grid's scores, with
    // `title` as its title. False when the user chose to stay.
    bool PromptSaveBeforeReplacing(const QString& title);

private:
    void askToSave(const QString& title, const SavableDataSet& data);
    bool goOnWithoutSaving();
    bool writeWithRetry(const QString& path, const QStringList& texts, bool showIndicator,
                        const DataFileFormat& format);
    bool refuseUncheckedScores(const SavableDataSet& data);
    bool rewriteSavedFile(const SavableDataSet& data);
    void recordSavedFile();

    const DataFileFormat& files_;
    const GridDataSet gridData_;
    QPointer<DataGridWindow> dataGridWindow_;
};
