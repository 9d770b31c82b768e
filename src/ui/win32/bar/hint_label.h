#pragma once

#include "core/bar/bar_effects.h"
#include "core/ports/system_colours.h"
#include "os/win32/windows_api.h"

#include <string>

namespace tavilune {

// The hint label: one line of text in a thin border, sized to its caption, in red on the
// button face, or black on the tooltip background while pressed. It is no window of its own:
// the bar paints it over its surface, and the press router hands it the pointer while it is
// visible and under the pointer. Sizes and places are in device pixels.
class HintLabel {
public:
    HintLabel() = default;
    ~HintLabel();
    HintLabel(const HintLabel&) = delete;
    HintLabel& operator=(const HintLabel&) = delete;

    // The message font of the desktop at `dpi`, and the border and padding at that scale.
    void use_dpi(unsigned dpi);
    // Sets the caption and sizes the label to it, as wide as `room` at most: a longer caption
    // is cut short with an ellipsis (the slot keeps its whole name). Returns the new width.
    int set_caption(const std::string& caption, int room);
    void move_to(int left, int top);
    void set_look(LabelLook look);
    void show();
    void hide();

    bool visible() const;
    RECT rect() const;
    void paint(HDC dc, const SystemColours& colours) const;

private:
    std::wstring caption_;
    HFONT font_ = nullptr;
    int border_ = 1;
    int padding_ = 2;
    RECT rect_{0, 0, 0, 0};
    LabelLook look_ = LabelLook::normal;
    bool visible_ = false;
};

}  // namespace tavilune
