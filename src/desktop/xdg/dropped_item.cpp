/*
 * Fills a slot from a dropped item: a URL keeps its text as the command, and files reuse the
 * fields Browse would set.
 */
#include "desktop/xdg/dropped_item.h"

#include "core/icons/file_kinds.h"
#include "core/model/slot_table.h"
#include "desktop/xdg/linux_browse.h"

namespace tavilune {

namespace {

constexpr std::string_view scheme_end = "://";

// "https://example.org/page" is named "example.org"; "mailto:someone@example.org" by itself.
std::string url_host(const std::string& url) {
    const std::size_t scheme = url.find(scheme_end);
    if (scheme == std::string::npos) return url;
    const std::size_t start = scheme + scheme_end.size();
    const std::string host = url.substr(start, url.find_first_of("/?#", start) - start);
    return host.empty() ? url : host;
}

}  // namespace

void set_slot_to_dropped_item(Slot& slot, const std::string& item) {
    // Resetting first clears every field this function does not set.
    slot = Slot{};
    slot.command = item;
    if (is_url(item)) {
        slot.name = url_host(item);
        return;
    }
    const LinuxBrowsedFields fields = linux_browsed_fields(item);
    slot.command = fields.command;
    slot.start_in = fields.start_in;
    slot.name = fields.name;
}

}  // namespace tavilune
