// Icon extraction and resolution speed, and reading the installed applications:
//   build/bench/icons/icons_bench [--benchmark_filter=...]
#include "core/formats/ico_reader.h"
#include "core/formats/pe_reader.h"
#include "core/icons/resolve_icon.h"
#include "desktop/xdg/desktop_icon_extractor.h"
#include "desktop/xdg/installed_applications.h"
#include "support/icon_fixtures/icon_fixtures.h"
#include "ui/qt/system/file_type_icons.h"
#include "ui/qt/system/image_file_icon.h"

#include <QGuiApplication>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace tavilune {
namespace {

namespace fs = std::filesystem;
// Number of icon groups written into many.dll and into the in-memory PE image, so that the
// first-group and last-group benchmarks show what it costs to reach the group at index 199.
constexpr int many_groups = 200;

// Fixture files, written once for the whole run.
struct Files {
    // The folder name carries the process id, so two runs at once write to separate trees;
    // share/applications is created first because search() names it and write_file is handed paths
    // right under dir.
    Files() {
        dir = fs::temp_directory_path() / ("tavilune_icons_bench_" + std::to_string(::getpid()));
        fs::create_directories(dir / "share" / "applications");
        fixtures::write_file(file("sample.ico"), fixtures::sample_ico_bytes());
        fixtures::write_pe_with_icon_groups(file("many.dll"), many_groups);
        fixtures::write_pe_with_icon_groups(file("tool.exe"), 3, fixtures::PeFormat::pe32_plus);
        fixtures::write_file(file("picture.bmp"), fixtures::bmp_bytes(64, 64, 24, 0xFF3060C0));
        fixtures::write_file(file("logo.png"),
                             fixtures::png_bytes({48, 48, 32, 0xFF10E010, fixtures::Pattern::solid, fixtures::Encoding::png}));
        fixtures::write_icon_theme((dir / "share").string(), "BenchTheme", {{"bench-app", 0xFFFF0000}});
        fixtures::write_file(file("editor.desktop"), fixtures::desktop_entry_text("bench-app", "editor"));
        fixtures::write_file(file("runme"), std::string("#!/bin/sh\n"));
        fixtures::write_file(file("letter.txt"), std::string("Dear reader,\n"));
        // Replaces the whole mode with owner read, write and execute, so runme counts as an
        // executable program for slot 5 of the row.
        fs::permissions(file("runme"), fs::perms::owner_all);
    }
    // Runs at static destruction, after main has returned, and removes the whole fixture tree.
    ~Files() { fs::remove_all(dir); }

    std::string file(const std::string& name) const { return (dir / name).string(); }

    // Limits lookup to the fixture's share/icons and share/applications with BenchTheme as the
    // theme, leaving the other members empty, so these results do not depend on what the host has
    // installed.
    DesktopSearch search() const {
        return {{dir / "share" / "icons"}, {}, {dir / "share" / "applications"}, {"BenchTheme"}, {}};
    }

    fs::path dir;
};

// A function-local static is built on the first call, so a filter that selects only benchmarks
// that never call files() writes no fixtures at all.
const Files& files() {
    static const Files instance;
    return instance;
}

// Passed to the extractor and to resolve_all_icons as the program's own path; nothing is written
// there.
const std::string own_executable = "/opt/tavilune/tavilune";

// The extractor is built once, outside the timed loop, so only extract calls are measured and
// anything it keeps between calls is warm after the first iteration, unlike the Cold benchmarks
// below.
void extract(benchmark::State& state, const std::string& file, int icon_number) {
    DesktopIconExtractor extractor(own_executable, files().search(), IconImage::logical_size, image_file_icon, file_type_icon_names);
    for (auto _ : state) benchmark::DoNotOptimize(extractor.extract(file, icon_number));
}

void BM_IcoFileIconZero(benchmark::State& state) { extract(state, files().file("sample.ico"), 0); }
void BM_IcoFileIconOne(benchmark::State& state) { extract(state, files().file("sample.ico"), 1); }
void BM_PeFileFirstGroup(benchmark::State& state) { extract(state, files().file("many.dll"), 0); }
void BM_PeFileLastGroup(benchmark::State& state) { extract(state, files().file("many.dll"), many_groups - 1); }
// The number is -10 × (200 − 1) = -1990; under the Windows icon-index convention a negative number
// selects a group by resource id, here 1990, not by its position.
void BM_PeFileGroupById(benchmark::State& state) { extract(state, files().file("many.dll"), -10 * (many_groups - 1)); }
void BM_DesktopEntryThemeIcon(benchmark::State& state) { extract(state, files().file("editor.desktop"), 0); }

// A document's type from the machine's type database, its icon from the machine's themes;
// beside it the same themes' icon of a desktop entry, which needs no type.
void machine_extract(benchmark::State& state, const std::string& file) {
    // Uses the host's own search paths, themes and type database, so these timings compare only
    // between runs on the same machine.
    DesktopIconExtractor extractor(own_executable, desktop_search_from_environment(""), IconImage::logical_size,
                                   image_file_icon, file_type_icon_names);
    for (auto _ : state) benchmark::DoNotOptimize(extractor.extract(file, 0));
}
void BM_MachineDocumentTypeIcon(benchmark::State& state) { machine_extract(state, files().file("letter.txt")); }
void BM_MachineFolderIcon(benchmark::State& state) { machine_extract(state, files().dir.string()); }
void BM_MachineDesktopEntryIcon(benchmark::State& state) { machine_extract(state, files().file("editor.desktop")); }

// What "Applications..." reads before it shows: every application entry of the machine.
void BM_InstalledApplicationsOfTheMachine(benchmark::State& state) {
    // The search paths are read once; only the reading of entries is timed, with a fixed locale
    // and desktop list so the environment's own settings do not change the work.
    const DesktopSearch search = desktop_search_from_environment("");
    for (auto _ : state)
        benchmark::DoNotOptimize(installed_applications(search.application_dirs, "de_DE.UTF-8", {"GNOME"}));
}

void BM_IcoBytesIconZero(benchmark::State& state) {
    // Works on bytes already in memory, so set against BM_IcoFileIconZero it shows what opening
    // and reading the file adds.
    const auto bytes = fixtures::sample_ico_bytes();
    for (auto _ : state) benchmark::DoNotOptimize(read_ico_icon(bytes, 0, IconImage::logical_size));
}

void BM_PeBytesLastGroup(benchmark::State& state) {
    // A PE32 image, while tool.exe is PE32+, so both header layouts are exercised.
    const auto bytes = fixtures::pe_bytes(fixtures::PeFormat::pe32, fixtures::numbered_icon_groups(many_groups));
    for (auto _ : state) benchmark::DoNotOptimize(read_pe_icon(bytes, many_groups - 1, IconImage::logical_size));
}

// A new extractor each time: the theme's folders are listed afresh, as at start-up.
void BM_ThemeLookupColdTestTheme(benchmark::State& state) {
    for (auto _ : state) {
        // Built inside the loop, so every iteration pays the extractor's construction and its
        // first lookup.
        DesktopIconExtractor extractor(own_executable, files().search(), IconImage::logical_size, image_file_icon, file_type_icon_names);
        benchmark::DoNotOptimize(extractor.extract(files().file("editor.desktop"), 0));
    }
}

void BM_ThemeLookupColdMachineThemes(benchmark::State& state) {
    for (auto _ : state) {
        DesktopIconExtractor extractor(own_executable, desktop_search_from_environment(""), IconImage::logical_size, image_file_icon, file_type_icon_names);
        // The name is a bare file name that the fixtures never write.
        benchmark::DoNotOptimize(extractor.extract("winver.exe", 0));
    }
}

// Ten slots, one of each kind resolved at start-up. notes.txt, report.doc, gone.ico and
// missing.exe are never written, so slots 1, 7 and 9 take the paths for missing files, and slot 6
// holds a URL instead of a file.
SlotTable typical_first_row() {
    SlotTable row;
    // SlotTable is indexed by std::size_t, hence the casts; icon_number is a std::int16_t, so
    // values such as 57 must fit that range.
    const auto set = [&](int i, std::string command, std::string icon_file, std::int16_t number) {
        row[static_cast<std::size_t>(i)].command = std::move(command);
        row[static_cast<std::size_t>(i)].icon_file = std::move(icon_file);
        row[static_cast<std::size_t>(i)].icon_number = number;
    };
    set(0, files().file("tool.exe"), "", 0);
    set(1, files().file("notes.txt"), files().file("sample.ico"), 0);
    set(2, files().file("tool.exe"), files().file("many.dll"), 57);
    set(3, files().file("picture.bmp"), "", 0);
    set(4, files().file("editor.desktop"), "", 0);
    set(5, files().file("runme"), "", 0);
    set(6, "https://example.org/", "", 0);
    set(7, files().file("report.doc"), files().file("gone.ico"), 0);
    set(8, files().file("logo.png"), "", 0);
    set(9, files().file("missing.exe"), "", 0);
    return row;
}

// As at start-up: a fresh extractor resolving the first row.
void BM_GetAllXTypicalFirstRow(benchmark::State& state) {
    SlotTable row = typical_first_row();
    for (auto _ : state) {
        DesktopIconExtractor extractor(own_executable, desktop_search_from_environment(""), IconImage::logical_size, image_file_icon, file_type_icon_names);
        // The row is built once, outside the loop, and this call writes its results back into the
        // same row on every iteration.
        resolve_all_icons(extractor, row, own_executable);
        // Reading row[0].icon_handle through DoNotOptimize keeps the resolution from being
        // optimised away.
        benchmark::DoNotOptimize(row[0].icon_handle);
    }
}

// Benchmarks run in registration order; each unit is chosen to match the scale of its timings.
BENCHMARK(BM_IcoFileIconZero)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_IcoFileIconOne)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_IcoBytesIconZero)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PeFileFirstGroup)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PeFileLastGroup)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PeFileGroupById)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PeBytesLastGroup)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DesktopEntryThemeIcon)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MachineDesktopEntryIcon)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MachineDocumentTypeIcon)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MachineFolderIcon)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_InstalledApplicationsOfTheMachine)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ThemeLookupColdTestTheme)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ThemeLookupColdMachineThemes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GetAllXTypicalFirstRow)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tavilune

int main(int argc, char** argv) {
    // Falls back to Qt's offscreen platform, so the benchmark also runs without a display.
    // QGuiApplication removes its own options from argc and argv before benchmark::Initialize
    // reads the rest.
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
