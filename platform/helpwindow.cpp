#include "platform/helpwindow.h"

#include "platform/prompter.h"

#include <QApplication>
#include <QFile>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QStyle>
#include <QSplitter>
#include <QTabWidget>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>
#include <QWhatsThis>
#include <QWindow>

#include <algorithm>

namespace {

// The help window's size where the screen's free area has room for it.
constexpr QSize kHelpWindowSize(760, 560);

const char kUsingHelp[] = R"(<h1>Using help</h1>
<p>The help window has two tabs on its left side and the help text on its
right.</p>
<ul>
<li><b>Contents</b> lists the topics of the help file. Click a topic to read
it. Links in the text lead to related topics; <b>Back</b> returns to the
topic you read before.</li>
<li><b>Search</b> lists the index keywords. Type the first letters of a word
into the box: the first keyword that begins with them is selected. Press
Enter, or double-click a keyword, to read its topic.</li>
</ul>
<p>Click <b>Contents</b> to return to the help file.</p>)";

QList<HelpLink> linksOfList(const QString& html, const QString& listClass)
{
    QList<HelpLink> out;
    const QRegularExpression listPattern(
        QStringLiteral("<ul class=\"%1\">(.*?)</ul>").arg(listClass),
        QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch list = listPattern.match(html);
    if (!list.hasMatch())
        return out;
    static const QRegularExpression linkPattern(
        QStringLiteral("<a href=\"#([^\"]+)\">(.*?)</a>"),
        QRegularExpression::DotMatchesEverythingOption);
    auto links = linkPattern.globalMatch(list.captured(1));
    while (links.hasNext()) {
        const auto link = links.next();
        out.push_back({link.captured(1), link.captured(2).simplified()});
    }
    return out;
}

WindowFrameReader& frameReader()
{
    static WindowFrameReader reader;
    return reader;
}

QMargins frameOf(const QWindow& window)
{
    return frameReader() ? frameReader()(window) : window.frameMargins();
}

QPointer<HelpWindow>& openWindow()
{
    static QPointer<HelpWindow> window;
    return window;
}

int& shownPopup()
{
    static int topic = 0;
    return topic;
}

bool helpFileMissing(const QString& helpFile)
{
    if (QFile::exists(helpFile))
        return false;
    prompter().MsgBox(QStringLiteral("The help file %1 cannot be found.").arg(helpFile),
                      MsgBoxStyle::OKOnly | MsgBoxStyle::Exclamation, QStringLiteral("Help"));
    return true;
}

QString readFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

HelpWindow* windowFor(const QString& helpFile)
{
    QPointer<HelpWindow>& window = openWindow();
    if (window && window->helpFile() != helpFile) {
        window->close();
        delete window;
    }
    if (!window)
        window = new HelpWindow(helpFile);
    return window;
}

}  // namespace

HelpFileIndex ReadHelpFileIndex(const QString& html)
{
    HelpFileIndex index;
    index.contents = linksOfList(html, QStringLiteral("contents"));
    index.keywords = linksOfList(html, QStringLiteral("index"));
    std::stable_sort(index.keywords.begin(), index.keywords.end(),
                     [](const HelpLink& a, const HelpLink& b) {
                         return a.title.compare(b.title, Qt::CaseInsensitive) < 0;
                     });
    static const QRegularExpression popupPattern(
        QStringLiteral("<div class=\"popup\">\\s*<a name=\"topic-(\\d+)\"></a>(.*?)</div>"),
        QRegularExpression::DotMatchesEverythingOption);
    auto popups = popupPattern.globalMatch(html);
    while (popups.hasNext()) {
        const auto popup = popups.next();
        index.popups.insert(popup.captured(1).toInt(), popup.captured(2).trimmed());
    }
    return index;
}

HelpWindow::HelpWindow(const QString& helpFile)
    : helpFile_(helpFile), index_(ReadHelpFileIndex(readFile(helpFile)))
{
    setAttribute(Qt::WA_DeleteOnClose);
    createControls();
    connectEvents();
    placeOnScreen();
}

QRect HelpWindowGeometry(const QRect& freeArea, const QSize& wanted, const QMargins& frame)
{
    const QSize size = wanted.boundedTo(freeArea.size().shrunkBy(frame)).expandedTo(QSize(0, 0));
    const QSize framed = size.grownBy(frame);
    // Where even the frame is wider or taller than the area, its top left
    // corner (the title bar's buttons) stays on the screen.
    const QPoint corner(freeArea.x() + std::max(0, (freeArea.width() - framed.width()) / 2),
                        freeArea.y() + std::max(0, (freeArea.height() - framed.height()) / 2));
    return {corner + QPoint(frame.left(), frame.top()), size};
}

// The window is placed as soon as it exists, with the frame it is expected
// to get. A window manager on X11 frames a window only when it maps it, so
// there the real frame (or that there is none) is known only once the
// window is on the screen, and may be known only after it is: until then,
// the window watches its exposure and its moves and resizes.
void HelpWindow::placeOnScreen()
{
    create();
    placedFrame_ = expectedFrame();
    placeInFrame(placedFrame_);
    if (windowHandle() && frameOf(*windowHandle()).isNull())
        watchFrame(true);
}

void HelpWindow::watchFrame(bool watched)
{
    for (QObject* object : {static_cast<QObject*>(windowHandle()), static_cast<QObject*>(this)}) {
        if (watched)
            object->installEventFilter(this);
        else
            object->removeEventFilter(this);
    }
}

// The frame the window has already, where the platform frames a window
// before it is shown; else the frame of a window of the program that is on
// the screen, which the same window manager framed; else a title bar of
// the style's height.
QMargins HelpWindow::expectedFrame() const
{
    if (windowHandle() && !frameOf(*windowHandle()).isNull())
        return frameOf(*windowHandle());
    for (const QWidget* other : QApplication::topLevelWidgets()) {
        if (other == this || !other->isVisible() || !other->windowHandle())
            continue;
        const QMargins frame = frameOf(*other->windowHandle());
        if (!frame.isNull())
            return frame;
    }
    return {0, style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this), 0, 0};
}

void HelpWindow::placeInFrame(const QMargins& frame)
{
    const QScreen* screen = this->screen();
    if (!screen) {
        resize(kHelpWindowSize);
        return;
    }
    setGeometry(HelpWindowGeometry(screen->availableGeometry(), kHelpWindowSize, frame));
}

// A move or resize is taken as the widget sees it, once it stands where the
// window stands on the screen; a place asked for before would be compared
// with the place it stood at.
bool HelpWindow::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    const bool exposed = watched == windowHandle() && type == QEvent::Expose;
    const bool moved = watched == this && (type == QEvent::Move || type == QEvent::Resize);
    if ((exposed || moved) && windowHandle() && windowHandle()->isExposed())
        onShownOrMoved();
    return QWidget::eventFilter(watched, event);
}

// On the screen: placed with the frame the window manager gave it, if it
// was not already. Until that frame is known, every move or resize of the
// window, such as the window manager's as it frames the window, looks at
// it again; once it is known, the window is left where it is, so that the
// user can move it.
void HelpWindow::onShownOrMoved()
{
    const QMargins frame = frameOf(*windowHandle());
    if (!frame.isNull())
        watchFrame(false);
    if (frame != placedFrame_ && windowState() == Qt::WindowNoState) {
        placedFrame_ = frame;
        placeInFrame(frame);
    }
}

void HelpWindow::createControls()
{
    auto* buttons = new QHBoxLayout;
    auto* contentsButton = new QPushButton(tr("&Contents"));
    auto* searchButton = new QPushButton(tr("&Search"));
    auto* backButton = new QPushButton(tr("&Back"));
    auto* helpButton = new QPushButton(tr("&How to Use Help"));
    for (QPushButton* b : {contentsButton, searchButton, backButton, helpButton})
        buttons->addWidget(b);
    buttons->addStretch();

    Tabs = new QTabWidget;
    ContentsList = new QListWidget;
    for (const HelpLink& link : index_.contents)
        ContentsList->addItem(link.title);
    auto* searchPage = new QWidget;
    auto* searchLayout = new QVBoxLayout(searchPage);
    SearchText = new QLineEdit;
    KeywordList = new QListWidget;
    for (const HelpLink& link : index_.keywords)
        KeywordList->addItem(link.title);
    searchLayout->addWidget(SearchText);
    searchLayout->addWidget(KeywordList);
    Tabs->addTab(ContentsList, tr("Contents"));
    Tabs->addTab(searchPage, tr("Search"));

    Browser = new QTextBrowser;
    Browser->setOpenExternalLinks(true);
    auto* splitter = new QSplitter;
    splitter->addWidget(Tabs);
    splitter->addWidget(Browser);
    splitter->setStretchFactor(1, 3);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(splitter);

    connect(contentsButton, &QPushButton::clicked, this, &HelpWindow::showContents);
    connect(searchButton, &QPushButton::clicked, this, [this] { showSearch({}); });
    connect(backButton, &QPushButton::clicked, Browser, &QTextBrowser::backward);
    connect(helpButton, &QPushButton::clicked, this, &HelpWindow::showHelpOnHelp);
}

void HelpWindow::connectEvents()
{
    connect(ContentsList, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        showAnchor(index_.contents.value(ContentsList->row(item)).anchor);
    });
    connect(SearchText, &QLineEdit::textChanged, this, &HelpWindow::SearchText_Changed);
    connect(SearchText, &QLineEdit::returnPressed, this,
            [this] { showKeyword(KeywordList->currentItem()); });
    connect(KeywordList, &QListWidget::itemActivated, this, &HelpWindow::showKeyword);
    connect(Browser, &QTextBrowser::sourceChanged, this,
            [this] { setWindowTitle(Browser->documentTitle()); });
}

void HelpWindow::SearchText_Changed(const QString& text)
{
    for (int row = 0; row < KeywordList->count(); ++row) {
        if (KeywordList->item(row)->text().startsWith(text, Qt::CaseInsensitive)) {
            KeywordList->setCurrentRow(row);
            return;
        }
    }
}

void HelpWindow::showKeyword(QListWidgetItem* item)
{
    if (item)
        showAnchor(index_.keywords.value(KeywordList->row(item)).anchor);
}

QString HelpWindow::selectedKeyword() const
{
    const QListWidgetItem* item = KeywordList->currentItem();
    return item ? item->text() : QString();
}

void HelpWindow::showAnchor(const QString& anchor)
{
    QUrl url = QUrl::fromLocalFile(helpFile_);
    if (!anchor.isEmpty())
        url.setFragment(anchor);
    Browser->setSource(url);
    currentAnchor_ = anchor;
    show();
    raise();
    activateWindow();
}

void HelpWindow::showContents()
{
    Tabs->setCurrentIndex(0);
    showAnchor({});
}

void HelpWindow::showSearch(const QString& keyword)
{
    if (currentAnchor_ == QLatin1String("using-help") || Browser->source().isEmpty())
        showAnchor({});
    Tabs->setCurrentIndex(1);
    SearchText->setText(keyword);
    SearchText_Changed(keyword);
    SearchText->setFocus();
    show();
    raise();
}

void HelpWindow::showHelpOnHelp()
{
    Browser->setHtml(QString::fromUtf8(kUsingHelp));
    currentAnchor_ = QStringLiteral("using-help");
    show();
    raise();
}

int WinHelp(QWidget*, const QString& helpFile, int command, const QString& keyword, int topic)
{
    using namespace HelpCommand;
    if (command == HELP_QUIT) {
        if (HelpWindow* window = openWindow())
            window->close();
        return 1;
    }
    if (command == HELP_HELPONHELP) {
        windowFor(helpFile)->showHelpOnHelp();
        return 1;
    }
    if (helpFileMissing(helpFile))
        return 0;
    HelpWindow* window = windowFor(helpFile);
    switch (command) {
    case HELP_CONTENTS: window->showContents(); return 1;
    case HELP_PARTIALKEY: window->showSearch(keyword); return 1;
    case HELP_CONTEXT: window->showAnchor(QStringLiteral("topic-%1").arg(topic)); return 1;
    default: return 0;
    }
}

bool ShowWhatsThisTopic(QWidget* over, const QString& helpFile, int topic)
{
    if (helpFileMissing(helpFile))
        return false;
    const HelpFileIndex index = ReadHelpFileIndex(readFile(helpFile));
    const auto popup = index.popups.constFind(topic);
    if (popup == index.popups.constEnd())
        return false;
    shownPopup() = topic;
    const QPoint where = over ? over->mapToGlobal(over->rect().center()) : QPoint();
    QWhatsThis::showText(where, *popup, over);
    return true;
}

void SetWindowFrameReader(WindowFrameReader reader)
{
    frameReader() = std::move(reader);
}

HelpWindow* currentHelpWindow()
{
    return openWindow();
}

int lastPopupTopic()
{
    return shownPopup();
}
