// What the undo history adds to a change of the bar, as ratios within one run:
// - BM_RecordAChange: UndoHistory::record of one edited slot on a full bar (every slot of
//   all ten rows filled), against recovery_text of the same state, which every change already
//   writes to the recovery file; counters record_ns, recovery_text_ns and ratio;
// - BM_MemoryPerStep: the heap a step keeps, for 10,000 one-slot changes, against a copy of
//   the whole state such as a history of snapshots would keep; counters bytes_per_step,
//   bytes_per_state_copy and ratio.
//   build-dir/bench/undo/undo_bench
#include "core/model/recovery_text.h"
#include "core/session/undo_history.h"

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <chrono>
#include <string>
#include <vector>

namespace tavilune {
namespace {

using Clock = std::chrono::steady_clock;

AppState full_bar() {
    AppState state;
    for (int slot = 0; slot < slot_count; ++slot) {
        Slot& filled = state.slot_table[static_cast<std::size_t>(slot)];
        filled.command = "/usr/share/applications/program-number-" + std::to_string(slot) + ".desktop";
        filled.name = "Program number " + std::to_string(slot);
        filled.icon_file = "/usr/share/icons/hicolor/48x48/apps/program-" + std::to_string(slot) + ".png";
        filled.start_in = "/home/user/projects/" + std::to_string(slot);
        filled.argument = "--option=" + std::to_string(slot);
    }
    return state;
}

void edit(AppState& state, int change) {
    state.slot_table[static_cast<std::size_t>(change % slot_count)].name = "Renamed " + std::to_string(change);
}

void BM_RecordAChange(benchmark::State& bench) {
    AppState state = full_bar();
    UndoHistory history(state);
    Clock::duration recording{};
    Clock::duration writing{};
    int change = 0;
    for (auto _ : bench) {
        edit(state, change++);
        const auto start = Clock::now();
        history.record(state);
        const auto recorded = Clock::now();
        benchmark::DoNotOptimize(recovery_text(state, BarPosition{}));
        writing += Clock::now() - recorded;
        recording += recorded - start;
    }
    const double record_ns = std::chrono::duration<double, std::nano>(recording).count() / change;
    const double text_ns = std::chrono::duration<double, std::nano>(writing).count() / change;
    bench.counters["record_ns"] = record_ns;
    bench.counters["recovery_text_ns"] = text_ns;
    bench.counters["ratio"] = record_ns / text_ns;
}

std::size_t heap_in_use() { return mallinfo2().uordblks; }

void BM_MemoryPerStep(benchmark::State& bench) {
    constexpr int changes = 10000;
    constexpr int copies = 100;
    double per_step = 0;
    double per_copy = 0;
    for (auto _ : bench) {
        AppState state = full_bar();
        const std::size_t before_history = heap_in_use();
        {
            UndoHistory history(state);
            const std::size_t started = heap_in_use();
            for (int change = 0; change < changes; ++change) {
                edit(state, change);
                history.record(state);
            }
            per_step = static_cast<double>(heap_in_use() - started) / changes;
            benchmark::DoNotOptimize(history.steps_done());
        }
        const std::size_t before_copies = heap_in_use();
        {
            std::vector<AppState> snapshots(copies, state);
            per_copy = static_cast<double>(heap_in_use() - before_copies) / copies;
            benchmark::DoNotOptimize(snapshots.data());
        }
        benchmark::DoNotOptimize(before_history);
    }
    bench.counters["bytes_per_step"] = per_step;
    bench.counters["bytes_per_state_copy"] = per_copy;
    bench.counters["ratio"] = per_step / per_copy;
}

BENCHMARK(BM_RecordAChange);
BENCHMARK(BM_MemoryPerStep)->Iterations(1);

}  // namespace
}  // namespace tavilune

BENCHMARK_MAIN();
