/*
 * Maps each life event to whether to save and whether to end.
 */
#include "core/session/life_events.h"

namespace tavilune {

LifeReaction reaction_to(LifeEvent event, bool saved_is_current) {
    switch (event) {
    case LifeEvent::exit_hint_save: return {true, true};
    case LifeEvent::exit_hint_discard: return {false, true};
    case LifeEvent::window_closed:
    case LifeEvent::termination_signal:
    case LifeEvent::session_end: return {!saved_is_current, true};
    case LifeEvent::session_checkpoint: return {!saved_is_current, false};
    }
    // Reached only by a value outside the enumeration: neither save nor end.
    return {};
}

}  // namespace tavilune
