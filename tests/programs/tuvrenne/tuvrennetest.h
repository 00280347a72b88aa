#pragma once
// A Tuvrenne run for a window test, started through its own Main, its
// squares drawn from a seeded source in place of the time of day.

#include "platform/flexgrid.h"
#include "platform/prompter.h"
#include "programs/tuvrenne/engine/uniformsource.h"
#include "programs/tuvrenne/latinsquarewindow.h"
#include "programs/tuvrenne/tuvrenneprogram.h"
#include "tests/support/programruntest.h"
#include "tests/support/smallprogramscreens.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <chrono>
#include <numeric>
#include <thread>

using programruntest::Settle;

// The program's source slowed to 256 numbers a millisecond, so that a build
// of size 50 (10^6 draws or more) lasts seconds and can be given up while it
// runs.
class PacedUniform final : public tuvrenne::WyRandUniform {
public:
    using WyRandUniform::WyRandUniform;
    int drawUniforms(double* out, int capacity) override
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return WyRandUniform::drawUniforms(out, std::min(capacity, 256));
    }
};

class TuvrenneTest : public ProgramRunTest<tuvrenne::TuvrenneProgram, tuvrenne::LatinSquareWindow, tuvrenne::Main> {
protected:
    TuvrenneTest() : ProgramRunTest(QStringLiteral("Tuvrenne_Setup")) {}

    tuvrenne::LatinSquareWindow* startSeeded(std::uint64_t seed = 7)
    {
        start();
        program->source = std::make_unique<tuvrenne::WyRandUniform>(seed);
        return form;
    }
    // The window loaded anew for a screen of `screen` pixels, drawing from
    // a seeded source.
    tuvrenne::LatinSquareWindow* startOnScreen(QSize screen)
    {
        startSeeded();
        form = ReloadStartWindowFor(*program, screen);
        return form;
    }
    tuvrenne::LatinSquareWindow* startPaced()
    {
        start();
        program->source = std::make_unique<PacedUniform>(1);
        return form;
    }
    // The user clicks into the size box (which empties it) and types.
    void typeSize(const QString& text)
    {
        QTest::mouseClick(form->sizeBox, Qt::LeftButton);
        QTest::keyClicks(form->sizeBox, text);
    }
    // Clicks the square button and waits for a build to end.
    void clickSquare()
    {
        form->squareButton->click();
        waitForBuild();
    }
    void waitForBuild()
    {
        while (form && form->building()) {
            Settle();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        Settle();
    }
    // The grid's square, row by row.
    QList<QList<int>> shownSquare() const
    {
        QList<QList<int>> rows;
        for (int r = 0; r < form->squareGrid->Rows(); ++r) {
            QList<int> row;
            for (int c = 0; c < form->squareGrid->Cols(); ++c)
                row << form->squareGrid->TextMatrix(r, c).toInt();
            rows << row;
        }
        return rows;
    }
    // Every row and every column holds each of 1..K once.
    static bool isLatin(const QList<QList<int>>& square)
    {
        const int K = int(square.size());
        QList<int> expected(K);
        std::iota(expected.begin(), expected.end(), 1);
        for (int i = 0; i < K; ++i) {
            QList<int> row = square[i];
            QList<int> column;
            for (int r = 0; r < K; ++r)
                column << square[r].value(i);
            std::sort(row.begin(), row.end());
            std::sort(column.begin(), column.end());
            if (row != expected || column != expected)
                return false;
        }
        return true;
    }
    static bool isStandard(const QList<QList<int>>& square)
    {
        for (int i = 0; i < int(square.size()); ++i)
            if (square[0][i] != i + 1 || square[i][0] != i + 1)
                return false;
        return true;
    }
};
