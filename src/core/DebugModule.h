#pragma once
// A data asset that switches the optional debug lines of the menu screens on or off.
#include <string_view>

#include "platform/Asset.h"

class DebugModule : public platform::Asset {
  public:
    bool isShowLog = false;

    // Writes "Log Module Activate ===>" followed by the text, when isShowLog is set.
    void showLog(std::string_view log) const;
};
