/*
 * Finds the scene's manager on demand and keeps two maps, from instance ids to enemy machines and
 * to player records. Registration fills the maps, and the lookups answer null for a key that is
 * not in them.
 */
#include "ai/GameSceneManager.h"

#include "ai/Noct_AIStateMachine.h"
#include "platform/Reflection.h"
#include "platform/World.h"

platform::Ref<GameSceneManager> GameSceneManager::_instance;

GameSceneManager* GameSceneManager::instance() {
    if (!_instance)
        if (platform::World* world = platform::World::current())
            _instance = world->findObjectOfType<GameSceneManager>();
    return _instance.get();
}

void GameSceneManager::RegisterAIStateMachine(platform::InstanceId key, Noct_AIStateMachine* stateMachine) {
    // A missing machine would only block the key for a real one.
    if (stateMachine) _stateMachines.try_emplace(key, stateMachine);
}

Noct_AIStateMachine* GameSceneManager::GetAIStateMachine(platform::InstanceId key) const {
    auto it = _stateMachines.find(key);
    return it == _stateMachines.end() ? nullptr : it->second.get();
}

// try_emplace keeps the record already stored, so a second registration under the same key changes
// nothing.
void GameSceneManager::RegisterPlayerInfo(platform::InstanceId key, const PlayerInfo& playerInfo) {
    _playerInfos.try_emplace(key, playerInfo);
}

const PlayerInfo* GameSceneManager::GetPlayerInfo(platform::InstanceId key) const {
    auto it = _playerInfos.find(key);
    // Points into the map itself; later registrations do not move the record.
    return it == _playerInfos.end() ? nullptr : &it->second;
}

SKRAAL_CLASS(GameSceneManager) {
    c.base<platform::Behaviour>();
    c.field("_bloodParticles", &GameSceneManager::_bloodParticles);
    c.field("_loadingScreen", &GameSceneManager::_loadingScreen);
}
