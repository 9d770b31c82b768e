// What a launch costs the bar, one launch per repetition (read the median and p95 rows):
// - BM_ClickHandler: a left click on a button of the bar, timed from the entry of the
//   release handler to its return: how long the bar's event loop is held per launch;
// - BM_LaunchProgram, BM_LaunchDesktopEntry: launch_slot alone, from its call to its return
//   (the launch's outcome arrives later, through the event loop).
// Between repetitions, untimed, the event loop runs as it would between clicks until it has
// the launch's outcome, and reaps.
//   build-dir/bench/launch/launch_bench
#include "core/launch/launch_slot.h"
#include "desktop/xdg/linux_shell.h"
#include "ui/qt/bar/bar_window.h"
#include "ui/qt/system/qt_child_watcher.h"
#include "ui/qt/system/qt_ui_thread.h"

#include <QApplication>
#include <QMouseEvent>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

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

class NoIcons final : public IconExtractor {
public:
    bool names_icon_source(const std::string&) override { return false; }
    IconHandle extract(const std::string&, int) override { return {}; }
};

// Counts the programs started, which it hands on to be reaped.
class CountingWatcher final : public ChildWatcher {
public:
    void reap_when_ended(pid_t pid) override {
        ++started;
        watcher_.reap_when_ended(pid);
    }
    int started = 0;

private:
    QtChildWatcher watcher_;
};

// The launching part of the bar, with slot 0 holding `command`.
struct Launcher {
    explicit Launcher(const std::string& command) { app.slot_table[0].command = command; }
    SilentNotices notices;
    CountingWatcher watcher;
    QtUiThread ui_thread;
    LaunchThread launch_thread;
    LinuxShell shell{notices, watcher, ui_thread, launch_thread};
    AppState app;
};

template <typename TimedPart>
void time_each_repetition(benchmark::State& state, Launcher& launcher, TimedPart&& timed_part) {
    for (auto _ : state) {
        const int started_before = launcher.watcher.started;
        const auto start = std::chrono::steady_clock::now();
        timed_part();
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        while (launcher.watcher.started == started_before)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
}

void send(QWidget* widget, QEvent::Type type, QPointF position, Qt::MouseButtons buttons) {
    QMouseEvent event(type, position, widget->mapToGlobal(position), Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

void BM_ClickHandler(benchmark::State& state) {
    Launcher launcher("/bin/true");
    NoIcons icons;
    BarWindow bar(launcher.app, icons, "/bin/true");
    bar.seams().launch_slot = [&launcher](int slot) { launch_slot(launcher.app, slot, launcher.shell); };
    bar.place_and_paint(BarPosition{});
    QWidget* client = bar.client_area();
    const QPointF first_button(32, 40);  // the middle of button 0 in the default layout
    time_each_repetition(state, launcher, [&] {
        // The press and the move are not timed: the timer starts at the release handler.
        state.PauseTiming();
        send(client, QEvent::MouseButtonPress, first_button, Qt::LeftButton);
        send(client, QEvent::MouseMove, first_button, Qt::LeftButton);
        state.ResumeTiming();
        send(client, QEvent::MouseButtonRelease, first_button, Qt::NoButton);
    });
}

void BM_LaunchProgram(benchmark::State& state) {
    Launcher launcher("/bin/true");
    time_each_repetition(state, launcher, [&] { launch_slot(launcher.app, 0, launcher.shell); });
}

void BM_LaunchDesktopEntry(benchmark::State& state) {
    const auto entry = std::filesystem::temp_directory_path() / "tavilune-bench-true.desktop";
    std::ofstream(entry) << "[Desktop Entry]\nType=Application\nName=True\nExec=true %U\n";
    Launcher launcher(entry.string());
    time_each_repetition(state, launcher, [&] { launch_slot(launcher.app, 0, launcher.shell); });
    std::filesystem::remove(entry);
}

double percentile_95(const std::vector<double>& values) {
    if (values.empty()) return 0;
    std::vector<double> sorted = values;
    std::sort(sorted.begin(), sorted.end());
    return sorted[static_cast<std::size_t>(std::ceil(0.95 * static_cast<double>(sorted.size()))) - 1];
}

void one_launch_per_repetition(benchmark::internal::Benchmark* benchmark) {
    constexpr int launches = 200;
    benchmark->Iterations(1)->Repetitions(launches)->ReportAggregatesOnly(true)->UseManualTime()
        ->ComputeStatistics("p95", percentile_95)->Unit(benchmark::kMicrosecond);
}

BENCHMARK(BM_ClickHandler)->Apply(one_launch_per_repetition);
BENCHMARK(BM_LaunchProgram)->Apply(one_launch_per_repetition);
BENCHMARK(BM_LaunchDesktopEntry)->Apply(one_launch_per_repetition);

}  // namespace
}  // namespace tavilune

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
