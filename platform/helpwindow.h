#pragma once
// The program's help: a window of our own over the program's HTML help file,
// with its contents, a keyword index with search, a page on using help, and
// the short popup topics shown over a box when the user right-clicks it.
//
// The help file marks what the window needs with plain HTML:
//   <ul class="contents"> <li><a href="#anchor">Title</a></li> ... </ul>
//   <ul class="index">    <li><a href="#anchor">keyword</a></li> ... </ul>
//   <div class="popup"><a name="topic-10"></a> text of popup topic 10 </div>

#include <QList>
#include <QMap>
#include <QMargins>
#include <QRect>
#include <QString>
#include <QWidget>

#include <functional>

class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QTabWidget;
class QTextBrowser;
class QWindow;

// The commands of the help engine that the programs use.
namespace HelpCommand {
constexpr int HELP_CONTEXT = 1;
constexpr int HELP_QUIT = 2;
constexpr int HELP_CONTENTS = 3;
constexpr int HELP_HELPONHELP = 4;
constexpr int HELP_PARTIALKEY = 0x105;
}  // namespace HelpCommand

struct HelpLink {
    QString anchor;
    QString title;
};

// What the help window reads from a help file.
struct HelpFileIndex {
    QList<HelpLink> contents;
    QList<HelpLink> keywords;  // sorted without regard to case
    QMap<int, QString> popups;  // topic number -> popup text (HTML)
};
HelpFileIndex ReadHelpFileIndex(const QString& html);

// The help window's client area on a screen whose free area (less panels)
// is `freeArea`, framed by the window manager with `frame` (its title bar
// and borders): `wanted`, shrunk where the area cannot hold it with its
// frame, placed so that the whole frame is centred in the area.
QRect HelpWindowGeometry(const QRect& freeArea, const QSize& wanted, const QMargins& frame);

// How the help window learns the frame the window manager has put around a
// window (its title bar and borders): none while the window manager has not
// framed it yet, or where there is none.
using WindowFrameReader = std::function<QMargins(const QWindow& window)>;
// Makes the help window learn frames from `reader` in place of the
// platform, for a test that frames windows as late as a window manager
// may; an empty reader gives the platform's word back.
void SetWindowFrameReader(WindowFrameReader reader);

class HelpWindow : public QWidget {
    Q_OBJECT
public:
    explicit HelpWindow(const QString& helpFile);

    QString helpFile() const { return helpFile_; }
    const HelpFileIndex& index() const { return index_; }

    void showContents();
    // The index page with `keyword` typed into the search box.
    void showSearch(const QString& keyword);
    void showHelpOnHelp();
    void showAnchor(const QString& anchor);

    // The anchor of the topic on show ("" for the top of the file,
    // "using-help" for the page on using help).
    QString currentAnchor() const { return currentAnchor_; }
    // The keyword the search box has selected.
    QString selectedKeyword() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createControls();
    void connectEvents();
    void placeOnScreen();
    // Watches the window's exposure, moves and resizes (onShownOrMoved), or
    // stops.
    void watchFrame(bool watched);
    QMargins expectedFrame() const;
    void placeInFrame(const QMargins& frame);
    void onShownOrMoved();
    void SearchText_Changed(const QString& text);
    void showKeyword(QListWidgetItem* item);

    QString helpFile_;
    HelpFileIndex index_;
    QString currentAnchor_;
    QMargins placedFrame_;
    QTabWidget* Tabs = nullptr;
    QListWidget* ContentsList = nullptr;
    QLineEdit* SearchText = nullptr;
    QListWidget* KeywordList = nullptr;
    QTextBrowser* Browser = nullptr;
};

// Runs a help command on the help file: HELP_CONTENTS, HELP_PARTIALKEY (the
// search with `keyword` typed in), HELP_HELPONHELP, HELP_CONTEXT (`topic`)
// or HELP_QUIT (closes the help window). Returns non-zero on success; a
// missing help file is reported to the user and gives 0.
int WinHelp(QWidget* owner, const QString& helpFile, int command,
            const QString& keyword = {}, int topic = 0);

// Shows popup topic `topic` of the help file beside `over`, as the
// What's This help of that box. Returns false when there is no such topic.
bool ShowWhatsThisTopic(QWidget* over, const QString& helpFile, int topic);

// The help window now open, or none.
HelpWindow* currentHelpWindow();
// The popup topic shown last (0 before any), for the program's own checks.
int lastPopupTopic();
