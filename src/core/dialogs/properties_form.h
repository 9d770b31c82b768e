#pragma once

#include "core/model/geometry.h"

namespace tavilune {

// "Application Property": where its controls are, in twips inside its client area, and
// what they say. A field's label marks its access key with "&": Alt and that letter move the
// keyboard to the field.
namespace properties_form {

inline constexpr const char* caption = "Application Property";
inline constexpr TwipSize client{6150, 4425};

// No border: its inside is the 32 x 32 pixels of an icon.
inline constexpr TwipRect icon_preview{2025, 360, 480, 480};
inline constexpr TwipRect change_icon_button{3150, 405, 1275, 375};
inline constexpr const char* change_icon_caption = "Change Icon...";
inline constexpr TwipRect name_label{990, 1305, 555, 195};
inline constexpr const char* name_caption = "&Name:";
inline constexpr TwipRect name_field{1575, 1215, 3120, 375};
inline constexpr TwipRect command_label{315, 1890, 1230, 195};
inline constexpr const char* command_caption = "&Command:";
inline constexpr TwipRect command_field{1575, 1770, 3120, 375};
inline constexpr TwipRect browse_button{4905, 1800, 825, 375};
inline constexpr const char* browse_caption = "Browse...";
// Under "Browse...", as wide as its caption needs and the window allows.
inline constexpr TwipRect applications_button{4785, 2340, 1245, 375};
inline constexpr const char* applications_caption = "Applications...";
inline constexpr TwipRect argument_label{180, 2430, 1365, 195};
inline constexpr const char* argument_caption = "Optional &Argument:";
inline constexpr TwipRect argument_field{1575, 2340, 3120, 375};
inline constexpr TwipRect start_in_label{495, 3000, 1050, 195};
inline constexpr const char* start_in_caption = "&Start in:";
inline constexpr TwipRect start_in_field{1575, 2910, 3120, 375};
inline constexpr TwipRect ok_button{1845, 3735, 1095, 420};
inline constexpr const char* ok_caption = "OK";
inline constexpr TwipRect cancel_button{3600, 3735, 1095, 420};
inline constexpr const char* cancel_caption = "Cancel";

// The caption of the file chooser that "Browse..." opens.
inline constexpr const char* browse_chooser_caption = "Select Application";

// The captions' size; OK and Cancel are bold.
inline constexpr double point_size = 8.25;

}  // namespace properties_form

}  // namespace tavilune
