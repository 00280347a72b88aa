/*
 * Builds the set of options that makes one shared data grid window behave as a particular variant.
 * GridVariantOptions picks a builder by variant; each builder starts from a default
 * DataEntryOptions, or from another variant's finished options, and assigns just the fields that
 * differ. The result is returned by value, and the grid's commands, file reading and return from
 * dialogs then branch on its fields instead of asking which variant is running. Whatever a builder
 * leaves alone keeps the value it started with.
 */
#include "common/dataentry/gridvariant.h"

namespace {

// Brimmeck's data grid window as designed, in twips.
constexpr ControlPlace kBrimmeckPlaces[] = {
    // name                 left   top  width  height
    {"scoresGrid",                480,  681,  6615,  3332},
    {"headingLabel",               840,  188,  6255,   300},
    {"savingIcon",               120,  120,   615,   495},
    {"Transform",            480, 4080,  2295,   492},
    {"DataOK",              3000, 4080,  1695,   492},
    {"screenDataButton",    4920, 4080,  2172,   501},
    {"AnovaButton",         1200, 4680,  2655,   492},
    {"CancelButton",        4800, 4680,  1695,   492},
    {"Tables",               480, 5280,  3015,   450},
    {"Graphs",              4080, 5280,  3015,   450},
};

DataEntryOptions BrimmeckOptions()
{
    DataEntryOptions options;
    options.places = kBrimmeckPlaces;
    options.loadHeight = 6896;
    options.tablesCaption = QStringLiteral("Show Two-&Way Tables");
    options.graphsCaption = QStringLiteral("Show Two-Way &Graphs");
    // With this on, each score read from a data file also passes its imputed flag to
    // setImputedMark; otherwise putFileScore drops the flag.
    options.imputedMarks = true;
    options.strictOutlierCheck = true;
    options.outlierDivisor = OutlierDivisor::ProductWithOneLess;
    // AnovaButton_Click leaves Graphs and Tables as they are when this is set; without it, both
    // are disabled before the analysis design window opens.
    options.twoWayAfterDataOk = true;
    options.outlierValueAsStr = true;
    options.clearOffersPaste = true;
    options.pasteWholeOrNothing = true;
    // Chooses SignedScoreText when ReturnToDataGrid rewrites the score column. It counts only
    // while exactScoreTexts is off, because that option is tested first.
    options.signedScoreTexts = true;
    options.exponentAsStr = true;
    options.transformerCloseBox = true;
    options.boxesReadAtEveryChange = true;
    options.applyHelpTopic = 230;
    options.revertHelpTopic = 240;
    options.transformerFinishedSwitches = false;
    // Brimmeck's help numbers its design questions 10 to 110.
    options.buttonTopics = {.dataOk = 250, .transform = 260, .graphs = 270, .screen = 900};
    return options;
}

// Quendle's data grid window as designed, in twips.
constexpr ControlPlace kQuendlePlaces[] = {
    // name                 left   top  width  height
    {"scoresGrid",                480,  886,  6612,  3456},
    {"headingLabel",               840,  240,  6012,   492},
    {"savingIcon",               120,  120,   615,   495},
    {"Transform",            480, 4440,  2412,   375},
    {"DataOK",              3120, 4440,  1695,   375},
    {"screenDataButton",    5040, 4440,  2052,   372},
    {"AnovaButton",         1080, 4920,  2772,   375},
    {"CancelButton",        4560, 4920,  1932,   375},
    {"Tables",               480, 5400,  3132,   390},
    {"Graphs",              3720, 5400,  3372,   390},
};

DataEntryOptions QuendleOptions()
{
    DataEntryOptions options;
    options.places = kQuendlePlaces;
    options.loadHeight = 6952;
    options.tablesCaption = QStringLiteral("Show Two-&Way Tables...");
    options.graphsCaption = QStringLiteral("Show Two-Way &Graphs...");
    options.singleFactorTablesCaption = QStringLiteral("Show Group &Means...");
    options.singleFactorGraphsCaption = QStringLiteral("Show &Graph...");
    options.singleFactorFileTablesCaption = QStringLiteral("&Show Group Means");
    options.singleFactorFileGraphsCaption = QStringLiteral("&Graph Group Means");
    options.anovaCaption = QStringLiteral("&Anova Table");
    options.newWordCaption = QStringLiteral("Print Data to &New Winword Document");
    options.existingWordCaption = QStringLiteral("Print Data to &Existing Winword Document");
    options.existingWordFromWord6 = QStringLiteral("Data Table to &Existing Winword ");
    // A text here replaces the longer built-in message, with its advice on unequal group sizes,
    // when a recent file holds the wrong number of scores. The title below is used only together
    // with this text; an empty text brings back the built-in title as well.
    options.recentCountMessage =
        QStringLiteral("The File specification does not match the file.  You will have to start over.");
    options.recentCountTitle = QStringLiteral("Initialization file corrupted!");
    options.outlierDivisor = OutlierDivisor::IncludedScores;
    options.outlierValueAsStr = true;
    options.twoWayAfterDataOk = true;
    // Puts the Subj and Time column pairs ahead of the between factors and makes RowLevel count
    // rows through ScoresPerSubject, so subjects may have different numbers of rows.
    options.rows = GridRows::SubjectsOverTime;
    return options;
}

// Darrowin's data grid window as designed, in twips.
constexpr ControlPlace kDarrowinPlaces[] = {
    // name                 left   top  width  height
    {"scoresGrid",                480,  720,  6615,  3569},
    {"headingLabel",               960,  240,  5895,   375},
    {"savingIcon",               120,    0,   735,   615},
    {"Transform",            480, 4440,  2292,   375},
    {"DataOK",              3120, 4440,  1575,   375},
    {"screenDataButton",    5040, 4440,  2052,   375},
    {"AnovaButton",         1440, 4950,  2172,   375},
    {"CancelButton",        4680, 4920,  1695,   375},
};

// The screening's band counts the scores it sums and divides by m^2 - 1.
DataEntryOptions DarrowinOptions()
{
    DataEntryOptions options;
    options.places = kDarrowinPlaces;
    options.loadHeight = 6528;
    options.anovaCaption = QStringLiteral("&Calculate");
    // Goes with the table above, which has no places for Tables and Graphs; turning the commands
    // on would call for entries there too.
    options.twoWayCommands = false;
    options.insertAsksBeforeDropping = true;
    options.outlierDivisor = OutlierDivisor::IncludedScoresSquareLessOne;
    options.outlierValueAsStr = true;
    options.recentCountMessage =
        QStringLiteral("The File specification does not match the file.  You will have to start over.");
    options.recentCountTitle = QStringLiteral("File corrupted!");
    // Rows run group after group with sizes from ScoresPerGroup, so groups may be unequal and a
    // row's group is found from the start rows, not by division.
    options.rows = GridRows::Groups;
    return options;
}

// Lisketh's grid: Darrowin's rows and checks, its own height, widths and
// analysis command, a paste refused whole, scores written back as they
// read, and the wording of its design type.
DataEntryOptions LiskethOptions(bool treatments)
{
    // Every field not assigned below keeps Darrowin's value, among them the places, the group row
    // order, the outlier divisor and the recent-file message. A change in DarrowinOptions
    // therefore reaches both Lisketh variants.
    DataEntryOptions options = DarrowinOptions();
    options.loadHeight = 6728;
    options.anovaCaption = QStringLiteral("Set up &Comparisons");
    options.restartCaption = QStringLiteral("Re&start");
    options.pasteWholeOrNothing = true;
    // ReturnToDataGrid then writes scores with FileScoreText, the same function that shows scores
    // read from a file, and puts a blank before values of 1 or more: 2.5 gets the blank, 0.5 and
    // -3 do not.
    options.exactScoreTexts = true;
    options.corruptedFileText = QStringLiteral(
        "The file parameters are not correct (for example, the number of scores per group is wrong).  You will "
        "have to start over.");
    // A reference, so the assignments below change the options being returned; a copy would lose
    // them.
    GroupColumnWidths& widths = options.groupColumns;
    widths.unitWord = treatments ? 6.5 : 5.0;
    widths.perCharacter = 1.0;
    widths.perCharacterLong = 0.6;
    widths.groupNumberPerDigit = 0.9;
    widths.groupNumberWithNames = 0.5;
    widths.memberWord = treatments ? 6.0 : 5.0;
    widths.memberNumberPerDigit = 0.9;
    widths.scores = 10.0;
    // The groups variant skips this block and keeps the default words. The wider unitWord and
    // memberWord set above belong with these longer words, so change the two together.
    if (treatments) {
        options.groupWord = QStringLiteral("Treatment");
        options.memberWord = QStringLiteral("Subject");
        options.treatmentOrderQuestion = true;
    }
    return options;
}

}  // namespace

DataEntryOptions GridVariantOptions(GridVariant variant)
{
    switch (variant) {
    // Leaves the switch for the plain defaults below, which a variant without a case of its own
    // would also receive, with no error raised.
    case GridVariant::Standard:
        break;
    case GridVariant::Brimmeck:
        return BrimmeckOptions();
    case GridVariant::Quendle:
        return QuendleOptions();
    case GridVariant::Darrowin:
        return DarrowinOptions();
    case GridVariant::LiskethGroups:
        return LiskethOptions(false);
    case GridVariant::LiskethTreatments:
        return LiskethOptions(true);
    }
    return DataEntryOptions{};
}
