#pragma once

// Repeated runs of a benchmark: the best run and the median one, printed as two figures.
#include <algorithm>
#include <cstdio>
#include <vector>

inline double minimumOf(std::vector<double> runs)
{
    return *std::min_element(runs.begin(), runs.end());
}

inline double medianOf(std::vector<double> runs)
{
    std::sort(runs.begin(), runs.end());
    const size_t middle = runs.size() / 2;
    return runs.size() % 2 ? runs[middle] : (runs[middle - 1] + runs[middle]) / 2;
}

// Prints "<name>_min <value>" and "<name>_median <value>", one figure per line.
inline void printMinMedian(const char* name, const std::vector<double>& runs, int decimals = 1)
{
    std::printf("%s_min %.*f\n", name, decimals, minimumOf(runs));
    std::printf("%s_median %.*f\n", name, decimals, medianOf(runs));
}
