#pragma once
// Paired measurements and the one-line verdicts every benchmark prints:
//   ratio <name> = <median> [<p10>..<p90>] (goal <= <bound>)
// and, for figures that explain a goal's but are none themselves:
//   reference <name> = <median> [<p10>..<p90>] (<what it shows>)
// The two sides of a comparison run interleaved, one pair at a time and in alternating order,
// so the machine's load changes both sides alike; the ratio is taken per pair.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace bench {

inline double quantile(std::vector<double> values, double q)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const double position = q * double(values.size() - 1);
    const size_t below = size_t(position);
    const size_t above = std::min(below + 1, values.size() - 1);
    const double fraction = position - double(below);
    return values[below] * (1 - fraction) + values[above] * fraction;
}

enum class Goal { AtMost, AtLeast };

struct Verdict
{
    std::string name;
    double median;
    double p10;
    double p90;
    double bound;
    Goal goal;
    // Set for a reference figure, which has no bound.
    std::string shows;

    bool met() const { return goal == Goal::AtMost ? median <= bound : median >= bound; }
    std::string line() const
    {
        char text[768];
        if (!shows.empty())
            std::snprintf(text, sizeof text, "reference %s = %.3f [%.3f..%.3f] (%s)", name.c_str(), median, p10, p90,
                          shows.c_str());
        else
            std::snprintf(text, sizeof text, "ratio %s = %.3f [%.3f..%.3f] (goal %s %g)", name.c_str(), median, p10,
                          p90, goal == Goal::AtMost ? "<=" : ">=", bound);
        return text;
    }
};

// Verdicts collected over the run, printed together at its end.
inline std::vector<Verdict> &verdicts()
{
    static std::vector<Verdict> all;
    return all;
}

inline void record(const std::string &name, const std::vector<double> &ratios, double bound, Goal goal)
{
    verdicts().push_back({name, quantile(ratios, 0.5), quantile(ratios, 0.1), quantile(ratios, 0.9), bound, goal, {}});
}

inline void reference(const std::string &name, const std::vector<double> &ratios, const std::string &shows)
{
    verdicts().push_back(
        {name, quantile(ratios, 0.5), quantile(ratios, 0.1), quantile(ratios, 0.9), 0, Goal::AtMost, shows});
}

inline void printVerdicts()
{
    std::fflush(stdout);
    for (const Verdict &verdict : verdicts())
        std::printf("%s\n", verdict.line().c_str());
    std::fflush(stdout);
}

inline bool allGoalsMet()
{
    for (const Verdict &verdict : verdicts()) {
        if (verdict.shows.empty() && !verdict.met())
            return false;
    }
    return true;
}

// The verdict lines and the overall one; the exit status: 1 when a goal missed its bound.
inline int printVerdictsAndStatus()
{
    printVerdicts();
    const bool met = allGoalsMet();
    std::printf("verdict: %s\n", met ? "every goal met" : "a goal missed");
    std::fflush(stdout);
    return met ? 0 : 1;
}

// Google Benchmark's run; false when the command line held something it does not know.
inline bool runBenchmarks(int &argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return false;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return true;
}

// Google Benchmark's run, then the verdict lines; for main() once the application exists.
// Exits 1 when a goal missed its bound (2 on a bad command line).
inline int runBenchmarksAndPrintVerdicts(int &argc, char **argv)
{
    if (!runBenchmarks(argc, argv))
        return 2;
    return printVerdictsAndStatus();
}

inline double millisecondsOf(const std::function<void()> &work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// One pair: both sides once, `first` chosen by the caller (alternate it per pair).
struct Pair
{
    double a;
    double b;
};

inline Pair runPair(const std::function<double()> &a, const std::function<double()> &b, bool aFirst)
{
    Pair pair{};
    if (aFirst) {
        pair.a = a();
        pair.b = b();
    } else {
        pair.b = b();
        pair.a = a();
    }
    return pair;
}

// Walks a buffer larger than the last-level cache, so the next step meets cold caches.
inline void evictCaches()
{
    static std::vector<char> scratch(64u << 20, 1);
    volatile char sink = 0;
    for (size_t i = 0; i < scratch.size(); i += 64) {
        scratch[i] = char(scratch[i] + 1);
        sink = sink + scratch[i];
    }
}

} // namespace bench
