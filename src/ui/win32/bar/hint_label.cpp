/*
 * Measures and paints a one-line caption in a bordered box with GDI, with no window of its own.
 * use_dpi should come before set_caption, so the caption is measured with the same font, border
 * and padding that paint later draws with. set_caption fixes the box's width and height from its
 * current top-left corner, move_to shifts the box without resizing it, and paint draws nothing
 * unless show has been called since the last hide. The label owns the font it creates and deletes
 * it when replacing it and in its destructor.
 */
#include "ui/win32/bar/hint_label.h"

#include "core/bar/hint_label_look.h"
#include "core/model/device_scale.h"
#include "os/win32/wide_text.h"

#include <algorithm>

namespace tavilune {

namespace {

// No '&' becomes an underline, so the text measured with DT_CALCRECT is the same text that paint
// draws.
constexpr UINT text_format = DT_SINGLELINE | DT_NOPREFIX | DT_LEFT | DT_TOP;

// Resolves a colour value against the desktop's system colours into the COLORREF that GDI brushes
// and text colours take.
COLORREF colour_ref(ColourValue colour, const SystemColours& colours) {
    const Rgb rgb = colour_on_desktop(colour, colours);
    return RGB(rgb.red, rgb.green, rgb.blue);
}

}  // namespace

HintLabel::~HintLabel() {
    if (font_) ::DeleteObject(font_);
}

void HintLabel::use_dpi(unsigned dpi) {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    // When the per-DPI query fails, the metrics come from the plain query instead, so a font is
    // still made.
    if (!::SystemParametersInfoForDpi(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0, dpi))
        ::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    // The old font goes before its replacement is made, so calling use_dpi again at a new DPI
    // keeps only one font; if creation fails, font_ is null and measuring and painting use the
    // stock GUI font.
    if (font_) ::DeleteObject(font_);
    font_ = ::CreateFontIndirectW(&metrics.lfMessageFont);
    // Border and padding start from 1 and 2 pixels and grow with the DPI, as the font does.
    const double scale = scale_of_dpi(dpi);
    border_ = device_edge(1, scale);
    padding_ = device_edge(2, scale);
}

int HintLabel::set_caption(const std::string& caption, int room) {
    // The stored caption is the form caption_to_measure gives, and that one string is both
    // measured here and painted later.
    caption_ = wide_text(caption_to_measure(caption));
    RECT text{0, 0, 0, 0};
    // Measures on the screen DC with the font paint will select, and puts the DC's previous object
    // back before releasing it.
    const HDC screen = ::GetDC(nullptr);
    const HGDIOBJ previous = ::SelectObject(screen, font_ ? font_ : ::GetStockObject(DEFAULT_GUI_FONT));
    ::DrawTextW(screen, caption_.c_str(), static_cast<int>(caption_.size()), &text, text_format | DT_CALCRECT);
    ::SelectObject(screen, previous);
    ::ReleaseDC(nullptr, screen);
    // Border and padding on both sides: with border 1, padding 2 and text 50 wide, the width is
    // 56; with room 40 it is cut to 40; with room below 2 it is still 2, so both borders fit.
    const int frame = 2 * (border_ + padding_);
    const int width = std::max(std::min<int>(text.right + frame, room), 2 * border_);
    rect_.right = rect_.left + width;
    // The height adds only the two borders, not the padding, so the text sits right against the
    // top border.
    rect_.bottom = rect_.top + text.bottom + 2 * border_;
    return width;
}

// Shifts by an offset, so the width and height set_caption gave stay as they are.
void HintLabel::move_to(int left, int top) {
    ::OffsetRect(&rect_, left - rect_.left, top - rect_.top);
}

void HintLabel::set_look(LabelLook look) { look_ = look; }

void HintLabel::show() { visible_ = true; }

void HintLabel::hide() { visible_ = false; }

bool HintLabel::visible() const { return visible_; }

RECT HintLabel::rect() const { return rect_; }

void HintLabel::paint(HDC dc, const SystemColours& colours) const {
    if (!visible_) return;
    const LabelColours look = label_colours(look_);
    // The brushes are made on each paint and deleted as soon as the two fills are done.
    const HBRUSH border = ::CreateSolidBrush(colour_ref(look.frame, colours));
    const HBRUSH background = ::CreateSolidBrush(colour_ref(look.background, colours));
    ::FillRect(dc, &rect_, border);
    RECT inside = rect_;
    ::InflateRect(&inside, -border_, -border_);
    ::FillRect(dc, &inside, background);
    ::DeleteObject(border);
    ::DeleteObject(background);

    // Padding is taken off left and right only, matching the frame set_caption added to the width;
    // when room cut the width short, DT_END_ELLIPSIS ends the text with an ellipsis.
    RECT text = inside;
    text.left += padding_;
    text.right -= padding_;
    // The caller's font is put back on the DC after drawing.
    const HGDIOBJ previous = ::SelectObject(dc, font_ ? font_ : ::GetStockObject(DEFAULT_GUI_FONT));
    ::SetBkMode(dc, TRANSPARENT);
    ::SetTextColor(dc, colour_ref(look.text, colours));
    ::DrawTextW(dc, caption_.c_str(), static_cast<int>(caption_.size()), &text, text_format | DT_END_ELLIPSIS);
    ::SelectObject(dc, previous);
}

}  // namespace tavilune
