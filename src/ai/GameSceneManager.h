#pragma once
// The scene's registry of enemies: which state machine a collider, sensor or ragdoll body belongs to, by
// the instance id of the collider or body; and the same for players. It also holds the blood emitter the
// enemies share. One per scene.
#include <unordered_map>

#include "ai/PlayerInfo.h"
#include "platform/Behaviour.h"
#include "platform/GameObject.h"
#include "platform/Object.h"
#include "platform/Ref.h"
#include "platform/render/ParticleSystem.h"

class Noct_AIStateMachine;

class GameSceneManager : public platform::Behaviour {
  public:
    // Scene fields. The loading trigger takes its loading screen from here.
    platform::Ref<platform::ParticleSystem> _bloodParticles;
    platform::Ref<platform::GameObject> _loadingScreen;

    static platform::Ref<GameSceneManager> _instance;
    std::unordered_map<platform::InstanceId, platform::Ref<Noct_AIStateMachine>> _stateMachines;
    std::unordered_map<platform::InstanceId, PlayerInfo> _playerInfos;

    // The manager of the running scene, looked up again once the stored one is gone (a new scene was
    // loaded); null when the scene has none.
    static GameSceneManager* instance();
    platform::ParticleSystem* bloodParticles() const { return _bloodParticles.get(); }

    // The first registration of a key wins.
    void RegisterAIStateMachine(platform::InstanceId key, Noct_AIStateMachine* stateMachine);
    // Null for an unknown key or a machine that no longer exists.
    Noct_AIStateMachine* GetAIStateMachine(platform::InstanceId key) const;
    void RegisterPlayerInfo(platform::InstanceId key, const PlayerInfo& playerInfo);
    const PlayerInfo* GetPlayerInfo(platform::InstanceId key) const;
};
