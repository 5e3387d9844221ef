/*
 * Passes debug text to the current world's info log while the asset's flag is set, and drops it
 * otherwise.
 */
#include "core/DebugModule.h"

#include <string>

#include "platform/Log.h"
#include "platform/Reflection.h"
#include "platform/World.h"

void DebugModule::showLog(std::string_view log) const {
    if (isShowLog) platform::World::current()->log().info("Log Module Activate ===>" + std::string(log));
}

SKRAAL_CLASS(DebugModule) {
    c.base<platform::Asset>();
    c.field("isShowLog", &DebugModule::isShowLog);
}
