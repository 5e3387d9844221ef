#pragma once
// One line of the sound captions table: the clips it names ("sfx/monster_step" also names its variations
// "sfx/monster_step_02") and what the player reads while one of them is heard.
#include <string>

struct SoundCaption {
    std::string clip;
    std::string text;

    bool names(const std::string& clipId) const;
};
