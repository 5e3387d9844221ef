#pragma once
// The window's event listeners. Adding one gives a handle that removes it again when the handle goes,
// so a listener never outlives the object it calls into; a handle outliving the window does nothing.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>

union SDL_Event;

namespace skraal::engine {

class EventListeners {
    struct Table {
        std::map<std::uint64_t, std::function<void(const SDL_Event&)>> listeners;
        std::uint64_t nextId = 1;
    };

  public:
    // Keeps one listener registered for as long as it lives.
    class Handle {
      public:
        Handle() = default;
        ~Handle() { reset(); }
        Handle(Handle&& other) noexcept;
        Handle& operator=(Handle&& other) noexcept;
        Handle(const Handle&) = delete;
        Handle& operator=(const Handle&) = delete;
        // Removes the listener now.
        void reset();

      private:
        friend class EventListeners;
        Handle(std::weak_ptr<Table> table, std::uint64_t id) : table_(std::move(table)), id_(id) {}
        std::weak_ptr<Table> table_;
        std::uint64_t id_ = 0;
    };

    [[nodiscard]] Handle add(std::function<void(const SDL_Event&)> listener);
    // Calls every listener in the order added. A listener may add or remove others (not itself) while
    // it runs; one added during the call hears the event too.
    void dispatch(const SDL_Event& event) const;

  private:
    std::shared_ptr<Table> table_ = std::make_shared<Table>();
};

}  // namespace skraal::engine
