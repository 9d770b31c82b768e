#pragma once

#include "core/model/geometry.h"

namespace tavilune {

// "Application Property": where its controls are, in twips inside its client area.
namespace properties_form {

inline constexpr const char* caption = "Application Property";
inline constexpr TwipSize client{6150, 4425};

// No border: its inside is the 32 x 32 pixels of an icon.
inline constexpr TwipRect icon_preview{2025, 360, 480, 480};
inline constexpr TwipRect change_icon_button{3150, 405, 1275, 375};
inline constexpr TwipRect name_label{990, 1305, 555, 195};
inline constexpr TwipRect name_field{1575, 1215, 3120, 375};
inline constexpr TwipRect command_label{315, 1890, 1230, 195};
inline constexpr TwipRect command_field{1575, 1770, 3120, 375};
inline constexpr TwipRect browse_button{4905, 1800, 825, 375};
inline constexpr TwipRect argument_label{180, 2430, 1365, 195};
inline constexpr TwipRect argument_field{1575, 2340, 3120, 375};
inline constexpr TwipRect start_in_label{495, 3000, 1050, 195};
inline constexpr TwipRect start_in_field{1575, 2910, 3120, 375};
inline constexpr TwipRect ok_button{1845, 3735, 1095, 420};
inline constexpr TwipRect cancel_button{3600, 3735, 1095, 420};

// OK and Cancel are bold.
inline constexpr double command_button_point_size = 8.25;

}  // namespace properties_form

}  // namespace tavilune
