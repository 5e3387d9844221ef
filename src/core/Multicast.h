#pragma once
// A list of (receiver, handler) subscriptions called in subscription order. Delivery walks the list as it
// was when the call began, so handlers may subscribe, unsubscribe or raise again while it runs.
#include <algorithm>
#include <memory>
#include <type_traits>
#include <vector>

#include "platform/Object.h"

template <class... Args>
class Multicast {
  public:
    template <class T>
    using Handler = void (T::*)(Args...);

    // Subscribing the same pair twice delivers to it twice.
    template <class T>
    void add(T& receiver, Handler<T> handler) {
        static_assert(std::is_base_of_v<platform::Object, T>, "receivers are game objects with a lifetime");
        std::erase_if(subscriptions_, [](const auto& s) { return !s->alive(); });
        subscriptions_.push_back(std::make_shared<Member<T>>(receiver, handler));
    }

    // Removes the most recent subscription equal to the pair; an absent pair changes nothing.
    template <class T>
    void remove(T& receiver, Handler<T> handler) {
        for (auto it = subscriptions_.rbegin(); it != subscriptions_.rend(); ++it) {
            auto* member = dynamic_cast<const Member<T>*>(it->get());
            if (member && member->is(receiver, handler)) {
                subscriptions_.erase(std::next(it).base());
                return;
            }
        }
    }

    void invoke(Args... args) const {
        const auto snapshot = subscriptions_;
        for (const auto& s : snapshot)
            if (s->alive()) s->call(args...);
    }

  private:
    struct Subscription {
        virtual ~Subscription() = default;
        virtual bool alive() const = 0;
        virtual void call(Args... args) const = 0;
    };

    // Keeps the receiver's lifeline so that a receiver destroyed without unsubscribing is never called.
    template <class T>
    struct Member final : Subscription {
        Member(T& r, Handler<T> h) : receiver(&r), handler(h), life(r.lifeline()) {}
        bool alive() const override { return life->alive; }
        void call(Args... args) const override { (receiver->*handler)(args...); }
        bool is(const T& r, Handler<T> h) const { return receiver == &r && handler == h; }
        T* receiver;
        Handler<T> handler;
        std::shared_ptr<platform::Lifeline> life;
    };

    std::vector<std::shared_ptr<const Subscription>> subscriptions_;
};
