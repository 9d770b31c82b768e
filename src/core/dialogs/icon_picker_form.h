#pragma once

#include "core/model/geometry.h"

namespace tavilune {

// "Select Icon Path": its client area, its controls' places in twips and their captions, for
// both front ends.
namespace icon_picker_form {

inline constexpr const char* caption = "Select Icon Path";
inline constexpr TwipSize client{6285, 4470};

inline constexpr TwipRect previous_page_button{90, 180, 645, 645};
inline constexpr const char* previous_page_caption = "<";
inline constexpr TwipRect strip{750, 180, 4845, 645};
// The strip shows no text; a screen reader names it so.
inline constexpr const char* strip_reader_name = "Icons";
inline constexpr TwipRect next_page_button{5625, 180, 600, 645};
inline constexpr const char* next_page_caption = ">";
// "<" and ">" are bold, in this size.
inline constexpr double page_button_point_size = 9.75;

inline constexpr TwipRect file_label{285, 1020, 345, 195};
inline constexpr const char* file_caption = "File:";
inline constexpr TwipRect file_list{270, 1230, 2655, 2205};
inline constexpr TwipRect drive_label{3270, 1020, 480, 195};
inline constexpr const char* drive_caption = "Drive:";
inline constexpr TwipRect drive_list{3270, 1230, 2730, 315};
inline constexpr TwipRect folder_label{3270, 1620, 525, 195};
inline constexpr const char* folder_caption = "Folder:";
inline constexpr TwipRect folder_list{3270, 1815, 2745, 1605};
// Told when the chosen drive cannot be read.
inline constexpr const char* drive_unavailable_message = "Drive is not available!";

inline constexpr TwipRect ok_button{1725, 3705, 1185, 510};
inline constexpr const char* ok_caption = "OK";
inline constexpr TwipRect cancel_button{3930, 3705, 1215, 495};
inline constexpr const char* cancel_caption = "Cancel";

}  // namespace icon_picker_form

}  // namespace tavilune
