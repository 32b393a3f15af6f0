// The benchmark table: one row per measure, ours against its floor, the ratio and the
// budget it is held to, as Markdown. Every benchmark program of scripts/bench prints its rows
// so and the script prints the header once, so that the rows of one run make one table.
#pragma once

#include <cstdio>
#include <string>

// A budget of 0 means none: the ratio is shown for information.
inline void PrintRow(const std::string& what, double ours, double floor, const char* unit,
                     double budget) {
    if (ours <= 0 || floor <= 0) {  // a measure that did not run, or failed
        std::printf("| %s | - | - | - | - | NOT MEASURED |\n", what.c_str());
        std::fflush(stdout);
        return;
    }
    const double ratio = ours / floor;
    const char* verdict = budget <= 0 ? "-" : ratio <= budget ? "PASS" : "FAIL";
    char limit[32] = "-";
    if (budget > 0) std::snprintf(limit, sizeof limit, "<= %.2f x", budget);
    std::printf("| %s | %.3g %s | %.3g %s | %.2f x | %s | %s |\n", what.c_str(), ours, unit, floor,
                unit, ratio, limit, verdict);
    std::fflush(stdout);
}

// A measure held to an absolute budget instead of a floor (idle CPU).
inline void PrintAbsoluteRow(const std::string& what, double ours, const char* unit,
                             double budget) {
    if (ours < 0) {
        std::printf("| %s | - | - | - | - | NOT MEASURED |\n", what.c_str());
        std::fflush(stdout);
        return;
    }
    std::printf("| %s | %.3g %s | - | - | <= %g %s | %s |\n", what.c_str(), ours, unit, budget,
                unit, ours <= budget ? "PASS" : "FAIL");
    std::fflush(stdout);
}
