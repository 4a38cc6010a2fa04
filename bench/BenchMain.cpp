/*
 * Runs the registered benchmarks and prints figures, which are ratios of times, with a note on
 * stderr for a figure above its target. Static objects fill the two lists before main starts. main
 * then measures one named figure and exits, or runs the benchmarks through a reporter that keeps
 * their medians, divides those and ends with the self-measuring figures.
 */
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

#include "bench/Figures.h"

namespace kbench {

// The list is built on first call, so a static object in another source file can add to it
// whatever order the files are initialised in.
std::vector<Figure>& Figures() {
  static std::vector<Figure> figures;
  return figures;
}

std::vector<MeasuredFigure>& MeasuredFigures() {
  static std::vector<MeasuredFigure> figures;
  return figures;
}

void PrintFigure(const std::string& name, double value, double target) {
  std::printf("%s: %.3f\n", name.c_str(), value);
  if (value > target) std::fprintf(stderr, "%s is above its target of %.2f\n", name.c_str(), target);
}

namespace {

// Shows the usual table and keeps the median of every benchmark.
class MedianReporter : public benchmark::ConsoleReporter {
 public:
  // Keyed by the bare function name, without the repetition suffix, because figures name their
  // benchmarks that way. The time comes in the benchmark's own unit, so both sides of a figure
  // must share one; Repeated sets microseconds.
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs)
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
        medians[run.run_name.function_name] = run.GetAdjustedCPUTime();
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> medians;
};

}  // namespace
}  // namespace kbench

int main(int argc, char** argv) {
  // Takes the flags it knows out of argv, so whatever is left for the next check is a mistake.
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;

  // KESTRAN_FIGURE=name measures just that self-measuring figure: handy under a profiler.
  if (const char* only = std::getenv("KESTRAN_FIGURE")) {
    for (const kbench::MeasuredFigure& figure : kbench::MeasuredFigures())
      if (figure.name == only) {
        const double value = figure.measure();
        if (value < 0) std::fprintf(stderr, "%s could not be measured\n", only);
        else kbench::PrintFigure(figure.name, value, figure.target);
        // A figure above its target still exits with 0; 1 means not measured, 2 an unknown name.
        return value < 0 ? 1 : 0;
      }
    std::fprintf(stderr, "no self-measuring figure is called %s\n", only);
    return 2;
  }
  kbench::MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();

  // One line per figure whose two benchmarks both ran (a filter may leave some out).
  std::printf("\n");
  for (const kbench::Figure& figure : kbench::Figures()) {
    auto num = reporter.medians.find(figure.numerator), den = reporter.medians.find(figure.denominator);
    if (num == reporter.medians.end() || den == reporter.medians.end() || den->second <= 0) continue;
    kbench::PrintFigure(figure.name, num->second / den->second, figure.target);
  }
  // The self-measuring figures run last, unless a filter picked particular benchmarks.
  if (benchmark::GetBenchmarkFilter() == "." || benchmark::GetBenchmarkFilter().empty()) {
    for (const kbench::MeasuredFigure& figure : kbench::MeasuredFigures()) {
      const double value = figure.measure();
      if (value < 0) std::fprintf(stderr, "%s could not be measured\n", figure.name.c_str());
      else kbench::PrintFigure(figure.name, value, figure.target);
    }
  }
  return 0;
}
