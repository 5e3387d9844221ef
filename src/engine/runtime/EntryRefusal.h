#pragma once
// The one rule for an argument an engine entry cannot use (a layer outside 0..31, a negative radius, a
// missing backend): a warning naming the entry, the caller when it is known, and the value; the entry
// then returns a neutral result (false, nothing hit, no change). A list of refusals says each entry and
// value once, so a call made every frame does not fill the log.
#include <set>
#include <string>
#include <string_view>

namespace platform {

class Log;

// Says it at once.
void refuse(Log& log, std::string_view entry, std::string_view caller, std::string_view value);

class EntryRefusals {
  public:
    explicit EntryRefusals(Log& log) : log_(log) {}
    // True, so an entry can `if (bad && refusals.refuse(...)) return neutral;`.
    bool refuse(std::string_view entry, std::string_view caller, std::string_view value);

  private:
    Log& log_;
    std::set<std::string, std::less<>> said_;
};

}  // namespace platform
