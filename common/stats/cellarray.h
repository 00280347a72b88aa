#pragma once
// A table of doubles over the level combinations of some factors, stored in
// grid order: the first dimension cycles fastest. Levels are counted from 1
// in the accessors, as the design counts them.
//
// It serves as the working cell array (one score per combination of the
// levels of every factor) and as every marginal, means and totals table.

#include <cstddef>
#include <initializer_list>
#include <vector>

class CellArray {
public:
    CellArray() = default;
    // A zero-filled table with the given level count per dimension.
    explicit CellArray(std::vector<int> levels);

    int dimensions() const { return int(levels_.size()); }
    const std::vector<int>& levels() const { return levels_; }
    int levels(int dimension) const { return levels_[size_t(dimension - 1)]; }
    size_t size() const { return values_.size(); }
    bool empty() const { return values_.empty(); }

    // The entry at the given levels, one per dimension, each from 1.
    double& at(std::initializer_list<int> levelList);
    double at(std::initializer_list<int> levelList) const;
    double& at(const int* levelList);
    double at(const int* levelList) const;

    // Entries by their 0-based position in grid order.
    double& operator[](size_t position) { return values_[position]; }
    double operator[](size_t position) const { return values_[position]; }
    const std::vector<double>& values() const { return values_; }
    std::vector<double>& values() { return values_; }

    // The 0-based grid position of the given levels (each from 1).
    size_t position(const int* levelList) const;

private:
    std::vector<int> levels_;
    std::vector<double> values_;
};
