#pragma once

#include "core/bar/bar_painting.h"
#include "core/model/layout.h"

#include <string>
#include <vector>

namespace tavilune {

// What a change to the slots or the layout asks of the bar window: its drawing, and the
// hint label's word on what the change did.
class EditedBar : public BarPainting {
public:
    // The slot that the first button of the visible row shows.
    virtual int row_offset() const = 0;
    // Where the bar is now, in twips, as the window system has it.
    virtual BarPosition bar_position() const = 0;
    // The hint label tells what a change just did, over button `column` of the visible row,
    // for a few seconds.
    virtual void show_notice(int column, const std::string& caption) = 0;
    // After an undo or a redo: the row of the changed slots, when the visible one shows none.
    virtual void show_changed_slots(const std::vector<int>& changed) = 0;
};

}  // namespace tavilune
