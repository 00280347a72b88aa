#pragma once
// The transformation graph window: one point per score, the original score
// across and the transformed score up, after the polynomial or the monotone
// transformation toward additivity. The window is handed everything it
// shows and writes, so either transformation opens it the same way: the
// two score vectors, the texts that name the transformation and the way
// back to the window it came from. Besides the graph it copies and appends
// the transformed values to the clipboard, copies and prints the graph,
// prints and saves the values.

#include "common/shell/layout.h"
#include "common/shell/programwindow.h"

#include <QString>

#include <vector>

class GraphControl;
struct TitleHandOver;
class QAction;
class QLabel;
class QMenu;
class QPushButton;
class Shell;

namespace tesselin {

class TesselinNavigator;

// The window the graph's Return shows again.
enum class GraphReturn {
    TableWindow,     // after the polynomial transformation
    MonanovaWindow,  // after the monotone transformation
};

// What the graph shows and writes. The two vectors hold the same scores in
// the same order.
struct TransformationGraphContent {
    QString Caption;           // the window's caption
    QString ChartTitleText;    // the graph's title
    QString ProblemLabel;      // shown above the graph; none when empty
    QString TransformedUsing;  // the printed values' line naming the transformation
    QString ValuesExtension;   // the extension the save proposes ("F03", "Mon")
    std::vector<double> OriginalScores;
    std::vector<double> TransformedScores;
    // One point per distinct original score, at the mean of its transformed
    // scores, drawn in red; otherwise one blue point per score.
    bool AverageTies = false;
    // From the second subject on, the values can be appended to the
    // clipboard's earlier ones.
    int CurrentSubject = 1;
    // The window the graph was opened from, shown again on Return.
    GraphReturn returnTo = GraphReturn::TableWindow;
};

// One point of the graph: an original score and its transformed score.
struct GraphPoint {
    double original = 0.0;
    double transformed = 0.0;
};

// The distinct original scores in order of first appearance, each with the
// mean of the transformed scores of all scores exactly equal to it.
std::vector<GraphPoint> AverageTiedValues(const std::vector<double>& original,
                                          const std::vector<double>& transformed);

class TransformationGraphWindow : public ProgramWindow {
    Q_OBJECT
public:
    TransformationGraphWindow(Shell& shell, TesselinNavigator& navigator, TransformationGraphContent content);
    ~TransformationGraphWindow() override;

    // Controls, in the order of the designed positions.
    QLabel* problemLabel;
    GraphControl* transformationChart;
    QPushButton* ReturnButton;

    QMenu* Fileitem;
    QAction* printitem;
    QAction* NewWinword;
    QAction* ExistingWinword;
    QAction* Printtitem;
    QAction* Saveitem;
    QAction* printsetup;
    QAction* Exititem;
    QMenu* edititem;
    QAction* Copyitem;
    QAction* Copytitem;
    QAction* Appenditem;
    QAction* Titleitem;
    QAction* BottomTitleItem;
    QAction* Ytitleitem;
    QAction* Sidewaysitem;
    QAction* Verticalitem;
    QAction* adjustmarkeritem;
    QMenu* Optionsitem;
    QAction* notiesitem;
    QMenu* helpitem;
    QAction* contentsitem;
    QAction* Searchitem;
    QAction* howtoitem;

    // The points as drawn, single precision as the graph holds them.
    const std::vector<GraphPoint>& ChartPoints() const { return chartPoints_; }
    const TransformationGraphContent& content() const { return content_; }
    const ProportionalLayout& layout() const { return layout_; }

    void loadWindow();
    void onResized();
    void onReturnClicked();
    void onTransformationChartMouseReleased(int button);

    // File.
    void onPrintItemTriggered();
    void onPrintValuesItemTriggered();
    void onSaveItemTriggered();
    // Edit.
    void onCopyItemTriggered();
    // The graph's picture pasted into a new Word document or at the end of
    // an existing one.
    void onNewWinwordTriggered();
    void onExistingWinwordTriggered();
    void onCopyValuesItemTriggered();
    void onAppendItemTriggered();
    // The titles through the title editor, the y-axis title's lettering,
    // and the marker size through the marker dialog.
    void onTitleItemTriggered();
    void onBottomTitleItemTriggered();
    void onYTitleItemTriggered();
    void onSidewaysItemTriggered();
    void onVerticalItemTriggered();
    void onAdjustMarkerItemTriggered();
    // Options: tied original scores shown at the mean of their transformed
    // values, or every score as it is.
    void onNoTiesItemTriggered();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The graph's property numbers used (see platform/graphcontrol.h).
    enum GraphProperty {
        GraphType = 2,
        BottomTitle = 3,
        DrawMode = 7,
        TextSize = 11,
        TextGroup = 13,
        YValue = 16,
        GraphTitle = 18,
        LeftTitle = 20,
        PointCount = 30,
        SetCount = 31,
        SetColor = 35,
        Symbol = 40,
        CurrentPoint = 42,
        CurrentSet = 43,
        XPosition = 46,
        SymbolSize = 52,
    };

    // The graph's picture on the clipboard at its size on the screen.
    void copyGraphPicture();
    void writeGraphToWord(bool existingDocument);
    void createControls();
    void createMenus();
    void connectEvents();
    void drawChart();
    void letterTitles();
    enum class EmptiedTitle { Hidden, Gone };
    bool editTitle(GraphProperty property, const QString& target, EmptiedTitle emptied);
    bool applyTitle(GraphProperty property, const TitleHandOver& title);
    QString valuesText() const;
    void printValues();

    Shell& shell_;
    TesselinNavigator& navigator_;
    TransformationGraphContent content_;
    ProportionalLayout layout_;
    std::vector<GraphPoint> chartPoints_;
    QString savedFontName_;
};

// Loads the window afresh (one loaded before is unloaded) and shows it
// without waiting; its Return goes back through `navigator`.
TransformationGraphWindow* ShowTransformationGraphWindow(Shell& shell, TesselinNavigator& navigator, TransformationGraphContent content);

}  // namespace tesselin
