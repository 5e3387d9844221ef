// The window's listeners: a handle keeps its listener for exactly as long as it lives.
#include <gtest/gtest.h>

#include <SDL.h>

#include <optional>
#include <string>

#include "engine/render/EventListeners.h"

namespace {

using skraal::engine::EventListeners;

SDL_Event quitEvent() {
    SDL_Event e{};
    e.type = SDL_QUIT;
    return e;
}

TEST(EventListeners, HandleDecidesHowLongAListenerHears) {
    EventListeners listeners;
    std::string heard;
    auto a = listeners.add([&](const SDL_Event&) { heard += 'a'; });
    // Held in an optional so that reset() can end this handle's life in the middle of the test.
    std::optional<EventListeners::Handle> b = listeners.add([&](const SDL_Event&) { heard += 'b'; });
    listeners.dispatch(quitEvent());
    EXPECT_EQ(heard, "ab") << "in the order added";

    b.reset();
    listeners.dispatch(quitEvent());
    EXPECT_EQ(heard, "aba") << "a dropped handle takes its listener away";

    EventListeners::Handle moved = std::move(a);
    listeners.dispatch(quitEvent());
    EXPECT_EQ(heard, "abaa") << "a moved handle keeps the listener";

    // The new listener is added before the assignment lets go of the old one, yet only 'c' joins
    // "abaa" because 'a' is gone by the next dispatch.
    moved = listeners.add([&](const SDL_Event&) { heard += 'c'; });
    listeners.dispatch(quitEvent());
    EXPECT_EQ(heard, "abaac") << "assigning a handle drops the listener it held";
}

TEST(EventListeners, ListenerMayAddAndRemoveOthersWhileHearing) {
    EventListeners listeners;
    std::string heard;
    // Declared ahead of the first listener, which captures both by reference and uses them only
    // once dispatch runs.
    std::optional<EventListeners::Handle> second, added;
    auto first = listeners.add([&](const SDL_Event&) {
        heard += '1';
        // Drops the second listener before its turn in the same dispatch, so '2' is never written.
        second.reset();
        // The check keeps a later event from adding the listener again.
        if (!added) added = listeners.add([&](const SDL_Event&) { heard += '3'; });
    });
    second = listeners.add([&](const SDL_Event&) { heard += '2'; });
    listeners.dispatch(quitEvent());
    EXPECT_EQ(heard, "13") << "the removed one is skipped, the added one hears the same event";
}

}  // namespace
