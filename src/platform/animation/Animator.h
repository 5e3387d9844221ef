#pragma once
// The animator of a character: the state machines of its controller, driven by named parameters, moving
// the transforms of its skeleton, with root motion, look-at in the inverse-kinematics pass and humanoid
// bones. It advances in the animation slot of the frame while enabled (see Animation.h):
//   1. every layer evaluates its transitions and plays its states, posing the skeleton;
//   2. root motion: onAnimatorMove() of the object's behaviours, then, with applyRootMotion, the object
//   moves;
//   3. for each layer with an IK pass: onAnimatorIk(layer) of the object's behaviours, then the look-at.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Enum.h"
#include "platform/Fnv1a.h"
#include "platform/Math.h"
#include "platform/ServiceHandle.h"
#include "platform/animation/AnimatorController.h"

namespace platform {

class Animation;
class AnimatorDriver;
class Transform;

// An animator as its animation service knows it (see ServiceHandle.h).
using AnimatorHandle = ServiceHandle<struct AnimatorKind>;

struct AnimatorStateInfo {
    int shortNameHash = 0;
    // Hash of "Layer.State".
    int fullPathHash = 0;
    // Loops played so far plus the fraction of the current one.
    float normalizedTime = 0;
    // Seconds of one loop at the state's speed.
    float length = 0;
    float speed = 1;
    bool loop = false;
    bool isName(std::string_view stateName) const;
};

enum class HumanBodyBones {
    Hips,
    Spine,
    Chest,
    Neck,
    Head,
    LeftUpperLeg,
    LeftLowerLeg,
    LeftFoot,
    RightUpperLeg,
    RightLowerLeg,
    RightFoot,
    LeftUpperArm,
    LeftLowerArm,
    LeftHand,
    RightUpperArm,
    RightLowerArm,
    RightHand,
};
template <>
struct EnumNames<HumanBodyBones> {
    static constexpr std::string_view names[] = {
        "Hips",         "Spine",    "Chest",         "Neck",          "Head",      "LeftUpperLeg",
        "LeftLowerLeg", "LeftFoot", "RightUpperLeg", "RightLowerLeg", "RightFoot", "LeftUpperArm",
        "LeftLowerArm", "LeftHand", "RightUpperArm", "RightLowerArm", "RightHand"};
};

// A bone of the skeleton by path below the animator's object ("Hips/Spine/Chest/Neck/Head").
struct HumanBoneMapping {
    HumanBodyBones bone = HumanBodyBones::Hips;
    std::string path;
};

class Animator final : public Behaviour {
  public:
    Animator();
    ~Animator() override;

    // Scene fields.
    AnimatorController* controller = nullptr;
    bool applyRootMotion = false;
    float speed = 1;
    // Bones not listed here are found as the first descendant named like the bone ("Head", "LeftFoot").
    std::vector<HumanBoneMapping> bones;

    // The stable 32-bit hash parameters and states are addressed by (FNV-1a of the name).
    static constexpr int stringToHash(std::string_view name) {
        return static_cast<int>(fnv1a<std::uint32_t>(name));
    }

    // Parameters. Unknown names and names of another kind are ignored with one warning per name.
    void setFloat(std::string_view name, float value) { setFloat(stringToHash(name), value); }
    void setFloat(int hash, float value);
    float getFloat(std::string_view name) const { return getFloat(stringToHash(name)); }
    float getFloat(int hash) const;
    void setInteger(std::string_view name, int value) { setInteger(stringToHash(name), value); }
    void setInteger(int hash, int value);
    int getInteger(std::string_view name) const { return getInteger(stringToHash(name)); }
    int getInteger(int hash) const;
    void setBool(std::string_view name, bool value) { setBool(stringToHash(name), value); }
    void setBool(int hash, bool value);
    bool getBool(std::string_view name) const { return getBool(stringToHash(name)); }
    bool getBool(int hash) const;
    // A trigger stays set until a transition uses it or it is reset.
    void setTrigger(std::string_view name) { setTrigger(stringToHash(name)); }
    void setTrigger(int hash);
    void resetTrigger(std::string_view name) { resetTrigger(stringToHash(name)); }
    void resetTrigger(int hash);

    // Layers; -1 for an unknown name.
    int layerCount() const;
    int getLayerIndex(std::string_view layerName) const;
    float getLayerWeight(int layerIndex) const;
    void setLayerWeight(int layerIndex, float weight);

    // The state that plays on a layer (the one being left while a transition runs), and the next one.
    AnimatorStateInfo getCurrentStateInfo(int layerIndex) const;
    AnimatorStateInfo getNextStateInfo(int layerIndex) const;
    bool isInTransition(int layerIndex) const;

    // Root motion of the last evaluation: the world-space move and the turn, and where they take the object.
    Vector3 deltaPosition() const;
    Quaternion deltaRotation() const;
    Vector3 rootPosition() const;
    Quaternion rootRotation() const;

    // In onAnimatorIk: turn the head towards a point by a weight (0 to 1) for this frame.
    void setLookAtPosition(Vector3 worldPosition);
    void setLookAtWeight(float weight);

    // Null when the skeleton has no such bone.
    Transform* getBoneTransform(HumanBodyBones bone) const;

    // This animator's copies of the state behaviours of its controller, in controller order.
    const std::vector<StateMachineBehaviour*>& behaviours() const;
    template <class T>
    std::vector<T*> getBehaviours() const {
        std::vector<T*> out;
        for (StateMachineBehaviour* b : behaviours())
            if (auto* t = dynamic_cast<T*>(b)) out.push_back(t);
        return out;
    }

    // One step of the animation slot; called by the animation service.
    void evaluate(float deltaSeconds);

    void onEnable() override;
    void onDisable() override;

  private:
    // Made by the world's animation service at first use; null in a world without one.
    AnimatorDriver* driver() const;
    mutable AnimatorHandle handle_;
    mutable Animation* service_ = nullptr;
};

}  // namespace platform
