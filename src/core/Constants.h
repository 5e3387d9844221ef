#pragma once
// Money, the sound flag, per-level unlock flags and stars, and the player's experience, read from and
// written to the preferences store on every call (nothing is cached).
#include <array>
#include <string_view>

#include "platform/Behaviour.h"

class Constants : public platform::Behaviour {
  public:
    enum class Scene { Splash = 0, MainMenu = 1, Gameplay = 2 };

    static constexpr int defaultCcash = 100;
    static constexpr int defaultCoins = 100;
    static constexpr int isSound = 1;
    static inline int selectedLevel = 0;
    static constexpr std::string_view levelPref = "Level";
    static constexpr int totalStars = 3;
    static constexpr std::string_view levelStarPrefs = "star";
    // Experience needed for player levels 0 to 11.
    static inline std::array<int, 12> playerLevelExperience = {0,    10,   110,   310,   500,   1000,
                                                               2000, 5000, 10000, 15000, 20000, 5000000};

    static int Cash();
    // Never stores below 0.
    static void Cash(int value);
    static int Coins();
    static void Coins(int value);
    static bool IsSound();
    static void IsSound(bool on);

    static bool isLevelLocked(int levelNum);
    // True when it unlocked the level after levelNum; false when that level was unlocked already.
    static bool UnlockNextLevel(int levelNum);
    int GetLevelStars(int levelNumber) const;
    // Stores at most totalStars and returns what it stored.
    int setLevelStars(int levelNumber, int stars) const;

    static int playerXP();
    // Adds the amount to the stored experience.
    static void playerXP(int amount);
    static int playerLevel();
    static bool isXpReached(int xplevel);
};
