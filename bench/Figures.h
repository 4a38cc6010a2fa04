#pragma once
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

// kestran-bench reports figures: each is the median time of one benchmark divided by the
// median time of another, both measured in the same run, so the figure says how a piece of
// work compares with a yardstick rather than how fast this machine is.
namespace kbench {

struct Figure {
  std::string name;
  std::string numerator;    // benchmark names as given to KESTRAN_BENCHMARK
  std::string denominator;
  double target;            // the figure should not exceed this
};

std::vector<Figure>& Figures();

// A figure that measures both sides itself (for work done by another program, whose time a
// benchmark in this process cannot see); it returns the ratio, or a negative number when it
// could not measure.
struct MeasuredFigure {
  std::string name;
  double (*measure)();
  double target;
};

std::vector<MeasuredFigure>& MeasuredFigures();

struct AddMeasuredFigure {
  AddMeasuredFigure(std::string name, double (*measure)(), double target) {
    MeasuredFigures().push_back({std::move(name), measure, target});
  }
};

struct AddFigure {
  AddFigure(std::string name, std::string numerator, std::string denominator, double target) {
    Figures().push_back({std::move(name), std::move(numerator), std::move(denominator), target});
  }
};

// Every benchmark runs as several repetitions and reports only their aggregates; the
// figures use the median.
constexpr int kRepetitions = 9;
inline benchmark::internal::Benchmark* Repeated(benchmark::internal::Benchmark* b) {
  return b->Repetitions(kRepetitions)->ReportAggregatesOnly(true)->MinTime(0.05)->Unit(benchmark::kMicrosecond);
}

}  // namespace kbench

#define KESTRAN_BENCH_CONCAT2(a, b) a##b
#define KESTRAN_BENCH_CONCAT(a, b) KESTRAN_BENCH_CONCAT2(a, b)

// Registers a benchmark function under its own name with the common repetition settings.
#define KESTRAN_BENCHMARK(fn) \
  static benchmark::internal::Benchmark* KESTRAN_BENCH_CONCAT(kestran_bench_, fn) = \
      kbench::Repeated(benchmark::RegisterBenchmark(#fn, fn))

// Declares figure `name` = median(numerator) / median(denominator), expected at most target.
#define KESTRAN_FIGURE(name, numerator, denominator, target) \
  static kbench::AddFigure KESTRAN_BENCH_CONCAT(kestran_figure_, name){#name, #numerator, #denominator, target}

// Declares figure `name` = measure(), expected at most target.
#define KESTRAN_MEASURED_FIGURE(name, measure, target) \
  static kbench::AddMeasuredFigure KESTRAN_BENCH_CONCAT(kestran_measured_, name){#name, measure, target}
