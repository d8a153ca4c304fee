/*
 * Stores each benchmark's results as the library reports them, then prints the requested quotients
 * once all have run. ReportRuns fills a map shared with Finalize, keyed by run name, a bar and a
 * counter name, with nothing after the bar for the time. The usual console output still comes from
 * the base class.
 */
#pragma once

#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

// The console report, then each figure beside its anchor as a ratio.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    struct Ratio {
        // Both names must equal the full run name, suffixes such as "/min_time:1.000" included.
        std::string figure;
        std::string anchor;
        std::string what; // a counter's name, or empty for the time per iteration
    };
    explicit RatioReporter(std::vector<Ratio> ratios) : m_ratios(std::move(ratios)) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            // Single runs, or the median of repeated ones.
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (!median && (run.run_type != Run::RT_Iteration || run.iterations == 0))
                continue;
            const std::string name = run.run_name.str();
            // The time is in the benchmark's own unit, so a figure and its anchor need the same
            // Unit(). A median has the same key as its single runs and replaces their value when
            // it is reported after them.
            m_values[name + "|"] = run.GetAdjustedRealTime();
            for (const auto& [counter, value] : run.counters)
                m_values[name + "|" + counter] = value;
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        std::printf("\n%-44s %-44s %12s %12s %8s\n", "figure", "anchor", "figure", "anchor",
                    "ratio");
        for (const Ratio& ratio : m_ratios) {
            const auto figure = m_values.find(ratio.figure + "|" + ratio.what);
            const auto anchor = m_values.find(ratio.anchor + "|" + ratio.what);
            // A benchmark that was filtered out or skipped just loses its row.
            if (figure == m_values.end() || anchor == m_values.end() || anchor->second == 0)
                continue;
            std::printf("%-44s %-44s %12.3f %12.3f %7.2fx\n",
                        (ratio.figure + (ratio.what.empty() ? "" : " " + ratio.what)).c_str(),
                        ratio.anchor.c_str(), figure->second, anchor->second,
                        figure->second / anchor->second);
        }
    }

private:
    std::vector<Ratio> m_ratios;
    std::map<std::string, double> m_values;
};
