#pragma once
// Holds a callback handed over at run time; kept for scene hooks that pass one along.
#include <functional>

namespace Skraal {

struct FunctionOverride {
    using DoSomeMagic = std::function<void()>;

    DoSomeMagic Action;

    void Do(DoSomeMagic action) { Action = std::move(action); }
};

}  // namespace Skraal
