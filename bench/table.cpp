/*
 * Collects medians while the library reports its runs, then sets each case against its reference
 * once all are in. ReportRuns stores them in seconds, so that cases with different time units
 * compare.
 */
#include "table.h"

#include <cstdio>

namespace bench {
namespace {

std::string Duration(double seconds) {
  char text[32];
  if (seconds >= 1e-3)
    std::snprintf(text, sizeof text, "%.2f ms", seconds * 1e3);
  else
    std::snprintf(text, sizeof text, "%.1f us", seconds * 1e6);
  return text;
}

}  // namespace

void TableReporter::ReportRuns(const std::vector<Run>& runs) {
  for (const Run& run : runs) {
    if (run.error_occurred || run.run_type != Run::RT_Aggregate || run.aggregate_name != "median") continue;
    // A case that times itself (UseManualTime) hands in processor time too.
    const bool manual = run.run_name.time_type == "manual_time";
    // The adjusted time is in the case's own unit: 12.5 in milliseconds / 1000 gives 0.0125 s,
    // which Duration prints as 12.50 ms.
    medians_[run.run_name.function_name] = (manual ? run.GetAdjustedRealTime() : run.GetAdjustedCPUTime()) /
                                           benchmark::GetTimeUnitMultiplier(run.time_unit);
  }
  ConsoleReporter::ReportRuns(runs);
}

void TableReporter::Finalize() {
  ConsoleReporter::Finalize();
  std::printf("\n%-26s %11s  %-28s %11s %7s  %s\n", "case", "CPU median", "against", "its median", "ratio", "goal");
  for (const Comparison& c : comparisons_) {
    const auto found = medians_.find(c.name), reference = medians_.find(c.reference);
    // A comparison gets no row when either side has no median, as when a case was not registered
    // or ran without repetitions.
    if (found == medians_.end() || reference == medians_.end()) continue;
    const double ratio = found->second / reference->second;
    char goal[16] = "";
    // The unrounded ratio decides: 1.004 against a goal of 1.0 shows as 1.00 but gets NO.
    if (c.goal > 0) std::snprintf(goal, sizeof goal, "%.1f %s", c.goal, ratio <= c.goal ? "ok" : "NO");
    std::printf("%-26s %11s  %-28s %11s %7.2f  %s\n", c.name.c_str(), Duration(found->second).c_str(),
                c.reference.c_str(), Duration(reference->second).c_str(), ratio, goal);
  }
  std::fflush(stdout);
}

}  // namespace bench
