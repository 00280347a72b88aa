#pragma once
// A Glaswick run for a window test, started through its own Main, each
// draw seeded from a fixed sequence instead of the system's random source.

#include "platform/flexgrid.h"
#include "platform/prompter.h"
#include "programs/glaswick/glaswickprogram.h"
#include "programs/glaswick/permutationwindow.h"
#include "tests/support/smallprogramtest.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <numeric>

using smallprogramtest::Settle;

class GlaswickTest : public SmallProgramTest<glaswick::GlaswickProgram, glaswick::PermutationWindow, glaswick::Main> {
protected:
    GlaswickTest() : SmallProgramTest(QStringLiteral("Glaswick_Setup")) {}

    glaswick::PermutationWindow* startSeeded()
    {
        start();
        program->nextSeed = [this] { return ++seed; };
        return form;
    }
    static void click(QAbstractButton* button) { QTest::mouseClick(button, Qt::LeftButton); }
    // The user clicks into a box (which empties it) and types.
    static void type(QLineEdit* box, const QString& text)
    {
        QTest::mouseClick(box, Qt::LeftButton);
        QTest::keyClicks(box, text);
    }
    void display(int K, int n)
    {
        type(form->countBox, QString::number(K));
        type(form->permutationsBox, QString::number(n));
        click(form->displayButton);
        Settle();
    }
    // Whether grid row `row`, columns 1 to K, holds each of 1 to K once.
    static bool rowIsPermutation(const FlexGrid* grid, int row, int K)
    {
        std::vector<int> values;
        for (int c = 1; c <= K; ++c) {
            bool ok = false;
            values.push_back(grid->TextMatrix(row, c).toInt(&ok));
            if (!ok)
                return false;
        }
        std::sort(values.begin(), values.end());
        std::vector<int> expected(static_cast<size_t>(K));
        std::iota(expected.begin(), expected.end(), 1);
        return values == expected;
    }

    std::uint64_t seed = 1000;
};
