/*
 * Listeners live in a map behind a shared pointer, and a handle holds only a weak pointer to it
 * and an id. Ids only grow, so map order is the order of adding, which dispatch relies on.
 */
#include "engine/render/EventListeners.h"

#include <utility>

namespace skraal::engine {

EventListeners::Handle::Handle(Handle&& other) noexcept
    : table_(std::move(other.table_)), id_(std::exchange(other.id_, 0)) {}

EventListeners::Handle& EventListeners::Handle::operator=(Handle&& other) noexcept {
    if (this != &other) {
        reset();
        table_ = std::move(other.table_);
        id_ = std::exchange(other.id_, 0);
    }
    return *this;
}

void EventListeners::Handle::reset() {
    // An empty or moved-from handle locks nothing here. Ids start at 1, so 0 never names a
    // listener.
    if (auto table = table_.lock()) table->listeners.erase(id_);
    table_.reset();
    id_ = 0;
}

EventListeners::Handle EventListeners::add(std::function<void(const SDL_Event&)> listener) {
    std::uint64_t id = table_->nextId++;
    table_->listeners.emplace(id, std::move(listener));
    return Handle(table_, id);
}

void EventListeners::dispatch(const SDL_Event& event) const {
    // Found again by id after each call, since a listener may change the table.
    auto& listeners = table_->listeners;
    for (auto it = listeners.begin(); it != listeners.end();) {
        std::uint64_t id = it->first;
        it->second(event);
        // If listener 2 removes 3 while it runs, the search above 2 lands on 4.
        it = listeners.upper_bound(id);
    }
}

}  // namespace skraal::engine
