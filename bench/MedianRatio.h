#pragma once

// The console output of a run, then one line with the medians of two benchmarks' repetitions and
// their ratio (the second's median over the first's), for programs that compare two ways of
// doing the same thing in one run.

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

class MedianRatioReporter final : public benchmark::ConsoleReporter
{
public:
    // The benchmark names as registered; the labels as the last line shows them.
    MedianRatioReporter(std::string firstName, std::string firstLabel, std::string secondName, std::string secondLabel)
        : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_Color : OO_None), first(std::move(firstName)),
          firstLabel(std::move(firstLabel)), second(std::move(secondName)), secondLabel(std::move(secondLabel))
    {
    }

    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
        {
            if (run.error_occurred || run.run_type == Run::RT_Aggregate)
                continue;
            const std::string name = run.run_name.str();
            times[name.substr(0, name.find("/real_time"))].push_back(run.GetAdjustedRealTime());
        }
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        const auto a = times.find(first);
        const auto b = times.find(second);
        if (a == times.end() || b == times.end())
            return;
        const double aMedian = median(a->second);
        const double bMedian = median(b->second);
        std::printf("median: %s %.3f ms, %s %.3f ms; %s / %s = %.2f\n", firstLabel.c_str(), aMedian,
                    secondLabel.c_str(), bMedian, secondLabel.c_str(), firstLabel.c_str(), bMedian / aMedian);
    }

    // Runs the program's benchmarks with this reporter.
    static int run(int argc, char** argv, MedianRatioReporter& reporter)
    {
        benchmark::Initialize(&argc, argv);
        if (benchmark::ReportUnrecognizedArguments(argc, argv))
            return 1;
        benchmark::RunSpecifiedBenchmarks(&reporter);
        benchmark::Shutdown();
        return 0;
    }

private:
    static double median(std::vector<double> values)
    {
        std::sort(values.begin(), values.end());
        const std::size_t m = values.size() / 2;
        return values.size() % 2 == 1 ? values[m] : (values[m - 1] + values[m]) / 2;
    }

    const std::string first;
    const std::string firstLabel;
    const std::string second;
    const std::string secondLabel;
    std::map<std::string, std::vector<double>> times;
};
