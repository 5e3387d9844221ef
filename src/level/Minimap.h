#pragma once
// The map in the corner of the screen: the player at its centre facing up, markers for the safe
// building, the boat and the task objects of the stage being played, and a pointer on the rim in the
// direction of the stage's goal (the place on the boat where its part goes). Places further than `range`
// stay on the rim in their direction, so the way home and to the boat is always shown. It moves UI
// elements only.
#include <vector>

#include "platform/Behaviour.h"
#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/ui/RectTransform.h"

namespace Skraal {

class Minimap : public platform::Behaviour {
  public:
    platform::Ref<platform::GameObject> player;
    // Metres from the map's centre to its rim.
    float range = 60.0f;
    platform::Ref<platform::GameObject> home;
    platform::Ref<platform::RectTransform> homeMarker;
    platform::Ref<platform::GameObject> boat;
    platform::Ref<platform::RectTransform> boatMarker;
    // One entry per stage, in stage order: the root holding the stage's task objects, and its goal.
    std::vector<platform::Ref<platform::GameObject>> stageItems;
    std::vector<platform::Ref<platform::GameObject>> stageGoals;
    // Shown one per active task object of the stage, in the root's order; the rest are hidden.
    std::vector<platform::Ref<platform::RectTransform>> itemMarkers;
    platform::Ref<platform::RectTransform> goalPointer;

    // Where a world point lies on the map, in canvas units from its centre with the player's heading
    // up; a point beyond the rim is brought back onto it.
    platform::Vector2 mapPoint(platform::Vector3 point) const;

    void lateUpdate() override;

  private:
    // The player's place and heading on the ground and the map's size, worked out once for all markers.
    struct View {
        bool valid = false;
        platform::Vector3 eye{};
        platform::Vector3 ahead{};
        platform::Vector3 side{};
        // Half the map's width in canvas units.
        float radius = 0;
    };
    View view() const;
    static platform::Vector2 mapPoint(const View& view, float range, platform::Vector3 point);
    void place(const View& view, platform::RectTransform* marker, const platform::GameObject* target) const;
    void placeItems(const View& view, const platform::GameObject* root);
    void placePointer(const View& view, const platform::GameObject* goal);
};

}  // namespace Skraal
