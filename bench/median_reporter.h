// The median of each benchmark's repetitions, in the benchmark's unit, for the table's rows.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

// Keeps the median of each benchmark's repetitions, in microseconds.
class MedianReporter : public benchmark::BenchmarkReporter {
public:
    bool ReportContext(const Context&) override { return true; }
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.error_occurred) {
                std::fprintf(stderr, "%s: %s\n", run.benchmark_name().c_str(),
                             run.error_message.c_str());
                m_failed = true;
            } else if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
                m_medians[run.run_name.function_name] = run.GetAdjustedRealTime();
            }
        }
    }
    double Median(const std::string& name) const {
        auto it = m_medians.find(name);
        return it == m_medians.end() ? 0 : it->second;
    }
    bool Failed() const { return m_failed; }

private:
    std::map<std::string, double> m_medians;
    bool m_failed = false;
};
