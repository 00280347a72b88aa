// The scale values window's steps through the factors, the subjects and the
// group, its linear rescaling and its coefficient degrees.

#include "programs/tesselin/scalevalueswindow.h"

#include "common/shell/shell.h"
#include "platform/basic.h"
#include "platform/flexgrid.h"
#include "platform/formatnumber.h"
#include "platform/prompter.h"
#include "programs/tesselin/engine/state.h"
#include "programs/tesselin/tesselinwindows.h"

#include <QLabel>
#include <QPushButton>

#include <algorithm>
#include <cmath>
#include <limits>

namespace tesselin {

namespace {

using namespace MsgBoxStyle;

// These captions double as the state of the rescale button: onRescaleClicked compares its text
// with them to decide what a click does.
const QString kLinearRescaling = QStringLiteral("&Linear Rescaling");
const QString kInputsOK = QStringLiteral("&Inputs OK");
const QString kNoMore = QStringLiteral("No more");
const QString kRescaledValue = QStringLiteral("Rescaled Value");

const char kFirstRequest[] =
    "     Enter two arbitrarily assigned numbers in the Rescaled Value column.  Choose any two levels "
    "(most frequent choices are the first two or the first and the last values.)  The other values "
    "will be computed by the program.  Note that this rescaling is likely to be of interest only for "
    "quantitative (numerical) factors.";
const char kLaterRequest[] =
    "     As before, please enter two arbitrarily assigned numbers in the Rescaled Value column.";
const char kRequestHint[] = "    Click on the appropriate lines to insert the values.";
const char kGroupWarning[] =
    "   The group rescaled values are the means of the rescaled values for the individual subjects.  "
    "These are not in general the same values as a rescaling of the group means would produce.  To "
    "achieve a true group rescaling, select the Group analysis only option from the "
    "specification window.";

// The degree captions of the rescale button in coefficient mode, by the
// degree the click shows.
const char* const kDegreeCaptions[] = {"",           "",           "&Show Quadratic", "&Show Cubic",
                                       "&Show Quartic", "&Show Quintic", "&Show Sextic", "&Show Septic",
                                       "&Show Octic",   "&Show Nonic"};

// True only for OK. The callers must leave the window usable after a refusal, since nothing has
// been typed yet.
bool askForPair(const char* request)
{
    const int answer = prompter().MsgBox(QString::fromLatin1(request) + QLatin1Char('\n')
                                             + QString::fromLatin1(kRequestHint),
                                         OKCancel | Question, QStringLiteral("Enter two values"));
    return answer == MsgBoxAnswer::OK;
}

void finished(const QString& text)
{
    prompter().MsgBox(text, OKOnly, QStringLiteral("Finished!"));
}

}  // namespace

// Read from the shared results on each call rather than kept in the window, so the mode must not
// change while the window is open.
bool ScaleValuesWindow::coefficientMode() const
{
    return shell_.results.ShowCoefficients != 0;
}

// A Subjects factor of 0, or one beyond the design, counts as none; subjectCount then answers 1,
// which keeps it usable as a divisor.
bool ScaleValuesWindow::hasSubjects() const
{
    const int s = engine_.analysis.SubjectsFactor;
    return s >= 1 && s <= engine_.design.NumFactors;
}

int ScaleValuesWindow::subjectCount() const
{
    return hasSubjects() ? engine_.design.FactorLevels[size_t(engine_.analysis.SubjectsFactor)] : 1;
}

// Decides which table every display reads. With individual and group analysis both on, it answers
// Subject until the last subject's factors are done and GroupValuesShown is set, or until
// GroupMode is set, and Group from then on.
ScaleValuesWindow::Target ScaleValuesWindow::target() const
{
    const AnalysisSpec& a = engine_.analysis;
    if (!hasSubjects() && !a.GroupAnalysis)
        return Target::SingleSubject;
    if (a.IndividualAnalysis && !shell_.results.GroupValuesShown && !GroupMode)
        return Target::Subject;
    return Target::Group;
}

// Answers 0 for a factor outside the design, so loops over the levels do nothing once
// CurrentFactor has passed the last factor.
int ScaleValuesWindow::levelsOf(int factor) const
{
    if (factor < 1 || factor > engine_.design.NumFactors)
        return 0;
    return engine_.design.FactorLevels[size_t(factor)];
}

// The first factor that is neither the Subjects nor the Replicates factor
// (nor, with `passSkipped`, a skipped one); past the last when none is.
int ScaleValuesWindow::firstFactor(bool passSkipped) const
{
    const AnalysisSpec& a = engine_.analysis;
    int f = 1;
    // The range test comes first and protects the FactorSkipped index. With Subjects as factor 1
    // and Replicates as factor 2, the result is 3.
    while (f <= engine_.design.NumFactors
           && (f == a.SubjectsFactor || f == a.ReplicatesFactor || (passSkipped && FactorSkipped[size_t(f)])))
        ++f;
    return f;
}

// The full name wins; the short one serves only where no full name was given.
QString ScaleValuesWindow::factorName(int factor) const
{
    const Design& d = engine_.design;
    const QString& full = d.FullFactorNames[size_t(factor)];
    return full.isEmpty() ? d.FactorNames[size_t(factor)] : full;
}

QString ScaleValuesWindow::subjectLabel(int subject) const
{
    // No blank is added because Str, as in Basic, puts one before a positive number: a factor
    // named Subject gives "Subject 3".
    return factorName(engine_.analysis.SubjectsFactor) + Str(subject);
}

// Whose values the first display shows; the single subject's heading is
// written with a hyphen at the load and without one when rescaling starts.
QString ScaleValuesWindow::firstLabel(const QString& singleSubject) const
{
    switch (target()) {
    case Target::SingleSubject:
        return singleSubject;
    case Target::Subject:
        return subjectLabel(1);
    case Target::Group:
        break;
    }
    return groupLabel();
}

QString ScaleValuesWindow::groupLabel() const
{
    if (!hasSubjects())
        return QStringLiteral("Group");
    const int n = subjectCount();
    // Gives "Group (1 Subject)" or "Group (12 Subjects)".
    return QStringLiteral("Group (") + QString::number(n)
        + (n == 1 ? QStringLiteral(" Subject)") : QStringLiteral(" Subjects)"));
}

void ScaleValuesWindow::measureLetterWidth()
{
    // Converted from pixels to twips, the unit of the column widths: a 12-pixel letter at 15 twips
    // per pixel counts 180.
    LetterWidth = QFontMetrics(valuesGrid->font()).horizontalAdvance(QLatin1Char('W')) * valuesGrid->twipsPerPixelX();
}

// The grid for the levels of CurrentFactor: the factor's name over its
// level labels, column 0 as wide as `widthPerLetter` letters "W" per
// character of its longest text (at least 3).
void ScaleValuesWindow::buildGrid(double widthPerLetter)
{
    const Design& d = engine_.design;
    const int f = CurrentFactor;
    const int levels = levelsOf(f);
    valuesGrid->setRows(levels + 1);
    valuesGrid->setTextMatrix(0, 0, factorName(f));
    qsizetype longest = std::max<qsizetype>(3, factorName(f).size());
    for (int level = 1; level <= levels; ++level) {
        const QString label = d.UseLevelLabels ? d.LevelLabels[size_t(f)].value(level) : QString::number(level);
        valuesGrid->setTextMatrix(level, 0, label);
        if (d.UseLevelLabels)
            longest = std::max(longest, label.size());
    }
    // With a letter of 180 twips, a factor of 0.8 and a longest text of 10 characters, the column
    // gets 1440 twips.
    valuesGrid->setColWidth(0, int(std::lround(LetterWidth * widthPerLetter * double(longest))));
    // Column 1 is always reset to five letters. A later column is touched only if it has no width
    // yet, which preserves the width startRescaling chose for column 2.
    for (int col = 1; col < valuesGrid->Cols(); ++col)
        if (col == 1 || valuesGrid->ColWidth(col) <= 0)
            valuesGrid->setColWidth(col, int(std::lround(LetterWidth * 5)));
}

// Column 1 for the display target: the scale values with 2 decimals, or
// the linear coefficients with 4 and the degree button set for them.
void ScaleValuesWindow::fillValues()
{
    const int f = CurrentFactor;
    const int levels = levelsOf(f);
    if (coefficientMode()) {
        // Each new factor, subject or group display starts again at the linear degree, so the
        // title and the button caption go back with it.
        CoefficientDegree = 1;
        valuesTitleLabel->setText(QStringLiteral("Linear Coefficients"));
        RescaleButton->setText(QString::fromLatin1(kDegreeCaptions[2]));
        fillCoefficients(1);
        RescaleButton->setEnabled(levels > 2);
        if (levels > 2)
            RescaleButton->setFocus();
        return;
    }
    // A single subject without a Subjects factor is stored as subject 1, whatever CurrentSubject
    // says.
    const std::vector<double>& values =
        target() == Target::Group ? values_.group[size_t(f)]
                                  : values_.subjects[size_t(target() == Target::Subject ? CurrentSubject : 1)][size_t(f)];
    // ShownValues is also the input of the rescaling, so this method must run before
    // checkRescaledValues or showRescaledValues. Slot 0 is unused, and a level the table does not
    // reach becomes NaN.
    ShownValues.assign(size_t(levels) + 1, 0.0);
    for (int level = 1; level <= levels; ++level) {
        const bool known = size_t(level) < values.size();
        ShownValues[size_t(level)] = known ? values[size_t(level)] : std::numeric_limits<double>::quiet_NaN();
        valuesGrid->setTextMatrix(level, 1, FormatNumber(ShownValues[size_t(level)], 2, false));
    }
}

// Column 1: the target's coefficients of `degree`, 4 decimals; a table the
// coefficient basis did not fill shows nothing.
void ScaleValuesWindow::fillCoefficients(int degree)
{
    const AnalysisSpec& a = engine_.analysis;
    const int f = CurrentFactor;
    const CoefficientTable* table = nullptr;
    if (target() == Target::Group) {
        table = &a.GroupCoefficients[size_t(f)];
    } else {
        const int s = target() == Target::Subject ? CurrentSubject : 1;
        // A subject without a table leaves the pointer null, and the loop below then blanks the
        // cells rather than keeping the previous display's text.
        if (size_t(s) < a.SubjectCoefficients.size())
            table = &a.SubjectCoefficients[size_t(s)][size_t(f)];
    }
    for (int level = 1; level <= levelsOf(f); ++level) {
        QString text;
        if (table && size_t(level) < table->size() && size_t(degree) < (*table)[size_t(level)].size())
            text = FormatNumber((*table)[size_t(level)][size_t(degree)], 4, false);
        valuesGrid->setTextMatrix(level, 1, text);
    }
}

// The grid as wide as `widthFactor` times its columns and as high as its
// rows plus `extraRows`; the columns' shares of its width are kept for the
// resize.
void ScaleValuesWindow::sizeGrid(double widthFactor, double extraRows)
{
    double sum = 0;
    for (int col = 0; col < valuesGrid->Cols(); ++col)
        sum += valuesGrid->ColWidth(col);
    // Columns of 1000 and 1400 twips with a factor of 1.2 give a width of 2880. The fractions kept
    // below are then about 0.35 and 0.49, so the same slack remains after a resize.
    const double width = widthFactor * sum;
    const double height = (valuesGrid->Rows() + extraRows) * valuesGrid->RowHeight(1);
    valuesGrid->resize(int(std::lround(width / valuesGrid->twipsPerPixelX())),
                  int(std::lround(height / valuesGrid->twipsPerPixelY())));
    columnFractions_.clear();
    for (int col = 0; col < valuesGrid->Cols(); ++col)
        columnFractions_.push_back(width > 0 ? valuesGrid->ColWidth(col) / width : 0.0);
}

void ScaleValuesWindow::onNextFactorClicked()
{
    nextFactor();
}

// Moves to the next substantive factor and redraws the grid, or ends the round. Factors marked as
// skipped are passed over only while rescaling is active; otherwise they are shown again.
void ScaleValuesWindow::nextFactor()
{
    const AnalysisSpec& a = engine_.analysis;
    int f = CurrentFactor + 1;
    while (f <= engine_.design.NumFactors
           && (f == a.SubjectsFactor || f == a.ReplicatesFactor || (RescalingActive && FactorSkipped[size_t(f)])))
        ++f;
    // Stored before the range test, so after the last factor CurrentFactor stays at NumFactors +
    // 1, where levelsOf answers 0.
    CurrentFactor = f;
    if (f > engine_.design.NumFactors) {
        endOfFactors();
        return;
    }
    measureLetterWidth();
    QString name = factorName(f);
    qsizetype t = std::max<qsizetype>(3, name.size());
    for (int level = 1; engine_.design.UseLevelLabels && level <= levelsOf(f); ++level)
        t = std::max(t, engine_.design.LevelLabels[size_t(f)].value(level).size());
    // Longer texts get less width per character: 3 characters take 2.34 letter widths, 5 take 3.6
    // and 10 take 5.5.
    buildGrid(t <= 3 ? 0.78 : t <= 7 ? 0.72 : 0.55);
    fillValues();
    if (!coefficientMode() && RescalingActive) {
        // Column 2 still holds the previous factor's entries, which would otherwise be read as
        // entries for this one.
        for (int level = 1; level <= levelsOf(f); ++level)
            valuesGrid->setTextMatrix(level, 2, QString());
        const Target shown = target();
        // A pair is typed once per factor: for the single subject, for the first of several
        // subjects, or for the group when it is analysed alone. Later subjects and the group after
        // them reuse the stored pair.
        const bool asks = shown == Target::SingleSubject || (shown == Target::Subject && CurrentSubject == 1)
            || (shown == Target::Group && !a.IndividualAnalysis);
        if (asks)
            askForLaterPair();
        else
            showRescaledValues();
    }
    sizeGrid(1.2, 1.2);
}

// On refusal the user can go on, skip the factor or press Linear Rescaling, which starts again
// from the first factor. On acceptance the way to the next factor stays closed until inputsOK has
// accepted the two values.
void ScaleValuesWindow::askForLaterPair()
{
    if (!askForPair(kLaterRequest)) {
        SkipButton->setEnabled(true);
        RescaleButton->setText(kLinearRescaling);
        RescaleButton->setEnabled(true);
        return;
    }
    selectFirstRescaledCell();
    SkipButton->setEnabled(true);
    RescaleButton->setText(kInputsOK);
    RescaleButton->setEnabled(false);
    NextFactorButton->setEnabled(false);
    if (target() == Target::Subject && CurrentSubject == 1)
        GroupButton->setEnabled(false);
}

// Closes the factor buttons and opens whichever step comes next: another subject, the group, or
// the return to the design window. The target is read once, before GroupValuesShown can change it.
void ScaleValuesWindow::endOfFactors()
{
    NextFactorButton->setEnabled(false);
    SkipButton->setEnabled(false);
    RescaleButton->setEnabled(false);
    const QString done = QStringLiteral(" have been displayed.");
    switch (target()) {
    case Target::SingleSubject:
        ReturnButton->setFocus();
        finished(QStringLiteral("All of the substantive factors for the Subject") + done);
        return;
    case Target::Subject:
        if (CurrentSubject < subjectCount()) {
            NextSubjectButton->setEnabled(true);
            NextSubjectButton->setFocus();
            finished(QStringLiteral("All of the substantive factors for Subject") + Str(CurrentSubject) + done);
            return;
        }
        // From here on target() answers Group, and showRescaledValues may treat the subjects' sums
        // as complete.
        shell_.results.GroupValuesShown = true;
        if (engine_.analysis.GroupAnalysis) {
            GroupButton->setEnabled(true);
            GroupButton->setFocus();
        }
        finished(QStringLiteral("All of the substantive factors for the individual subjects") + done);
        return;
    case Target::Group:
        ReturnButton->setFocus();
        finished(QStringLiteral("All of the substantive factors for the group") + done);
        return;
    }
}

// Shows the next subject from its first factor. NextSubjectButton is disabled again at once and
// comes back only through endOfFactors, so a subject's factors are run through before the next
// subject begins.
void ScaleValuesWindow::onNextSubjectClicked()
{
    ++CurrentSubject;
    if (CurrentSubject > subjectCount()) {
        finished(QStringLiteral("All of the subjects have been displayed."));
        NextFactorButton->setEnabled(false);
        if (engine_.analysis.GroupAnalysis) {
            shell_.results.GroupValuesShown = true;
            GroupButton->setEnabled(true);
            GroupButton->setFocus();
        }
        return;
    }
    valuesOwnerLabel->setText(subjectLabel(CurrentSubject));
    NextSubjectButton->setEnabled(false);
    // While rescaling, the search also passes the skipped factors, so it can run off the end of
    // the design.
    CurrentFactor = firstFactor(RescalingActive);
    if (CurrentFactor > engine_.design.NumFactors) {
        // Every factor was skipped: this subject has nothing to show.
        endOfFactors();
        return;
    }
    buildGrid(0.8);
    fillValues();
    // Needs the ShownValues that fillValues has just set for this subject. No pair is asked for
    // here, since the first subject's is reused.
    if (!coefficientMode() && RescalingActive)
        showRescaledValues();
    sizeGrid(1.2, 1.2);
    NextFactorButton->setEnabled(true);
    NextFactorButton->setFocus();
}

void ScaleValuesWindow::onGroupClicked()
{
    const AnalysisSpec& a = engine_.analysis;
    if (shell_.results.GroupValuesShown) {
        NextSubjectButton->setEnabled(false);
        // The warning applies only when subjects were rescaled before the group, because only then
        // are the group's values means of theirs.
        if (a.IndividualAnalysis && RescalingActive)
            prompter().MsgBox(QString::fromLatin1(kGroupWarning), OKOnly | Information, QStringLiteral("Warning!"));
    }
    GroupButton->setEnabled(false);
    // Set before nextFactor, which reads target() to choose the tables. The factor goes to 0
    // because nextFactor begins its search one further on, at 1.
    GroupMode = true;
    CurrentFactor = 0;
    valuesOwnerLabel->setText(groupLabel());
    nextFactor();
    NextFactorButton->setEnabled(true);
    if (NextFactorButton->isVisible())
        NextFactorButton->setFocus();
}

void ScaleValuesWindow::onSkipClicked()
{
    // The mark outlives this display: while rescaling is active, later subjects and the group pass
    // over the factor too.
    if (CurrentFactor >= 1 && size_t(CurrentFactor) < FactorSkipped.size())
        FactorSkipped[size_t(CurrentFactor)] = true;
    nextFactor();
}

void ScaleValuesWindow::onRescaleClicked()
{
    // One button serves both modes, and its caption selects the action. Any caption other than the
    // three constants is a degree caption and leads to showNextDegree.
    const QString caption = RescaleButton->text();
    if (caption == kLinearRescaling)
        startRescaling();
    else if (caption == kInputsOK)
        inputsOK();
    else if (caption == kNoMore)
        prompter().MsgBox(QStringLiteral("The program computes all possible coefficients, but is tired of "
                                         "showing them.  Have faith."),
                          OKOnly, shell_.profile.programName);
    else
        showNextDegree();
}

void ScaleValuesWindow::showNextDegree()
{
    // Capped at 9, the last entry of the degree captions.
    const int degree = std::min(CoefficientDegree + 1, 9);
    CoefficientDegree = degree;
    valuesTitleLabel->setText(engine_.analysis.ComponentNames[size_t(degree)] + QStringLiteral(" Coefficients"));
    fillCoefficients(degree);
    const int next = NextCoefficientDegree(degree, levelsOf(CurrentFactor));
    // Zero means that this factor has no further degree, so the button is closed and focus moves
    // to the next factor.
    if (next == 0) {
        RescaleButton->setEnabled(false);
        NextFactorButton->setEnabled(true);
        NextFactorButton->setFocus();
        return;
    }
    RescaleButton->setText(nextDegreeCaption(next));
}

QString ScaleValuesWindow::nextDegreeCaption(int degree) const
{
    // The table is indexed by the degree to be shown next: 3 gives "&Show Cubic". A degree of 10
    // or more would lie past its end and gets the "No more" caption instead.
    return degree <= 9 ? QString::fromLatin1(kDegreeCaptions[degree]) : kNoMore;
}

void ScaleValuesWindow::selectFirstRescaledCell()
{
    valuesGrid->setRow(1);
    valuesGrid->setCol(2);
    valuesGrid->setFocus();
}

// Starts rescaling from the first factor and first subject, whatever was on show. Clearing the
// group flags sends target() back to the subjects when they are analysed, and the third column is
// added before the pair is requested.
void ScaleValuesWindow::startRescaling()
{
    const AnalysisSpec& a = engine_.analysis;
    CurrentFactor = firstFactor(false);
    shell_.results.GroupValuesShown = false;
    if (a.IndividualAnalysis)
        GroupMode = false;
    valuesGrid->setCols(3);
    // The columns are added first, because a grid must keep at least one column that is not fixed.
    valuesGrid->setFixedCols(2);
    valuesGrid->setTextMatrix(0, 2, kRescaledValue);
    const QString& maximized = shell_.preferences.RunMaximizedSetting;
    // The width is set before buildGrid, which leaves a positive width in column 2 alone. With any
    // other setting, a column without a width gets buildGrid's five letters.
    if (maximized == QLatin1String("False"))
        valuesGrid->setColWidth(2, int(std::lround(14 * LetterWidth)));
    else if (maximized == QLatin1String("True"))
        valuesGrid->setColWidth(2, int(std::lround(11 * LetterWidth)));
    buildGrid(0.8);
    for (int level = 1; level <= levelsOf(CurrentFactor); ++level)
        valuesGrid->setTextMatrix(level, 2, QString());
    CurrentSubject = 1;
    valuesOwnerLabel->setText(firstLabel(QStringLiteral("Single Subject")));
    fillValues();
    sizeGrid(1.1, 1.0);
    // RescalingActive is set only after acceptance. If the first request is refused, the added
    // column loses its heading and the grid goes on ignoring clicks and keys.
    if (!askForPair(kFirstRequest)) {
        valuesGrid->setTextMatrix(0, 2, QString());
        ReturnButton->setFocus();
        return;
    }
    valuesGrid->setColAlignment(2, FlexAlign::CenterCenter);
    selectFirstRescaledCell();
    RescaleButton->setText(kInputsOK);
    // Stays disabled until onValuesGridKeyPressed accepts a character, so an untouched column
    // cannot be confirmed.
    RescaleButton->setEnabled(false);
    NextFactorButton->setEnabled(false);
    GroupButton->setEnabled(false);
    RescalingActive = true;
}

// After a refusal the cells are already empty, so the cursor returns to the first one for a new
// try. After acceptance the caption goes back and the way to the next factor opens.
void ScaleValuesWindow::inputsOK()
{
    if (!checkRescaledValues()) {
        selectFirstRescaledCell();
        RescaleButton->setEnabled(true);
        NextFactorButton->setEnabled(false);
        return;
    }
    RescaleButton->setText(kLinearRescaling);
    RescaleButton->setEnabled(false);
    SkipButton->setEnabled(false);
    NextFactorButton->setEnabled(true);
    NextFactorButton->setFocus();
}

// Reads the two typed values of the shown factor, and on acceptance shows
// the other levels' rescaled values and starts the group's sums with them.
bool ScaleValuesWindow::checkRescaledValues()
{
    const int f = CurrentFactor;
    const int levels = levelsOf(f);
    std::vector<RescaleEntry> entries;
    bool numbers = true;
    for (int level = 1; level <= levels; ++level) {
        const QString text = valuesGrid->TextMatrix(level, 2);
        // Empty cells are not entries, so the size of the list is the number of levels the user
        // filled in.
        if (text.isEmpty())
            continue;
        double value = 0;
        // The earlier result stands last in the condition so that each text is still converted;
        // one bad text keeps the outcome false.
        numbers = TryCDbl(text, value) && std::isfinite(value) && numbers;
        entries.push_back({level, value});
    }
    // Unreadable numbers are reported only when the count is right. Three entries, one of them
    // bad, get the message about the count from the check below.
    if (entries.size() == 2 && !numbers) {
        refuseRescaledValues(QStringLiteral("The entered rescaled values must be numbers."));
        return false;
    }
    RescalePair pair;
    const RescaleCheck check = CheckRescalePair(entries, ShownValues, pair);
    switch (check) {
    case RescaleCheck::MoreThanTwoEntries:
        refuseRescaledValues(QStringLiteral("In the Rescaled Values column, there must be exactly two entries."));
        return false;
    case RescaleCheck::FewerThanTwoEntries:
        refuseRescaledValues(QStringLiteral("In the Rescaled Values column, there must be two entries."));
        return false;
    case RescaleCheck::ValuesTooClose:
        refuseRescaledValues(QStringLiteral("The two entered rescaled values must be different from each other,"));
        return false;
    case RescaleCheck::EqualScaleValues:
        refuseRescaledValues(QStringLiteral("The two chosen levels have the same scale value, so no line passes "
                                            "through them.  Please choose two other levels."));
        return false;
    case RescaleCheck::Accepted:
        break;
    }
    RescalePairs[size_t(f)] = pair;
    RescaleEntered[size_t(f)].assign(size_t(levels) + 1, false);
    RescaleEntered[size_t(f)][size_t(pair.level1)] = true;
    RescaleEntered[size_t(f)][size_t(pair.level2)] = true;
    const AnalysisSpec& a = engine_.analysis;
    // The sums matter only when group means will follow the subjects. They are assigned rather
    // than added to here, because the pair is typed at the first subject and a repeated check must
    // start them afresh.
    const bool sums = a.IndividualAnalysis && a.GroupAnalysis && !GroupMode;
    if (sums)
        RescaledSums[size_t(f)].assign(size_t(levels) + 1, 0.0);
    valuesGrid->setColAlignment(2, FlexAlign::CenterCenter);
    RescaledValues.assign(size_t(levels) + 1, 0.0);
    for (int level = 1; level <= levels; ++level) {
        // With scale values 2, 3 and 6, and 0 and 10 typed at levels 1 and 3, the line rises 10 /
        // 4 = 2.5 per unit, so level 2 becomes 2.5. An undefined value is carried as NaN.
        const double value = RescaledValue(pair, ShownValues, level).value_or(std::numeric_limits<double>::quiet_NaN());
        RescaledValues[size_t(level)] = value;
        // The typed cells keep the user's own text; only the computed levels are written with two
        // decimals.
        if (!RescaleEntered[size_t(f)][size_t(level)])
            valuesGrid->setTextMatrix(level, 2, FormatNumber(value, 2, false));
        if (sums)
            RescaledSums[size_t(f)][size_t(level)] = value;
    }
    RescaleCheckFailed = false;
    return true;
}

void ScaleValuesWindow::refuseRescaledValues(const QString& message)
{
    prompter().MsgBox(message, OKOnly | Critical, QStringLiteral("Error!"));
    RescaleCheckFailed = true;
    // Clears the whole column, good entries included, so the next check counts only what is typed
    // after the message.
    for (int level = 1; level <= levelsOf(CurrentFactor); ++level)
        valuesGrid->setTextMatrix(level, 2, QString());
}

// The rescaled values of a later subject or of the group, from the pair the
// first subject's values were given: the typed values at their levels, the
// line through them at the others, and for the group after the subjects
// the means of the subjects' rescaled values. Where the line is undefined
// the cell stays empty.
void ScaleValuesWindow::showRescaledValues()
{
    const AnalysisSpec& a = engine_.analysis;
    const int f = CurrentFactor;
    const int levels = levelsOf(f);
    const RescalePair& pair = RescalePairs[size_t(f)];
    const bool both = a.IndividualAnalysis && a.GroupAnalysis;
    // All three conditions are needed: the means are valid only on the group display, after the
    // last subject, when both analyses were asked for.
    const bool groupMeans = GroupMode && shell_.results.GroupValuesShown && both;
    std::vector<double>& sums = RescaledSums[size_t(f)];
    // A factor whose pair was declined at the first subject has no sums yet. Starting them at NaN
    // keeps its group means undefined, instead of averaging only the later subjects.
    if (both && sums.size() < size_t(levels) + 1)
        sums.assign(size_t(levels) + 1, std::numeric_limits<double>::quiet_NaN());
    valuesGrid->setColAlignment(2, FlexAlign::CenterCenter);
    RescaledValues.assign(size_t(levels) + 1, 0.0);
    for (int level = 1; level <= levels; ++level) {
        if (pair.isSet() && size_t(f) < RescaleEntered.size() && size_t(level) < RescaleEntered[size_t(f)].size()
            && RescaleEntered[size_t(f)][size_t(level)]) {
            // The typed value also holds for the group, since each subject has the same number at
            // that level and the mean would not differ.
            const double typed = level == pair.level1 ? pair.value1 : pair.value2;
            RescaledValues[size_t(level)] = typed;
            valuesGrid->setTextMatrix(level, 2, PlainText(typed));
            continue;
        }
        double value = std::numeric_limits<double>::quiet_NaN();
        if (groupMeans) {
            // Sums of 10 and 14 from two subjects give 24 / 2 = 12.
            value = sums[size_t(level)] / subjectCount();
        } else {
            value = RescaledValue(pair, ShownValues, level).value_or(value);
            // Adds this subject to the sums that checkRescaledValues began, so a factor must be
            // shown once per subject. One NaN makes the level's sum, and later its group mean,
            // undefined.
            if (both && target() == Target::Subject)
                sums[size_t(level)] += value;
        }
        RescaledValues[size_t(level)] = value;
        valuesGrid->setTextMatrix(level, 2, FormatNumber(value, 2, false));
    }
}

}  // namespace tesselin
