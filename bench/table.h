// The benchmarks' summary: each case's median CPU time over the repetitions
// and its ratio to the floor or peer it is measured against, printed as a
// table once every benchmark has run. CPU time, not the wall clock: on a
// shared machine the wall clock counts the time others had the processor.
#pragma once

#include <map>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

namespace bench {

struct Comparison {
  std::string name;                  // the case
  std::string reference;             // its floor or peer
  double goal;                       // the ratio to stay at or under; 0 for none
};

class TableReporter : public benchmark::ConsoleReporter {
 public:
  explicit TableReporter(std::vector<Comparison> comparisons) : comparisons_(std::move(comparisons)) {}
  void ReportRuns(const std::vector<Run>& runs) override;
  void Finalize() override;

 private:
  std::vector<Comparison> comparisons_;
  std::map<std::string, double> medians_;   // seconds, by the case's name
};

}  // namespace bench
