#pragma once

#include "core/formats/icon_cache_file.h"
#include "desktop/xdg/consulted_files.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace tavilune {

// The icon service with a memory across runs: each icon the source made is kept in the
// cache file with the stamps of everything it depended on, and a later run takes it from
// there while every one of those stamps is still the same. A cache file of another context,
// or one that is missing, damaged or not ours, is as good as none. An icon used again in the
// same run is looked at again too: when what it depends on has changed since, it is made
// afresh and no longer kept.
class CachedIconExtractor : public IconExtractor {
public:
    // Nanoseconds since the epoch, the clock of file times.
    using Clock = std::function<std::int64_t()>;

    // An empty `cache_file` means no cache: every icon comes from the source; so does a cache
    // file whose folder is not the user's own and closed to others (made so when missing).
    CachedIconExtractor(ConsultingIconExtractor& source, std::string cache_file, std::string context,
                        Clock clock = wall_clock_ns);

    bool names_icon_source(const std::string& file) override;
    IconHandle extract(const std::string& file, int icon_number) override;

    // Writes the icons this run has used when any of them was not in the file as read, or
    // some of the file's were not used. A cache that cannot be written is left alone.
    void save();

    static std::int64_t wall_clock_ns();

private:
    using Key = std::pair<std::string, int>;
    struct Stamp {
        std::optional<FileStamp> stamp;
        std::int64_t seen_ns;
    };
    struct Used {
        IconHandle icon;
        std::vector<std::string> dependencies;
    };

    void load();
    bool still_holds(const CachedIcon& icon);
    const Stamp& stamp(const std::string& path, std::int64_t now_ns);
    bool settled(const std::vector<std::string>& dependencies);
    bool unchanged_since_seen(const std::vector<std::string>& dependencies) const;

    ConsultingIconExtractor& source_;
    std::string cache_file_;
    std::string context_;
    Clock clock_;
    IconCacheContents loaded_;
    std::map<Key, const CachedIcon*> loaded_by_key_;
    std::map<Key, Used> used_;
    std::set<Key> changed_during_run_;
    // The first stamp this run took of each file, and when.
    std::unordered_map<std::string, Stamp> stamps_;
    // How many icons the file holds, as read or as last written.
    std::size_t on_disk_count_ = 0;
    bool changed_ = false;
};

}  // namespace tavilune
