#pragma once

namespace tavilune {

class IconPickerDialog;

// What assistive technology sees of a picture box: the icon picker's strip is a list of the
// eight icons it shows, the selected one among them selected, each to be selected by its press
// action; any other picture box, such as the icon preview, is an image named as its widget is.
// Installed once; further calls do nothing.
void install_picture_box_accessibility();

// The strip shows another page, or another icon is selected: told to assistive technology
// once it has asked for the strip.
void announce_strip(IconPickerDialog& picker);

}  // namespace tavilune
