#pragma once

#include "core/bar/accessible_model.h"
#include "os/win32/windows_api.h"

#include <vector>

namespace tavilune {

class BarWindow;

// The bar as a screen reader meets it through MSAA: the client area's IAccessible, a tool bar
// named after its row whose children are simple elements, child id 1 + the part's index.
// Made on the first request for it; the bar holds one reference, and once the bar goes the
// object, which a reader may still hold, answers every call with CO_E_OBJNOTCONNECTED.
class BarAccessibility {
public:
    explicit BarAccessibility(BarWindow& bar);
    ~BarAccessibility();
    BarAccessibility(const BarAccessibility&) = delete;
    BarAccessibility& operator=(const BarAccessibility&) = delete;

    // The answer to WM_GETOBJECT for OBJID_CLIENT.
    LRESULT answer_request(WPARAM w);

private:
    class Object;

    BarWindow& bar_;
    Object* object_ = nullptr;
};

// Tells the readers listening for win events of the changes in `news`.
void notify(HWND bar, const AccessibleBarView& view, const std::vector<AccessibleNews>& news);

}  // namespace tavilune
