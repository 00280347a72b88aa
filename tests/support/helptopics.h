#pragma once
// What a program's help file must hold, read from the program's sources
// and from the help file itself: the topic numbers the windows open, the
// topic anchors, and the sections the contents list.
//
// A topic number stands in the sources in one of two forms:
//   - a constant whose name holds "Topic": constexpr int kFlipTopic = 350;
//     or a list, constexpr int kOptionTopics[] = {150, 160};
//   - a number passed where a function takes its topic, found from the
//     function's declaration (a parameter named topic or ...Topic):
//     ShowWhatsThisTopic(scoresGrid, helpFile, 80); onBoxRightClicked(countBox, 10);

#include "common/dataentry/dataentry.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>

#include <algorithm>
#include <string>

namespace helptopics {

inline QString ReadText(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// A help page's text as the help window shows it: tags taken out,
// entities for the signs written out, every run of blanks and line ends
// one blank.
inline QString PlainText(const QString& html)
{
    QString text = html;
    text.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
    text.replace(QLatin1String("&minus;"), QStringLiteral("\u2212"));
    text.replace(QLatin1String("&times;"), QStringLiteral("\u00d7"));
    text.replace(QLatin1String("&lt;"), QLatin1String("<"));
    text.replace(QLatin1String("&gt;"), QLatin1String(">"));
    text.replace(QLatin1String("&amp;"), QLatin1String("&"));
    return text.simplified();
}

// The C++ sources under each folder, comments taken out.
inline QStringList Sources(const QStringList& folders)
{
    static const QRegularExpression comments(QStringLiteral(R"re(//[^\n]*|/\*.*?\*/)re"),
                                             QRegularExpression::DotMatchesEverythingOption);
    QStringList sources;
    for (const QString& folder : folders) {
        QDirIterator it(folder, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            sources << ReadText(it.next()).remove(comments);
    }
    return sources;
}

// The arguments of the call whose opening parenthesis is at `open`, split at
// the commas outside brackets and quotes.
inline QStringList CallArguments(const QString& text, qsizetype open)
{
    QStringList args;
    QString current;
    int depth = 0;
    bool quoted = false;
    for (qsizetype i = open + 1; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'"' && text[i - 1] != u'\\')
            quoted = !quoted;
        if (!quoted && (c == u'(' || c == u'{' || c == u'['))
            ++depth;
        if (!quoted && (c == u')' || c == u'}' || c == u']') && depth-- == 0)
            break;
        if (!quoted && c == u',' && depth == 0) {
            args << current.trimmed();
            current.clear();
        } else {
            current += c;
        }
    }
    args << current.trimmed();
    return args;
}

// Function name -> position of its topic parameter, from the declarations.
inline QMap<QString, int> TopicParameters(const QStringList& sources)
{
    static const QRegularExpression declaration(
        QStringLiteral(R"re(\b(\w+)\s*\(([^();]*\bint\s+\w*[tT]opic\b[^();]*)\))re"));
    static const QRegularExpression topicParameter(QStringLiteral(R"re(\bint\s+\w*[tT]opic\b)re"));
    QMap<QString, int> positions;
    for (const QString& source : sources) {
        for (const auto& m : declaration.globalMatch(source)) {
            const QStringList params = CallArguments(source, m.capturedStart(2) - 1);
            for (int i = 0; i < params.size(); ++i)
                if (params[i].contains(topicParameter))
                    positions.insert(m.captured(1), i);
        }
    }
    return positions;
}

// Every topic number the sources under `folders` open.
inline QSet<int> TopicsInSources(const QStringList& folders)
{
    static const QRegularExpression constant(QStringLiteral(
        R"re(constexpr\s+int\s+\w*Topic\w*\s*(\[\s*\])?\s*=\s*(\{[^}]*\}|\d+))re"));
    static const QRegularExpression digits(QStringLiteral(R"re(\d+)re"));
    static const QRegularExpression number(QStringLiteral(R"re(^\d+$)re"));
    const QStringList sources = Sources(folders);
    const QMap<QString, int> parameters = TopicParameters(sources);
    QSet<int> topics;
    for (const QString& source : sources) {
        for (const auto& m : constant.globalMatch(source))
            for (const auto& n : digits.globalMatch(m.captured(2)))
                topics.insert(n.captured().toInt());
        for (auto p = parameters.begin(); p != parameters.end(); ++p) {
            const QRegularExpression call(QStringLiteral(R"re(\b%1\s*\()re").arg(p.key()));
            for (const auto& m : call.globalMatch(source)) {
                const QStringList args = CallArguments(source, m.capturedEnd() - 1);
                if (p.value() < args.size() && number.match(args[p.value()]).hasMatch())
                    topics.insert(args[p.value()].toInt());
            }
        }
    }
    topics.remove(0);  // no topic
    return topics;
}

// The first capture of every match of `pattern` in `text`.
inline QSet<QString> Captures(const QString& pattern, const QString& text)
{
    QSet<QString> found;
    for (const auto& m : QRegularExpression(pattern).globalMatch(text))
        found.insert(m.captured(1));
    return found;
}

// The topic numbers of the help file's anchors "topic-N".
inline QSet<int> TopicAnchors(const QString& html)
{
    QSet<int> anchors;
    for (const QString& n : Captures(QStringLiteral(R"re(name="topic-(\d+)")re"), html))
        anchors.insert(n.toInt());
    return anchors;
}

// The sections (second-level headings with an anchor) that the contents
// list leaves out, and the contents links that lead to no anchor.
inline QStringList ContentsFaults(const QString& html)
{
    const QString contents =
        QRegularExpression(QStringLiteral(R"re(<ul class="contents">(.*?)</ul>)re"),
                           QRegularExpression::DotMatchesEverythingOption)
            .match(html)
            .captured(1);
    const QSet<QString> linked = Captures(QStringLiteral(R"re(href="#([^"]+)")re"), contents);
    const QSet<QString> anchors = Captures(QStringLiteral(R"re(name="([^"]+)")re"), html);
    QStringList faults;
    for (const QString& section : Captures(QStringLiteral(R"re(<h2><a name="([^"]+)")re"), html))
        if (!linked.contains(section))
            faults << QStringLiteral("not in the contents: ") + section;
    for (const QString& link : linked)
        if (!anchors.contains(link))
            faults << QStringLiteral("no such section: ") + link;
    faults.sort();
    return faults;
}

// Every topic a program's windows can open: those in the sources of the
// platform, of the shared windows and of the program's own folder
// `programFolder` (below the source root), and those the program gives its
// data grid.
inline QSet<int> ProgramTopics(const QString& sourceRoot, const QString& programFolder,
                               const DataEntryOptions& grid)
{
    QSet<int> topics = TopicsInSources({sourceRoot + QStringLiteral("/platform"),
                                        sourceRoot + QStringLiteral("/common"),
                                        sourceRoot + QLatin1Char('/') + programFolder});
    topics += {grid.applyHelpTopic, grid.revertHelpTopic, grid.buttonTopics.dataOk,
               grid.buttonTopics.transform, grid.buttonTopics.graphs, grid.buttonTopics.screen};
    return topics;
}

// The numbers in ascending order, for a failure message.
inline std::string Listed(const QSet<int>& numbers)
{
    QList<int> sorted(numbers.begin(), numbers.end());
    std::sort(sorted.begin(), sorted.end());
    std::string text;
    for (int n : sorted)
        text += std::to_string(n) + " ";
    return text;
}

}  // namespace helptopics
