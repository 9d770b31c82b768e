#pragma once

#include "core/bar/accessible_model.h"
#include "os/win32/windows_api.h"
#include "ui/win32/system/client_accessible.h"

#include <vector>

namespace tavilune {

class BarWindow;

// The bar as a screen reader meets it through MSAA: a tool bar named after its row whose
// children are the parts of the accessible model, child id 1 + the part's index.
ClientAccessible* make_bar_accessible(BarWindow& bar);

// Tells the readers listening for win events of the changes in `news`.
void notify(HWND bar, const AccessibleBarView& view, const std::vector<AccessibleNews>& news);

}  // namespace tavilune
