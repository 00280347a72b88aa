#pragma once
// Rows of a reference table of a distribution: tab-separated numbers under
// one header line, as R wrote them (values of 17 significant digits).

#include "tests/support/sourcefiles.h"

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace testdata {

inline std::vector<std::vector<double>> DistributionTable(const std::string& name)
{
    std::ifstream in(FixturePath(QStringLiteral("distributions/") + QString::fromStdString(name)).toStdString());
    std::vector<std::vector<double>> rows;
    std::string line;
    std::getline(in, line);
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::vector<double> row;
        double value = 0.0;
        while (fields >> value)
            row.push_back(value);
        if (!row.empty())
            rows.push_back(row);
    }
    return rows;
}

}  // namespace testdata
