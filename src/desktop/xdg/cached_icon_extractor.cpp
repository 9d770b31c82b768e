#include "desktop/xdg/cached_icon_extractor.h"

#include "os/posix/file_access.h"
#include "os/posix/posix_file_stamp.h"
#include "os/posix/private_folder.h"
#include "os/posix/replace_file.h"

#include <algorithm>
#include <chrono>
#include <filesystem>

#include <unistd.h>

namespace tavilune {
namespace {

// A file changed this shortly before it was looked at may have changed while it was read,
// and file times are coarse: an icon that depends on it is not kept.
constexpr std::int64_t unsettled_ns = 2'000'000'000;

}  // namespace

CachedIconExtractor::CachedIconExtractor(ConsultingIconExtractor& source, std::string cache_file,
                                         std::string context, Clock clock)
    : source_(source), cache_file_(std::move(cache_file)), context_(std::move(context)), clock_(std::move(clock)) {
    // Another user who could put a file there could feed this one's bar any icon.
    const std::string folder = std::filesystem::path(cache_file_).parent_path().string();
    if (!cache_file_.empty() && (!make_private_directories(folder) || !is_private_folder(folder, ::geteuid())))
        cache_file_.clear();
    load();
}

std::int64_t CachedIconExtractor::wall_clock_ns() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

void CachedIconExtractor::load() {
    if (cache_file_.empty()) return;
    remove_leftover_temporaries(cache_file_);
    const auto bytes = read_file_start(cache_file_, largest_icon_cache_file);
    if (!bytes || !bytes->whole) return;
    auto contents = decode_icon_cache(bytes->bytes);
    if (!contents || contents->context != context_) return;
    loaded_ = std::move(*contents);
    on_disk_count_ = loaded_.icons.size();
    for (const CachedIcon& icon : loaded_.icons) loaded_by_key_.emplace(Key{icon.file, icon.icon_number}, &icon);
}

bool CachedIconExtractor::names_icon_source(const std::string& file) { return source_.names_icon_source(file); }

IconHandle CachedIconExtractor::extract(const std::string& file, int icon_number) {
    if (cache_file_.empty()) return source_.extract(file, icon_number);
    const Key key{file, icon_number};
    if (changed_during_run_.contains(key)) return source_.extract(file, icon_number);
    if (const auto used = used_.find(key); used != used_.end()) {
        if (unchanged_since_seen(used->second.dependencies)) return used->second.icon;
        // Changed while the bar runs, say an icon file redrawn and chosen again: made afresh
        // from now on, and kept in no file, as this run's stamps of it no longer tell.
        used_.erase(used);
        changed_during_run_.insert(key);
        changed_ = true;
        return source_.extract(file, icon_number);
    }
    if (const auto cached = loaded_by_key_.find(key); cached != loaded_by_key_.end() && still_holds(*cached->second)) {
        Used& use = used_[key];
        use.icon = cached->second->icon;
        for (const std::uint32_t index : cached->second->dependencies)
            use.dependencies.push_back(loaded_.files[index].first);
        return use.icon;
    }
    const std::int64_t started_ns = clock_();
    ConsultedFiles consulted;
    IconHandle icon = source_.extract_consulting(file, icon_number, consulted);
    std::vector<std::string> dependencies;
    for (const auto& path : consulted) {
        dependencies.push_back(path.string());
        stamp(dependencies.back(), started_ns);
    }
    if (settled(dependencies)) {
        used_[key] = Used{icon, std::move(dependencies)};
        changed_ = true;
    }
    return icon;
}

bool CachedIconExtractor::still_holds(const CachedIcon& icon) {
    const std::int64_t now_ns = clock_();
    return std::all_of(icon.dependencies.begin(), icon.dependencies.end(), [&](std::uint32_t index) {
        const auto& [path, kept] = loaded_.files[index];
        return stamp(path, now_ns).stamp == kept;
    });
}

bool CachedIconExtractor::unchanged_since_seen(const std::vector<std::string>& dependencies) const {
    return std::all_of(dependencies.begin(), dependencies.end(),
                       [&](const std::string& path) { return stamp_of(path) == stamps_.at(path).stamp; });
}

const CachedIconExtractor::Stamp& CachedIconExtractor::stamp(const std::string& path, std::int64_t now_ns) {
    if (const auto known = stamps_.find(path); known != stamps_.end()) return known->second;
    return stamps_.emplace(path, Stamp{stamp_of(path), now_ns}).first->second;
}

bool CachedIconExtractor::settled(const std::vector<std::string>& dependencies) {
    return std::all_of(dependencies.begin(), dependencies.end(), [&](const std::string& path) {
        const Stamp& seen = stamps_.at(path);
        return seen.stamp && seen.stamp->changed_ns < seen.seen_ns - unsettled_ns;
    });
}

void CachedIconExtractor::save() {
    // Nothing new was made and no icon used came from outside the file: the file holds what was used.
    if (cache_file_.empty() || (!changed_ && used_.size() == on_disk_count_)) return;
    IconCacheContents contents;
    contents.context = context_;
    std::unordered_map<std::string, std::uint32_t> index_of;
    for (const auto& [key, use] : used_) {
        CachedIcon icon{key.first, key.second, use.icon, {}};
        for (const std::string& path : use.dependencies) {
            auto [slot, added] = index_of.emplace(path, static_cast<std::uint32_t>(contents.files.size()));
            if (added) contents.files.emplace_back(path, *stamps_.at(path).stamp);
            icon.dependencies.push_back(slot->second);
        }
        contents.icons.push_back(std::move(icon));
    }
    // Readable by the user alone, in a folder only the user can enter.
    if (!replace_file(cache_file_, encode_icon_cache(contents), 0600).done) return;
    changed_ = false;
    on_disk_count_ = used_.size();
}

}  // namespace tavilune
