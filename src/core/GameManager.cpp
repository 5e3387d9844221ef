/*
 * Reads and writes the level records through UserData and the sound flag straight in the
 * preferences store. The single instance holds no values of its own.
 */
#include "core/GameManager.h"

#include "core/PreferenceStore.h"
#include "core/UserData.h"

std::unique_ptr<GameManager> GameManager::GM;

GameManager& GameManager::instance() {
    if (!GM) GM = std::make_unique<GameManager>();
    return *GM;
}

void GameManager::selectedLevel(int pLevel) {
    UserData::_Instance().setData(GameEnums::currenLevel, pLevel);
}
int GameManager::getSelectedLevel() {
    return UserData::_Instance().getData(GameEnums::currenLevel);
}

void GameManager::setCompleteLevel(int levelNumer) {
    // With 3 recorded, 2 changes nothing and 5 becomes the new record.
    if (levelNumer >= getLevelComplete()) UserData::_Instance().setData(GameEnums::levelComplete, levelNumer);
}

int GameManager::getLevelComplete() {
    return UserData::_Instance().getData(GameEnums::levelComplete);
}
int GameManager::unlockedLevels() {
    return UserData::_Instance().getData(GameEnums::levelComplete);
}
void GameManager::SoundDisable() {
    // The flag is inverted: 1 means disabled, so a store without the key reads as sound on.
    preferenceStore().setInt(Sound, 1);
}
void GameManager::SoundEnable() {
    preferenceStore().setInt(Sound, 0);
}
bool GameManager::soundState() {
    return preferenceStore().getInt(Sound, 0) == 0;
}
