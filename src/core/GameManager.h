#pragma once
// The selected level and the completed-level record, kept in the preferences store through UserData.
#include <memory>
#include <string_view>

class GameManager {
  public:
    enum class envoirnomentState { day = 0, night = 1 };

    static constexpr std::string_view Sound = "sound";
    static constexpr std::string_view selectedlevel = "level";
    static constexpr std::string_view totalLevel = "totalLevel";

    // Created on first use, kept for the run.
    static GameManager& instance();

    void selectedLevel(int pLevel);
    int getSelectedLevel();
    // Keeps the highest record: a lower number leaves it unchanged.
    void setCompleteLevel(int levelNumer);
    int getLevelComplete();
    int unlockedLevels();
    void SoundDisable();
    void SoundEnable();
    // True while sound is not disabled.
    bool soundState();

  private:
    static std::unique_ptr<GameManager> GM;
};
