#pragma once

#include <tuple>

namespace tavilune {

// How well an image of a given size suits an icon of `side` device pixels. In order of
// preference: the smallest image at least that large (scaled down, or drawn as it is);
// a vector image rendered at that size; the largest of the smaller images (scaled up only
// when nothing larger exists).
struct IconFit {
    enum class Kind { large_enough, vector, too_small } kind;
    int pixels;  // the image's side; 0 for a vector image

    static IconFit of_image(int pixels, int side) {
        return pixels >= side ? IconFit{Kind::large_enough, pixels} : IconFit{Kind::too_small, pixels};
    }
    static IconFit of_vector() { return {Kind::vector, 0}; }

    // A theme folder of vector images drawn for sides from `min_pixels` to `max_pixels`
    // renders at the side within that range, else counts as an image of its nearest bound.
    static IconFit of_vector_range(int min_pixels, int max_pixels, int side) {
        if (side < min_pixels) return of_image(min_pixels, side);
        if (side > max_pixels) return of_image(max_pixels, side);
        return of_vector();
    }

    // Smaller keys are better fits.
    auto key() const { return std::make_tuple(kind, kind == Kind::too_small ? -pixels : pixels); }
    friend bool operator<(const IconFit& a, const IconFit& b) { return a.key() < b.key(); }
};

}  // namespace tavilune
