#pragma once
// The game-wide event hub: level-state events (failed, complete, player saved) and task-object events
// travel from whoever notices them to every subscriber, synchronously and in subscription order. The
// lists are class-wide and outlive scenes, so every subscriber removes itself when it goes away.
#include <cstdint>
#include <string_view>

#include "core/Multicast.h"
#include "core/ObjectNames.h"
#include "platform/Behaviour.h"
#include "platform/Enum.h"

class EventRelay : public platform::Behaviour {
  public:
    enum class GameState : std::int32_t {
        LeveFailed = 0,
        LevelComplete = 1,
        LevelFailedWithChallan = 2,
        LevelFailWithCrash = 3,
        SavePlayer = 4,
    };

    using EventAction = Multicast<GameState, platform::Behaviour&>;
    using ObjectEventAction = Multicast<Skraal::ObjectNames, platform::Behaviour&>;

    static EventAction OnEventAction;
    static ObjectEventAction OnObjectEvenAction;

    template <class T>
    static void subscribe(T& receiver, EventAction::Handler<T> handler) {
        OnEventAction.add(receiver, handler);
    }
    template <class T>
    static void unsubscribe(T& receiver, EventAction::Handler<T> handler) {
        OnEventAction.remove(receiver, handler);
    }
    template <class T>
    static void subscribe(T& receiver, ObjectEventAction::Handler<T> handler) {
        OnObjectEvenAction.add(receiver, handler);
    }
    template <class T>
    static void unsubscribe(T& receiver, ObjectEventAction::Handler<T> handler) {
        OnObjectEvenAction.remove(receiver, handler);
    }

    static void eventRelay(GameState state, platform::Behaviour& sender);
    // Logs "ObjectNames ==> <member> caller ==> <sender's object>" before delivering.
    static void objectEvent(Skraal::ObjectNames objectNames, platform::Behaviour& sender);
};

template <>
struct platform::EnumNames<EventRelay::GameState> {
    static constexpr std::string_view names[] = {"LeveFailed", "LevelComplete", "LevelFailedWithChallan",
                                                 "LevelFailWithCrash", "SavePlayer"};
};
