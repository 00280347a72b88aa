#include "programs/hollendt/engine/criticalvaluetables.h"

#include "platform/prompter.h"

#include <QFile>

#include <charconv>
#include <cmath>
#include <vector>

namespace hollendt {

double TableAxisValue(int position)
{
    static constexpr double kTabledDf[kAxisPositions + 1] = {
        0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 15, 20, 24, 30, 60, 120, 600,
    };
    if (position < 1 || position > kAxisPositions)
        return 0.0;
    return kTabledDf[position] / 2.0;
}

namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// The number the characters [first, last) spell in full (an optional "+",
// digits with a decimal point, an optional exponent), read where they
// stand: the table is read while the program starts.
std::optional<double> itemValue(const char* first, const char* last)
{
    if (first != last && *first == '+')
        ++first;
    double value = 0.0;
    const auto [end, error] = std::from_chars(first, last, value);
    if (error != std::errc() || end != last)
        return std::nullopt;
    return value;
}

// The first `count` list items of the text as numbers; nothing when the text
// holds fewer, or an item is empty or not a number above 1. Every critical
// W at the .05 level lies above 1, as P(W > 1) = 1/2.
std::optional<std::vector<double>> readItems(const QByteArray& text, int count)
{
    std::vector<double> items;
    qsizetype at = 0;
    const qsizetype end = text.size();
    while (static_cast<int>(items.size()) < count) {
        while (at < end && isBlank(text[at]))
            ++at;
        if (at == end)
            return std::nullopt;
        const qsizetype start = at;
        while (at < end && text[at] != ',' && !isBlank(text[at]))
            ++at;
        const std::optional<double> value = itemValue(text.constData() + start, text.constData() + at);
        if (!value || !std::isfinite(*value) || !(*value > 1.0))
            return std::nullopt;
        items.push_back(*value);
        while (at < end && (text[at] == ' ' || text[at] == '\t'))
            ++at;
        if (at < end && text[at] == ',')
            ++at;
    }
    return items;
}

}  // namespace

std::optional<CriticalValueTables> ParseCriticalValueTables(const QByteArray& text)
{
    const auto items = readItems(text, kTableValues);
    if (!items)
        return std::nullopt;
    CriticalValueTables tables;
    std::size_t next = 0;
    for (CriticalValueTable* table : {&tables.oneTailed, &tables.twoTailed}) {
        for (int row = 1; row <= kAxisPositions; ++row)
            for (int column = row; column <= kAxisPositions; ++column)
                (*table)[row][column] = (*items)[next++];
    }
    return tables;
}

QByteArray CriticalValueTablesText(const CriticalValueTables& tables)
{
    QByteArray text;
    for (const CriticalValueTable* table : {&tables.oneTailed, &tables.twoTailed}) {
        for (int row = 1; row <= kAxisPositions; ++row) {
            for (int column = row; column <= kAxisPositions; ++column) {
                if (column > row)
                    text += ", ";
                text += QByteArray::number((*table)[row][column], 'g', 6);
            }
            text += "\r\n";
        }
    }
    return text;
}

TableFileLoad LoadCriticalValueTables(const QString& programFolder)
{
    QFile file(programFolder + QString::fromLatin1(kTableFileName));
    if (!file.open(QIODevice::ReadOnly))
        return {TableFileStatus::Missing, {}};
    // The file holds 380 numbers of a few characters each; a far larger
    // file is not a table file.
    constexpr qint64 kLargestFile = 1 << 20;
    const QByteArray text = file.read(kLargestFile);
    if (file.error() != QFileDevice::NoError)
        return {TableFileStatus::Missing, {}};
    const auto tables = ParseCriticalValueTables(text);
    if (!tables)
        return {TableFileStatus::Damaged, {}};
    return {TableFileStatus::Loaded, *tables};
}

TableFileMessage TableFileProblemMessage(TableFileStatus status, const QString& programFolder)
{
    const int style = MsgBoxStyle::OKOnly + MsgBoxStyle::Critical;
    if (status == TableFileStatus::Damaged)
        return {"The needed support file, Hollendt.Tbl, in the " + programFolder
                    + " directory is damaged: it does not hold the 380 critical values of W.  "
                      "Please exit the program and replace the file.",
                "Fatal problem!", style};
    return {"The needed support file, Hollendt.Tbl, was not found.  It should be located in the "
                + programFolder + " directory.  Please exit the program and make sure the file is in the directory.",
            "Fatal problem!", style};
}

}  // namespace hollendt
