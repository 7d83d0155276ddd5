// The main of the kernel benchmark programs: Google Benchmark's console output, then the kernel
// table against the compiler's loop. Each row is one operation, type and count; each column one
// variant that has a plain loop built with its flags; each cell the kernel's items per second
// divided by that plain loop's (the median over repetitions where there are several, so run
// with --benchmark_repetitions and --benchmark_enable_random_interleaving on a busy machine).
// Cells below kGoal are marked, and each column counts them.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace
{
constexpr double kGoal = 0.8;
const std::string kPlain = "plain ";

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t m = values.size() / 2;
    return values.size() % 2 == 1 ? values[m] : (values[m - 1] + values[m]) / 2;
}

class KernelTable final : public benchmark::ConsoleReporter
{
public:
    KernelTable() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_Color : OO_None) {}

    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
        {
            const auto rate = run.counters.find("items_per_second");
            const bool aggregate = run.run_type == Run::RT_Aggregate;
            if (run.error_occurred || rate == run.counters.end() || (aggregate && run.aggregate_name != "median"))
                continue;
            // <operation>/<type>/<count>/<variant or "plain <variant>">
            const std::string name = run.run_name.str();
            const std::size_t cut = name.rfind('/');
            std::vector<double>& rates = mRates[name.substr(0, cut)][name.substr(cut + 1)];
            // The median of the repetitions stands for them (and is all there is when only
            // aggregates are reported).
            if (aggregate)
                rates = {rate->second.value};
            else
                rates.push_back(rate->second.value);
        }
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        std::vector<std::string> variants;
        for (const auto& [row, cells] : mRates)
            for (const auto& [column, rates] : cells)
                if (column.rfind(kPlain, 0) == 0)
                    variants.push_back(column.substr(kPlain.size()));
        if (variants.empty())
            return;
        // Narrowest first: AVX, AVX+FMA, AVX2+FMA, AVX-512 by the length of their names, then by name.
        std::sort(variants.begin(), variants.end(), [](const std::string& a, const std::string& b) {
            return a.size() != b.size() ? a.size() < b.size() : a < b;
        });
        variants.erase(std::unique(variants.begin(), variants.end()), variants.end());

        std::FILE* out = stdout;
        std::fflush(out);
        std::fprintf(out,
                     "\nKernel / the compiler's loop with the same flags, items per second (median; * below %.1f)\n",
                     kGoal);
        std::fprintf(out, "%-40s", "operation/type/count");
        for (const std::string& v : variants)
            std::fprintf(out, " %12s", v.c_str());
        std::fprintf(out, "\n");
        std::map<std::string, std::pair<int, int>> below; // per variant: below the goal, compared
        for (const auto& [row, cells] : mRates)
        {
            std::fprintf(out, "%-40s", row.c_str());
            for (const std::string& v : variants)
            {
                const auto kernel = cells.find(v);
                const auto plain = cells.find(kPlain + v);
                if (kernel == cells.end() || plain == cells.end())
                {
                    std::fprintf(out, " %12s", "-");
                    continue;
                }
                const double ratio = median(kernel->second) / median(plain->second);
                std::fprintf(out, " %11.2f%c", ratio, ratio < kGoal ? '*' : ' ');
                below[v].first += ratio < kGoal ? 1 : 0;
                below[v].second += 1;
            }
            std::fprintf(out, "\n");
        }
        std::fprintf(out, "%-40s", "below the goal");
        for (const std::string& v : variants)
        {
            const std::string count = std::to_string(below[v].first) + " of " + std::to_string(below[v].second);
            std::fprintf(out, " %12s", count.c_str());
        }
        std::fprintf(out, "\n");
    }

private:
    // Row, then column (the variant or its plain loop), then every repetition's rate.
    std::map<std::string, std::map<std::string, std::vector<double>>> mRates;
};
} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    KernelTable table;
    benchmark::RunSpecifiedBenchmarks(&table);
    benchmark::Shutdown();
    return 0;
}
