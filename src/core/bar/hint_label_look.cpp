/*
 * Chooses the hint label's colours for each look and trims a caption before it is measured.
 */
#include "core/bar/hint_label_look.h"

#include "core/model/text_encoding.h"

#include <cstddef>

namespace tavilune {

namespace {

constexpr ColourValue window_frame = system_colour_flag + 6;
// A caption is measured on at most this many leading characters.
constexpr std::size_t longest_caption = 1024;

}  // namespace

LabelColours label_colours(LabelLook look) {
    if (look == LabelLook::pressed) return {black, tooltip_background, window_frame};
    return {red, button_face, window_frame};
}

std::string_view caption_to_measure(std::string_view caption) { return leading_characters(caption, longest_caption); }

}  // namespace tavilune
