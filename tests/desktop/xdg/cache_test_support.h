#pragma once

#include "desktop/xdg/cached_icon_extractor.h"

namespace tavilune::testing {

// A clock an hour ahead: every file a test has just written counts as settled.
inline std::int64_t clock_an_hour_ahead() { return CachedIconExtractor::wall_clock_ns() + 3'600'000'000'000; }

// The source behind the cache, counting the icons it is asked for.
class CountingSource : public ConsultingIconExtractor {
public:
    explicit CountingSource(ConsultingIconExtractor& source) : source_(source) {}
    bool names_icon_source(const std::string& file) override { return source_.names_icon_source(file); }
    IconHandle extract_consulting(const std::string& file, int icon_number, ConsultedFiles& consulted) override {
        ++calls;
        return source_.extract_consulting(file, icon_number, consulted);
    }
    int calls = 0;

private:
    ConsultingIconExtractor& source_;
};

}  // namespace tavilune::testing
