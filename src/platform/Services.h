#pragma once
// The services one running game owns; behaviours reach them through their object's world.
namespace platform {

class Time;
class Log;
class Random;
class Input;
class Prefs;
class Scenes;
class Assets;
class Physics;
class Navigation;
class Animation;
class Audio;
class Render;
class Ui;
class Tween;
class Device;
class Downloads;
class Ads;

// Not owned here: the world's context owns the implementations and seats them (Context::provide).
struct Services {
    Time* time = nullptr;
    Log* log = nullptr;
    Random* random = nullptr;
    Input* input = nullptr;
    Prefs* prefs = nullptr;
    Scenes* scenes = nullptr;
    Assets* assets = nullptr;
    Physics* physics = nullptr;
    Navigation* navigation = nullptr;
    Animation* animation = nullptr;
    Audio* audio = nullptr;
    Render* render = nullptr;
    Ui* ui = nullptr;
    Tween* tween = nullptr;
    Device* device = nullptr;
    Downloads* downloads = nullptr;
    Ads* ads = nullptr;
};

}  // namespace platform
