/*
 * Checks reaction_to. It maps a life event, plus whether the saved files already match the state,
 * to two decisions: save or not, and end or not. In the table, a discard never saves, while a save
 * from the exit hint saves even with nothing new. Close, signal and logout save only when the
 * saved state is not current. Only a checkpoint does not end.
 */
#include "core/session/life_events.h"

#include <gtest/gtest.h>

namespace tavilune {
namespace {

TEST(LifeEvents, EachEventSavesAndEndsAsTheUserExpects) {
    const struct {
        const char* what;
        LifeEvent event;
        // True stands for a state already saved, for example by a checkpoint just before.
        bool saved_is_current;
        bool save;
        bool end;
    } cases[] = {
        {"exit hint, left click", LifeEvent::exit_hint_save, false, true, true},
        {"exit hint, left click, nothing new", LifeEvent::exit_hint_save, true, true, true},
        {"exit hint, right click confirmed", LifeEvent::exit_hint_discard, false, false, true},
        {"window manager's close", LifeEvent::window_closed, false, true, true},
        {"window manager's close after a checkpoint", LifeEvent::window_closed, true, false, true},
        {"SIGTERM or SIGHUP", LifeEvent::termination_signal, false, true, true},
        {"SIGTERM after a checkpoint", LifeEvent::termination_signal, true, false, true},
        {"logout", LifeEvent::session_end, false, true, true},
        {"logout right after the session's save request", LifeEvent::session_end, true, false, true},
        {"session checkpoint", LifeEvent::session_checkpoint, false, true, false},
        {"session checkpoint, nothing new", LifeEvent::session_checkpoint, true, false, false},
    };
    for (const auto& c : cases) {
        const LifeReaction reaction = reaction_to(c.event, c.saved_is_current);
        EXPECT_EQ(reaction.save, c.save) << c.what;
        EXPECT_EQ(reaction.end, c.end) << c.what;
    }
}

}  // namespace
}  // namespace tavilune
