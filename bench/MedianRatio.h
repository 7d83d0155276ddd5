#pragma once

// The console output of a run, then for each pair of benchmarks one line with the medians of
// their repetitions and their ratio (the second's median over the first's), for programs that
// compare two ways of doing the same thing in one run.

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
    // The benchmark names as registered; the labels as the last lines show them.
    struct Pair
    {
        std::string first, firstLabel, second, secondLabel;
    };

    explicit MedianRatioReporter(std::vector<Pair> pairs)
        : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_Color : OO_None), pairs(std::move(pairs))
    {
    }
    MedianRatioReporter(std::string firstName, std::string firstLabel, std::string secondName, std::string secondLabel)
        : MedianRatioReporter(std::vector<Pair>{
              {std::move(firstName), std::move(firstLabel), std::move(secondName), std::move(secondLabel)}})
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
        for (const Pair& pair : pairs)
        {
            const auto a = times.find(pair.first);
            const auto b = times.find(pair.second);
            if (a == times.end() || b == times.end())
                continue;
            const double aMedian = median(a->second);
            const double bMedian = median(b->second);
            std::printf("median: %s %.3f ms, %s %.3f ms; %s / %s = %.2f\n", pair.firstLabel.c_str(), aMedian,
                        pair.secondLabel.c_str(), bMedian, pair.secondLabel.c_str(), pair.firstLabel.c_str(),
                        bMedian / aMedian);
        }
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

    const std::vector<Pair> pairs;
    std::map<std::string, std::vector<double>> times;
};
