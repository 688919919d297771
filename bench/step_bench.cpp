// The play step on the busy field, against a loop that reads every slot's
// in-use field. Both put the field back after each step.
#include <benchmark/benchmark.h>

#include "cases.h"
#include "play/field.h"
#include "play/step.h"
#include "world.h"

namespace bench {
namespace {

void Step(benchmark::State& state) {
  StartKit();
  ShowBusyField();
  FieldSnapshot field;
  field.Take();
  PlayStep();
  if (!field.CoversField()) {
    state.SkipWithError("the step used slots that the snapshot does not put back");
    return;
  }
  for (auto _ : state) {
    field.Restore();
    PlayStep();
    benchmark::ClobberMemory();
  }
}

int CountInUse() {
  int inUse = 0;
  for (const Entity& shot : playerShots) inUse += shot.alive != 0;
  for (int e = 0; e < kEnemyCount; ++e) {
    inUse += enemies[e].hp != 0;
    for (const Entity& shot : enemyShots[e]) inUse += shot.alive != 0;
  }
  for (const Item& item : items) inUse += item.alive != 0;
  return inUse;
}

void ScanInUse(benchmark::State& state) {
  StartKit();
  ShowBusyField();
  FieldSnapshot field;
  field.Take();
  for (auto _ : state) {
    field.Restore();
    benchmark::DoNotOptimize(CountInUse());
    benchmark::ClobberMemory();
  }
}

}  // namespace

void RegisterStep() {
  benchmark::RegisterBenchmark("floor/scan-in-use", ScanInUse);
  benchmark::RegisterBenchmark("step/busy-field", Step);
}

}  // namespace bench
