/*
 * Pairs a raw pointer with a share of the target's Lifeline; reads go through get(), which checks
 * that flag first, so a Ref can outlive its target without owning it.
 */
#pragma once
// A reference to a scene object, component or asset that reads as empty once its target is destroyed.
#include <cstddef>
#include <memory>

#include "platform/Object.h"

namespace platform {

template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : target_(target), life_(target ? lifelineOf(target) : nullptr) {}
    Ref(T& target) : Ref(&target) {}
    // Converts through get(), so a dead source gives an empty Ref.
    template <class U>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}

    T* get() const { return life_ && life_->alive ? target_ : nullptr; }
    // Null once the target is destroyed, so test the Ref before using -> or *.
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    operator T*() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }

  private:
    template <class U>
    static std::shared_ptr<Lifeline> lifelineOf(U* t) {
        return static_cast<const Object*>(t)->lifeline();
    }
    T* target_ = nullptr;
    std::shared_ptr<Lifeline> life_;
};

template <class T, class U>
bool operator==(const Ref<T>& a, const U* b) {
    return a.get() == b;
}
template <class T, class U>
bool operator==(const Ref<T>& a, const Ref<U>& b) {
    // Refs to two different destroyed targets compare equal, both reading as null.
    return a.get() == b.get();
}

}  // namespace platform
