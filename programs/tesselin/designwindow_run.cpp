// Leaving the design window: running the analysis and showing its table,
// going back to the grid, opening the scale values and the transformations,
// and clearing the answers given.

#include "programs/tesselin/designwindow.h"

#include "common/dataentry/scoretext.h"
#include "programs/tesselin/tesselinwindows.h"
#include "programs/tesselin/tesselintablewindow.h"
#include "common/shell/shell.h"
#include "programs/tesselin/engine/analysisrequest.h"
#include "programs/tesselin/engine/state.h"
#include "programs/tesselin/engine/workingcells.h"
#include "platform/basic.h"
#include "platform/basicerror.h"
#include "platform/busypointer.h"
#include "platform/prompter.h"
#include "programs/tesselin/sourceselectiondialog.h"
#include "programs/tesselin/tesselinprogram.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

namespace tesselin {

namespace {

// A working score as the grid shows it, without the zero before the
// separator where `noLeadingZero` says so (".50").
QString gridScoreText(double value, bool noLeadingZero)
{
    QString text = WorkingScoreText(value);
    if (noLeadingZero) {
        const qsizetype zero = text.indexOf(QLatin1Char('0'));
        const bool leading = zero == 0 || (zero == 1 && text.front() == QLatin1Char('-'));
        if (leading && zero + 1 < text.size() && text[zero + 1] == decimalSeparator())
            text.remove(zero, 1);
    }
    return text;
}

// The working cell array in grid order, written back into the grid's score
// column; a three-factor design writes its small values without the
// leading zero.
void rewriteGridScores(ResultsNavigator& navigator, const EngineState& engine)
{
    const bool noLeadingZero = engine.design.NumFactors == 3;
    const std::vector<double> values = WorkingCellArray(engine).values();
    QStringList texts;
    for (double value : values)
        texts << gridScoreText(value, noLeadingZero);
    navigator.rewriteGridScores(texts, values);
}

// The analysis choices as they stand before the first question. The full
// reset also clears the transformation window's options, puts the full
// factor names back and reloads the working scores, undoing a shift of the
// scores for geometric means.
void resetChoices(TesselinProgram& program, bool fullReset)
{
    EngineState& e = program.engine;
    AnalysisSpec& a = e.analysis;
    ResultWindowsState& r = program.shell.results;
    a.AnalysisMode = ErrorTerm::Replicates;
    a.IsNested = false;
    a.ErrorFactor = 1;
    a.CurrentSubject = 1;
    a.NumSubstantiveFactors = e.design.NumFactors;
    a.AnalysisChoice = ::AnalysisChoice::None;
    a.IndividualAnalysis = false;
    r.GroupValuesShown = false;
    a.GroupAnalysis = false;
    a.ModelType = ModelKind::NotChosen;
    a.CoefficientBasis = CoefficientBasis::NotChosen;
    r.CoefficientEntryCancelled = true;
    a.SavedSubjectsFactor = kNoFactor;
    a.SubjectsFactor = 0;
    a.ReplicatesFactor = 0;
    r.EnablePlotsOnReturn = false;
    e.analysis.StepLabel = e.design.ProblemLabel;
    e.transform.KelvornActive = false;
    e.transform.PolynomialDegree = 0;
    e.transform.MonanovaActive = false;
    r.NextButtonCaption = QStringLiteral("&New Problem");
    r.AppendValuesCaption.clear();
    r.AppendValuesEnabled = false;
    r.TransformedValuesPath.clear();
    a.UseGeometricMeans = false;
    if (fullReset) {
        program.analysisWindows.ShowEachStep = false;
        Design& d = e.design;
        if (!d.FullFactorNames[1].isEmpty())
            for (int f = 1; f <= d.NumFactors; ++f)
                d.FactorNames[size_t(f)] = d.FullFactorNames[size_t(f)];
        RestoreWorkingScores(e);
    }
}

}  // namespace

void ResetDesignSpecification(TesselinProgram& program)
{
    resetChoices(program, true);
}

// A nested analysis pools its error terms by the relationships selected
// in the nesting dialog; with none it would show a table without error
// terms or F ratios. Choosing "Nested" after "Fully crossed" leaves the
// model question on the screen, so the way to the table does not always
// pass through the dialog: the relationships are asked for here instead.
bool DesignWindow::nestingDeclared()
{
    if (!engine_.analysis.IsNested || engine_.nesting.NestingCount > 0)
        return true;
    prompter().MsgBox(QStringLiteral("The design is nested, but no nesting relationship has been selected.  "
                                     "Please choose Nesting... and select the relationship(s), or choose "
                                     "Fully crossed."),
                      MsgBoxStyle::OKOnly | MsgBoxStyle::Critical,
                      QStringLiteral("Select factors involved in nesting!"));
    NestButton->setFocus();
    return false;
}

void DesignWindow::onCalculateClicked()
{
    if (!nestingDeclared())
        return;
    busyPointer().showBusy();
    engine_.results.AbortAnalysis = false;
    ClearSettings->show();
    NestButton->setEnabled(false);
    const TransformationState& t = engine_.transform;
    if (engine_.analysis.ModelType == ModelKind::Additive && !t.KelvornActive && !t.MonanovaActive)
        Select(Residual[2]);
    hide();
    runAnalysis();
}

// Runs the chosen analysis through the engine's entry point (the first
// subject's slice, or the group with the Subjects factor as the error
// factor) and shows the table; a stopped analysis goes back to the grid.
// The table names each factor by its first letter: the run works on a copy
// with the names shortened, which the table window then shows.
void DesignWindow::runAnalysis()
{
    const QString labelBefore = engine_.design.ProblemLabel;
    EngineState run = WithOneLetterNames(engine_);
    AnalysisTable table;
    try {
        table = RunAnalysis(run);
    } catch (const BasicError& error) {
        undoRunPreparation(labelBefore);
        ReportEngineError(error, QStringLiteral("Analysis not completed!"));
        show();
        return;
    }
    busyPointer().showDefault();
    if (table.aborted) {
        engine_.results = std::move(run.results);
        abortToGrid(labelBefore);
        return;
    }
    windows_.step = std::move(run);
    ShowTableWindow(windows_);
}

// The design as it was before the analysis: the run worked on its own copy,
// so the problem is whole with its names as typed; the step label is the
// problem label.
void DesignWindow::undoRunPreparation(const QString& label)
{
    busyPointer().showDefault();
    engine_.analysis.StepLabel = label;
}

// The user stopped the analysis: back to the grid with the design as it
// was, the table and this window unloaded.
void DesignWindow::abortToGrid(const QString& label)
{
    undoRunPreparation(label);
    shell_.layout.FormSwitching = true;
    if (QWidget* table = shell_.windows.find<TesselinTableWindow>())
        shell_.windows.unload(table);
    unloadSelf();
    windows_.navigator.showDataEntry();
}

void DesignWindow::onCancelClicked()
{
    unloadSelf();
    if (shell_.results.EnablePlotsOnReturn)
        windows_.navigator.enableGridResults();
    if (EuclidizationMinimum < 0 && shell_.flags.DataChanged) {
        rewriteGridScores(windows_.navigator, engine_);
        engine_.analysis.UseGeometricMeans = false;
    }
    windows_.navigator.showDataEntry();
}

void DesignWindow::onScaleValuesClicked()
{
    const TransformationState& t = engine_.transform;
    if (engine_.analysis.ModelType == ModelKind::Additive && !t.KelvornActive && !t.MonanovaActive)
        Select(Residual[2]);
    shell_.results.ShowCoefficients = 0;
    hide();
    windows_.step = engine_;
    windows_.navigator.showScaleValues();
}

void DesignWindow::onCoefficientsClicked()
{
    shell_.results.ShowCoefficients = 1;
    hide();
    windows_.step = engine_;
    windows_.navigator.showScaleValues();
}

void DesignWindow::onTransformationClicked()
{
    if (!nestingDeclared())
        return;
    TransformationState& t = engine_.transform;
    TransformationButton->hide();
    for (QGroupBox* box : {deviationsFrame, modelFrame, analysesFrame})
        box->setEnabled(false);
    CancelButton->show();
    hide();
    if (!t.KelvornActive && engine_.analysis.NumSubstantiveFactors != 2) {
        (new SourceSelectionDialog(program_, engine_))->exec();  // unloads itself when it closes
        if (!windows_.SourceSelectionAccepted) {
            show();
            return;
        }
    } else if (!t.KelvornActive) {
        t.SourcesToReduceCount = 2;
    }
    windows_.step = engine_;
    if (t.KelvornActive)
        windows_.navigator.showKelvorn();
    else
        windows_.navigator.showMonanova();
}

void DesignWindow::onClearSettingsClicked()
{
    setDesignationFrameEnabled(true);
    modelFrame->setEnabled(true);
    analysesFrame->setEnabled(true);
    analysesFrame->hide();
    layout_.setFrameCaption(analysesFrame, QStringLiteral("Select Analyses:"));
    for (QWidget* hidden : std::initializer_list<QWidget*>{structureFrame, modelFrame, coefficientsFrame, deviationsFrame, NestButton,
                                                            Coeffbutton, TransformationButton})
        hidden->hide();
    ScaleValues->setEnabled(false);
    Calculate->setEnabled(false);

    const Design& d = engine_.design;
    for (int f = 1; f <= d.NumFactors && f <= 6; ++f) {
        QRadioButton* button = Designate[size_t(f - 1)];
        button->show();
        Deselect(button);
        button->setText(d.NamesShortened ? d.FullFactorNames[size_t(f)] : d.FactorNames[size_t(f)]);
    }
    Deselect(Designate[6]);
    for (QRadioButton* option : {AnovType[0], AnovType[1], AnovType[2], Coefftype[0], Coefftype[1],
                                 Coefftype[2], Coefftype[3], Model[0], Model[1], Structype[0],
                                 Structype[1], Residual[0], Residual[1]})
        Deselect(option);
    Residual[0]->setEnabled(true);
    Residual[1]->setEnabled(true);
    if (engine_.analysis.ModelType == ModelKind::Additive) {
        Residual[2]->setEnabled(true);
        Deselect(Residual[2]);
    }
    askSubjectsQuestion();
    CancelButton->setText(QStringLiteral("&Return to Grid"));
    resetChoices(program_, false);
}

}  // namespace tesselin
