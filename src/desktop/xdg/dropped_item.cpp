#include "desktop/xdg/dropped_item.h"

#include "core/model/slot_table.h"
#include "desktop/xdg/browse_fields.h"

namespace tavilune {

namespace {

constexpr std::string_view scheme_end = "://";

// "https://example.org/page" is named "example.org".
std::string url_host(const std::string& url) {
    const std::size_t start = url.find(scheme_end) + scheme_end.size();
    const std::string host = url.substr(start, url.find_first_of("/?#", start) - start);
    return host.empty() ? url : host;
}

}  // namespace

void set_slot_to_dropped_item(Slot& slot, const std::string& item) {
    slot = Slot{};
    slot.command = item;
    if (is_url_item(item)) {
        slot.name = url_host(item);
        return;
    }
    const BrowseFields fields = browse_fields(item);
    slot.command = fields.command;
    slot.start_in = fields.start_in;
    slot.name = fields.name;
}

bool is_url_item(const std::string& item) {
    return !item.empty() && item.front() != '/' && item.find(scheme_end) != std::string::npos;
}

}  // namespace tavilune
