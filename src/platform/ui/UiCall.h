#pragma once
// A call a UI control makes when it is used: a method by name on a target object, with a fixed
// argument, the control's new value ("Dynamic"), or none.
//   "onClick": [{"target": "/Canvas/pnlMenu", "method": "btnQualitySetting", "argument": "Int",
//                "intArgument": 2}]
//   "onClick": [{"target": "/Canvas", "method": "OpenPnl", "argument": "Object",
//                "objectArgument": "/Canvas/pnlSetting"}]
#include <string>
#include <string_view>

#include "platform/Enum.h"
#include "platform/GameObject.h"
#include "platform/Message.h"
#include "platform/Ref.h"

namespace platform {

enum class UiCallArgument { None, Dynamic, Int, Float, String, Bool, Object };

template <>
struct EnumNames<UiCallArgument> {
    static constexpr std::string_view names[] = {"None",   "Dynamic", "Int",   "Float",
                                                 "String", "Bool",    "Object"};
};

struct UiCall {
    Ref<GameObject> target;
    std::string method;
    UiCallArgument argument = UiCallArgument::None;
    int intArgument = 0;
    float floatArgument = 0.0f;
    std::string stringArgument;
    bool boolArgument = false;
    Ref<GameObject> objectArgument;

    // Sends the method to the target (a missing target or receiver writes an error to the log).
    void invoke(const MessageArg& controlValue) const;
};

}  // namespace platform
