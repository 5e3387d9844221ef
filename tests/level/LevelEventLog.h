#pragma once
// A listener for the game-wide level events: writes "<event> <sender's object>" for each one it hears.
#include <string>
#include <vector>

#include "core/EventRelay.h"
#include "platform/Behaviour.h"
#include "platform/Enum.h"
#include "platform/GameObject.h"

namespace skraal::test {

class LevelEventLog : public platform::Behaviour {
  public:
    std::vector<std::string> heard;
    void onEnable() override { EventRelay::subscribe(*this, &LevelEventLog::hear); }
    void onDisable() override { EventRelay::unsubscribe(*this, &LevelEventLog::hear); }
    void hear(EventRelay::GameState state, platform::Behaviour& sender) {
        heard.push_back(std::string(platform::enumName(state)) + " " + sender.gameObject().name());
    }
};

}  // namespace skraal::test
