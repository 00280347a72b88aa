#pragma once
// The "Factors" legend under an analysis table's heading, made once from
// the design and the analysis of the table by the program that ran it. The
// window, the copy, the printout and Word list the factors from this value.

#include <QList>
#include <QString>
#include <QStringList>

struct LegendFactor {
    QString name;      // the name in use (one letter while the analysis runs)
    QString fullName;  // the name as entered, kept while the names are cut; else empty
    int levels = 0;
    bool errorFactor = false;  // the factor whose interactions are the error terms
    // The Replicates factor of a table whose sources are tested against
    // their interactions with the Subjects factor: listed "(not shown)".
    bool notShown = false;
};

struct TableLegend {
    QList<LegendFactor> factors;  // in factor order
    bool namesShortened = false;  // the names in use were cut from the full names
    bool nested = false;          // a nested design, whose statements are listed
    // "<nested> nested under <outer>", one per nesting declaration.
    QStringList nestingStatements;
};
