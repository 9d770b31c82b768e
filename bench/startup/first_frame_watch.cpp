// Waits for the first painted frame of a new top-level window on $DISPLAY and prints the
// CLOCK_MONOTONIC time at which it saw it, in nanoseconds, and the window's id.
//
// It prints "ready" once connected; the caller then starts the program. A window counts as
// painted when a row of pixels across its middle is no longer all black: the benchmark's X
// server has a black root and Qt's windows have no background of their own, so those pixels
// stay black until the program draws. Polls every millisecond; gives up after 30 seconds.
#include <xcb/xcb.h>

#include <time.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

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

bool is_painted(xcb_connection_t* connection, xcb_window_t window) {
    const Reply<xcb_get_window_attributes_reply_t> attributes(
        xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, window), nullptr));
    if (!attributes || attributes->map_state != XCB_MAP_STATE_VIEWABLE) return false;
    const Reply<xcb_get_geometry_reply_t> geometry(
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr));
    if (!geometry || geometry->width < 2 || geometry->height < 2) return false;
    const Reply<xcb_get_image_reply_t> image(xcb_get_image_reply(
        connection,
        xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, window, 0, std::int16_t(geometry->height / 2),
                      geometry->width, 1, ~0u),
        nullptr));
    if (!image) return false;
    const std::uint8_t* pixels = xcb_get_image_data(image.get());
    const int length = xcb_get_image_data_length(image.get());
    for (int i = 0; i < length; ++i)
        if (pixels[i] != 0) return true;
    return false;
}

}  // namespace

int main() {
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) return 2;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    std::puts("ready");
    std::fflush(stdout);
    const std::int64_t give_up = monotonic_ns() + 30'000'000'000;
    const timespec pause{0, 1'000'000};
    while (monotonic_ns() < give_up) {
        const Reply<xcb_query_tree_reply_t> tree(
            xcb_query_tree_reply(connection, xcb_query_tree(connection, root), nullptr));
        if (tree) {
            const xcb_window_t* children = xcb_query_tree_children(tree.get());
            for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
                if (!is_painted(connection, children[i])) continue;
                std::printf("%lld %u\n", static_cast<long long>(monotonic_ns()), children[i]);
                return 0;
            }
        }
        nanosleep(&pause, nullptr);
    }
    return 1;
}
