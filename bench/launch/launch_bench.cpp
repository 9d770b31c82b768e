// Time from launch_slot to the started program's exec: launch_slot returns as soon as the
// exec-status pipe closes, that is once the program has replaced the child. Each
// repetition is one launch; the median over the repetitions is the figure to read.
//   build-dir/bench/launch/launch_bench
#include "launch/launch_slot.h"
#include "platform/shell/linux_shell.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace tavilune {
namespace {

class SilentNotices final : public DesktopNotices {
public:
    void beep() override {}
    void cannot_start(const std::string& command, const std::string& reason) override {
        std::fprintf(stderr, "%s cannot be started: %s\n", command.c_str(), reason.c_str());
        std::abort();
    }
};

void launch_repeatedly(benchmark::State& state, const std::string& command) {
    SilentNotices notices;
    LinuxShell shell(notices);
    AppState app;
    app.slot_table[0].command = command;
    for (auto _ : state) launch_slot(app, 0, shell);
}

void BM_LaunchProgram(benchmark::State& state) { launch_repeatedly(state, "/bin/true"); }

void BM_LaunchDesktopEntry(benchmark::State& state) {
    const auto entry = std::filesystem::temp_directory_path() / "tavilune-bench-true.desktop";
    std::ofstream(entry) << "[Desktop Entry]\nType=Application\nName=True\nExec=true %U\n";
    launch_repeatedly(state, entry.string());
    std::filesystem::remove(entry);
}

constexpr int launches = 200;
BENCHMARK(BM_LaunchProgram)->Iterations(1)->Repetitions(launches)->ReportAggregatesOnly(true)->UseRealTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LaunchDesktopEntry)->Iterations(1)->Repetitions(launches)->ReportAggregatesOnly(true)->UseRealTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tavilune

BENCHMARK_MAIN();
