// Waits for a new top-level window on $DISPLAY to be painted and to settle, and prints the
// CLOCK_MONOTONIC times, in nanoseconds, of its first painted frame and of the last change
// of its image, then the window's id.
//
// It prints "ready" once connected; the caller then starts the program. A window counts as
// painted when its image is no longer all black: the benchmark's X server has a black root
// and Qt's windows have no background of their own, so the pixels stay black until the
// program draws. From then on the whole image is sampled every millisecond, and it counts as
// settled once it has not changed for half a second: the last change is when the program
// had shown everything it shows at start-up. Gives up after 30 seconds.
#include <xcb/xcb.h>

#include <time.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <vector>

namespace {

constexpr std::int64_t quiet_ns = 500'000'000;
constexpr std::int64_t give_up_ns = 30'000'000'000;

struct FreeDeleter {
    void operator()(void* pointer) const { std::free(pointer); }
};
template <typename T>
using Reply = std::unique_ptr<T, FreeDeleter>;

std::int64_t monotonic_ns() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return std::int64_t{now.tv_sec} * 1'000'000'000 + now.tv_nsec;
}

// The window's whole image with its size in front, or nothing while it is not shown.
std::optional<std::vector<std::uint8_t>> image_of(xcb_connection_t* connection, xcb_window_t window) {
    const Reply<xcb_get_window_attributes_reply_t> attributes(
        xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, window), nullptr));
    if (!attributes || attributes->map_state != XCB_MAP_STATE_VIEWABLE) return std::nullopt;
    const Reply<xcb_get_geometry_reply_t> geometry(
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr));
    if (!geometry || geometry->width < 2 || geometry->height < 2) return std::nullopt;
    const Reply<xcb_get_image_reply_t> image(xcb_get_image_reply(
        connection,
        xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, window, 0, 0, geometry->width, geometry->height, ~0u),
        nullptr));
    if (!image) return std::nullopt;
    const std::uint8_t* pixels = xcb_get_image_data(image.get());
    std::vector<std::uint8_t> result{std::uint8_t(geometry->width), std::uint8_t(geometry->width >> 8),
                                     std::uint8_t(geometry->height), std::uint8_t(geometry->height >> 8)};
    result.insert(result.end(), pixels, pixels + xcb_get_image_data_length(image.get()));
    return result;
}

bool is_painted(const std::vector<std::uint8_t>& image) {
    return std::any_of(image.begin() + 4, image.end(), [](std::uint8_t byte) { return byte != 0; });
}

// The first top-level window found painted, with its image.
std::optional<std::pair<xcb_window_t, std::vector<std::uint8_t>>> painted_window(xcb_connection_t* connection,
                                                                                   xcb_window_t root) {
    const Reply<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(connection, xcb_query_tree(connection, root), nullptr));
    if (!tree) return std::nullopt;
    const xcb_window_t* children = xcb_query_tree_children(tree.get());
    for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i)
        if (auto image = image_of(connection, children[i]); image && is_painted(*image))
            return std::pair{children[i], std::move(*image)};
    return std::nullopt;
}

}  // namespace

int main() {
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) return 2;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    std::puts("ready");
    std::fflush(stdout);
    const std::int64_t give_up = monotonic_ns() + give_up_ns;
    const timespec pause{0, 1'000'000};

    std::optional<std::pair<xcb_window_t, std::vector<std::uint8_t>>> window;
    while (!(window = painted_window(connection, root))) {
        if (monotonic_ns() > give_up) return 1;
        nanosleep(&pause, nullptr);
    }
    const std::int64_t first_paint = monotonic_ns();
    std::int64_t last_change = first_paint;
    std::vector<std::uint8_t> shown = std::move(window->second);
    for (std::int64_t now = first_paint; now - last_change < quiet_ns; now = monotonic_ns()) {
        if (now > give_up) return 1;
        nanosleep(&pause, nullptr);
        const auto image = image_of(connection, window->first);
        if (image && *image != shown) {
            last_change = monotonic_ns();
            shown = *image;
        }
    }
    std::printf("%lld %lld %u\n", static_cast<long long>(first_paint), static_cast<long long>(last_change),
                window->first);
    return 0;
}
