#pragma once
// The console report of a benchmark program that states goals: each run's real time per
// iteration is kept by benchmark (name and arguments, e.g. "BM_ForcedUpdate/0"), and after the
// run every goal is printed: the median of its figure over the repetitions against the summed
// medians of other benchmarks, or against a time, the ratio and the goal, with the range of each.
// Main replaces BENCHMARK_MAIN. Main thread only.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <map>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace bench {

// The least time the loader's pacing allows, however fast the link and the disk: the requests
// made one after another before the files, then the files `concurrency` at a time, each transfer
// 0.1 s of game time from its start to the poll that finds it done. (An update completes 0.5 s
// after a file is in; with files coming in every 0.1 s that wait has run out when the last is in.)
constexpr double PacingFloor(int requestsBefore, int files, int concurrency) {
    return 0.1 * (requestsBefore + (files + concurrency - 1) / concurrency);
}

class GoalReport final : public benchmark::ConsoleReporter {
public:
    struct Goal {
        std::string what{};
        std::string figure{};
        // Summed; when empty, the figure is held against `seconds`, which secondsAre names.
        std::vector<std::string> against{};
        double seconds = 0;
        std::string secondsAre{};
        double atMost = 1;
    };

    // Coloured only on a terminal, as the library's own report is.
    explicit GoalReport(std::vector<Goal> goals)
        : ConsoleReporter(::isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular), goals(std::move(goals)) {}

    static int Main(int argc, char** argv, std::vector<Goal> goals) {
        benchmark::Initialize(&argc, argv);
        if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
            return 1;
        }
        GoalReport report(std::move(goals));
        benchmark::RunSpecifiedBenchmarks(&report);
        report.PrintGoals(std::cout);
        benchmark::Shutdown();
        return 0;
    }

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const auto& run : runs) {
            if (run.run_type == Run::RT_Iteration && !run.error_occurred && run.iterations > 0) {
                const auto& name = run.run_name;
                times[name.function_name + (name.args.empty() ? "" : "/" + name.args)].push_back(
                    run.real_accumulated_time / static_cast<double>(run.iterations));
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void PrintGoals(std::ostream& out) const {
        out << "\nGoals (medians; ranges over the repetitions):\n";
        for (const auto& goal : goals) {
            out << "  " << goal.what << ": " << line(goal) << '\n';
        }
        out << std::flush;
    }

private:
    [[nodiscard]] static std::string fixed(double value, const char* format) {
        char text[64];
        std::snprintf(text, sizeof text, format, value);
        return text;
    }

    // "1.62 s" or "1.58-1.70 s over 3".
    [[nodiscard]] static std::string range(std::vector<double> seconds) {
        std::sort(seconds.begin(), seconds.end());
        if (seconds.size() == 1) {
            return fixed(seconds.front(), "%.3f s");
        }
        return fixed(seconds.front(), "%.3f") + "-" + fixed(seconds.back(), "%.3f s over ") +
               std::to_string(seconds.size());
    }

    [[nodiscard]] static double median(std::vector<double> seconds) {
        std::sort(seconds.begin(), seconds.end());
        const std::size_t middle = seconds.size() / 2;
        return seconds.size() % 2 ? seconds[middle] : (seconds[middle - 1] + seconds[middle]) / 2;
    }

    [[nodiscard]] std::string line(const Goal& goal) const {
        const auto figure = times.find(goal.figure);
        if (figure == times.end()) {
            return goal.figure + " did not run";
        }
        double base = goal.seconds;
        std::string against = goal.secondsAre + " " + fixed(goal.seconds, "%.3f s");
        if (!goal.against.empty()) {
            base = 0;
            against.clear();
            for (const auto& name : goal.against) {
                const auto other = times.find(name);
                if (other == times.end()) {
                    return name + " did not run";
                }
                base += median(other->second);
                against += (against.empty() ? "" : " + ") + name + " " + range(other->second);
            }
        }
        const double ratio = median(figure->second) / base;
        return fixed(ratio, "%.2fx") + " (goal at most " + fixed(goal.atMost, "%.2fx") +
               (ratio <= goal.atMost ? ", met" : ", missed") + "): " + goal.figure + " " + range(figure->second) +
               " against " + against;
    }

    std::vector<Goal> goals;
    std::map<std::string, std::vector<double>> times;
};

} // namespace bench
