#pragma once

namespace tavilune {

class BarWindow;

// The bar as assistive technology, a screen reader, sees it: a tool bar named after its row
// that holds its ten buttons, the drag handle and the exit and customize hints. The buttons
// and the hints are painted, not widgets: they get interfaces of their own. Installed once;
// further calls do nothing.
void install_bar_accessibility();

// What assistive technology is told, once it has asked for the bar.
// The focus mark moved to a button.
void announce_focused_button(BarWindow& bar, int column);
// The row's buttons may have new names and commands: another row, an edit, a drop.
void announce_row(BarWindow& bar);
// A hint may have shown or hidden; only a change is told.
void announce_hints(BarWindow& bar);

}  // namespace tavilune
