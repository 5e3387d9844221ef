#pragma once
// Values keyed by object address in one open-addressed array that is kept when cleared: for what is
// looked up for many objects every step, where a node per entry would cost more than the entry's work.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace platform {

template <class Key, class Value>
class AddressTable {
  public:
    // The value kept for the key, and whether it was only now added (a value-initialised one).
    std::pair<Value&, bool> find(const Key& key) {
        if (2 * (count_ + 1) > entries_.size()) grow();
        const std::size_t mask = entries_.size() - 1;
        for (std::size_t i = home(&key, mask);; i = (i + 1) & mask) {
            Entry& e = entries_[i];
            if (e.key == &key) return {e.value, false};
            if (!e.key) {
                e = {&key, Value{}};
                ++count_;
                return {e.value, true};
            }
        }
    }
    void clear() {
        if (count_ == 0) return;
        for (Entry& e : entries_) e.key = nullptr;
        count_ = 0;
    }

  private:
    struct Entry {
        const Key* key = nullptr;
        Value value{};
    };
    // Fibonacci hashing: allocation addresses differ mostly in their middle bits.
    static std::size_t home(const Key* key, std::size_t mask) {
        return static_cast<std::size_t>(
                   (reinterpret_cast<std::uintptr_t>(key) >> 4) * UINT64_C(0x9E3779B97F4A7C15) >> 20) &
               mask;
    }
    void grow() {
        std::vector<Entry> old(std::max<std::size_t>(64, 2 * entries_.size()));
        old.swap(entries_);
        const std::size_t mask = entries_.size() - 1;
        for (const Entry& e : old) {
            if (!e.key) continue;
            std::size_t i = home(e.key, mask);
            while (entries_[i].key) i = (i + 1) & mask;
            entries_[i] = e;
        }
    }

    std::vector<Entry> entries_;  // a power of two long
    std::size_t count_ = 0;
};

}  // namespace platform
