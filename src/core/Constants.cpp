/*
 * Implements the player's money, sound flag, level flags, stars and experience as thin reads and
 * writes of the preferences store, so callers share one state through its keys. Per-level keys are
 * built from a prefix and the level number, and the player level is worked out from the stored
 * experience at each call, not stored itself.
 */
#include "core/Constants.h"

#include <algorithm>
#include <string>

#include "core/PreferenceStore.h"
#include "platform/Reflection.h"

namespace {
constexpr std::string_view kCash = "Cash";
constexpr std::string_view kCoins = "Coins";
constexpr std::string_view kSound = "Sound";
constexpr std::string_view kPlayerXp = "playerXP";
// Read as the balance, absent experience counts as the 10 of a new player; the adder counts it as 0.
constexpr int kStartingXp = 10;

std::string levelKey(std::string_view prefix, int level) {
    return std::string(prefix) + std::to_string(level);
}
}  // namespace

int Constants::Cash() {
    return preferenceStore().getInt(kCash, defaultCcash);
}
void Constants::Cash(int value) {
    // Spending more than is held ends at zero: with 100 stored, Cash(Cash() - 150) stores 0.
    preferenceStore().setInt(kCash, std::max(value, 0));
}
int Constants::Coins() {
    return preferenceStore().getInt(kCoins, defaultCoins);
}
void Constants::Coins(int value) {
    preferenceStore().setInt(kCoins, std::max(value, 0));
}
bool Constants::IsSound() {
    // An absent key falls back to isSound, which is 1, so sound starts on.
    return preferenceStore().getInt(kSound, isSound) != 0;
}
void Constants::IsSound(bool on) {
    preferenceStore().setInt(kSound, on ? 1 : 0);
}

bool Constants::isLevelLocked(int levelNum) {
    // Level 0 is open without a stored flag; level 3 is open once "Level3" holds a nonzero value.
    if (levelNum == 0) return false;
    return preferenceStore().getInt(levelKey(levelPref, levelNum), 0) == 0;
}

bool Constants::UnlockNextLevel(int levelNum) {
    // The flag belongs to the following level: finishing level 0 sets "Level1".
    const std::string key = levelKey(levelPref, levelNum + 1);
    if (preferenceStore().getInt(key, 0) != 0) return false;
    preferenceStore().setInt(key, 1);
    return true;
}

int Constants::GetLevelStars(int levelNumber) const {
    return preferenceStore().getInt(levelKey(levelStarPrefs, levelNumber), 0);
}

int Constants::setLevelStars(int levelNumber, int stars) const {
    const int kept = std::min(stars, totalStars);
    preferenceStore().setInt(levelKey(levelStarPrefs, levelNumber), kept);
    return kept;
}

int Constants::playerXP() {
    return preferenceStore().getInt(kPlayerXp, kStartingXp);
}
void Constants::playerXP(int amount) {
    preferenceStore().setInt(kPlayerXp, amount + preferenceStore().getInt(kPlayerXp, 0));
}

int Constants::playerLevel() {
    const int experience = playerXP();
    // The first threshold above the experience ends the search, so the table must stay ascending.
    // With 150, the entry 310 at index 3 is the first above it, giving level 2; exactly 110 also
    // gives level 2.
    for (std::size_t i = 0; i < playerLevelExperience.size(); ++i)
        if (playerLevelExperience[i] > experience) return static_cast<int>(i) - 1;
    // No threshold is above the experience, so the last index, 11, is the level.
    return static_cast<int>(playerLevelExperience.size()) - 1;
}

bool Constants::isXpReached(int xplevel) {
    return playerLevel() >= xplevel;
}

SKRAAL_CLASS(Constants) {
    c.base<platform::Behaviour>();
}
