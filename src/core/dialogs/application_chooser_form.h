#pragma once

#include "core/model/geometry.h"

namespace tavilune {

// The chooser "Applications..." opens: where its controls are, in twips inside its client
// area, and what they say.
namespace application_chooser_form {

inline constexpr const char* caption = "Applications";
inline constexpr TwipSize client{5400, 6300};

inline constexpr TwipRect find_label{180, 210, 570, 195};
inline constexpr const char* find_caption = "Find:";
inline constexpr TwipRect find_field{750, 150, 4470, 375};
inline constexpr TwipRect application_list{180, 660, 5040, 4770};
inline constexpr TwipRect ok_button{1350, 5640, 1200, 450};
inline constexpr const char* ok_caption = "OK";
inline constexpr TwipRect cancel_button{2850, 5640, 1200, 450};
inline constexpr const char* cancel_caption = "Cancel";

}  // namespace application_chooser_form

}  // namespace tavilune
