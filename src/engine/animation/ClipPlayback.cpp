/*
 * Keeps one entry per clip and turns elapsed time into fades, sampled poses and clip events. play,
 * crossFade, stop and rewind only set up an entry's time, weight and fade target; advance then
 * moves the enabled entries, feeds them to the pose blender and stops those that ended. Entries
 * are held by pointer, so a ClipState handed out keeps its address when clips are added.
 */
#include "engine/animation/ClipPlayback.h"

#include <stdexcept>

#include "engine/animation/ClipSampling.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/World.h"

namespace skraal::engine {

using platform::ClipState;
using platform::WrapMode;

ClipPlayback::ClipPlayback(platform::ClipAnimation& owner) : owner_(owner), pose_(owner.transform()) {
    for (platform::AnimationClip* clip : owner.clips)
        if (clip) add(*clip);
    // The default clip may already be in the list; the name lookup keeps it from getting a second
    // state, and does not warn since a miss is expected.
    if (owner.clip && !find(owner.clip->clipName(), false)) add(*owner.clip);
}

void ClipPlayback::add(platform::AnimationClip& clip) {
    auto entry = std::make_unique<Entry>();
    entry->state.name = clip.clipName();
    entry->state.clip = &clip;
    entries_.push_back(std::move(entry));
}

// The first entry with the name wins, so a clip added later under the same name is not reached by
// it. A silent lookup does not use up the one warning.
ClipState* ClipPlayback::find(std::string_view name, bool warn) {
    for (auto& e : entries_)
        if (e->state.name == name) return &e->state;
    if (warn && warned_.emplace(name).second)
        owner_.world().log().warning("ClipAnimation on \"" + owner_.gameObject().name() +
                                     "\" has no clip \"" + std::string(name) + "\"");
    return nullptr;
}

std::vector<ClipState*> ClipPlayback::states() {
    std::vector<ClipState*> out;
    for (auto& e : entries_) out.push_back(&e->state);
    return out;
}

// Matches by address, not by name, and throws for a state this player does not own.
ClipPlayback::Entry& ClipPlayback::entryOf(ClipState& state) {
    for (auto& e : entries_)
        if (&e->state == &state) return *e;
    throw std::logic_error("a clip state of another clip player");
}

// The state's own mode comes first, then the component's, then the clip's; if all are Default the
// clip plays once.
WrapMode ClipPlayback::wrapOf(const ClipState& state) const {
    if (state.wrapMode != WrapMode::Default) return state.wrapMode;
    if (owner_.wrapMode != WrapMode::Default) return owner_.wrapMode;
    return state.clip && state.clip->wrapMode != WrapMode::Default ? state.clip->wrapMode : WrapMode::Once;
}

void ClipPlayback::play(ClipState& state) {
    for (auto& e : entries_)
        if (&e->state != &state) stop(e->state);
    Entry& entry = entryOf(state);
    // A state that is already playing keeps its time; only a stopped one starts over.
    if (!state.enabled) rewind(state);
    state.enabled = true;
    state.weight = 1.0f;
    entry.targetWeight = 1.0f;
    entry.fadeRate = 0.0f;
}

void ClipPlayback::crossFade(ClipState& state, float fadeLength) {
    if (fadeLength <= 0.0f) {
        play(state);
        return;
    }
    // A fade of 0.5 seconds gives a rate of 2 per second, so a 0.1 second step moves a weight by
    // 0.2. A clip that was at weight 0.4 is gone after 0.2 seconds.
    float rate = 1.0f / fadeLength;
    for (auto& e : entries_) {
        if (&e->state == &state || !e->state.enabled) continue;
        e->targetWeight = 0.0f;
        e->fadeRate = rate;
    }
    Entry& entry = entryOf(state);
    // A state that is still enabled, perhaps halfway through fading out, turns back from its
    // present time and weight without a jump.
    if (!state.enabled) {
        rewind(state);
        state.enabled = true;
        state.weight = 0.0f;
    }
    entry.targetWeight = 1.0f;
    entry.fadeRate = rate;
}

void ClipPlayback::stop(ClipState& state) {
    state.enabled = false;
    state.weight = 0.0f;
    entryOf(state).targetWeight = 0.0f;
    rewind(state);
}

void ClipPlayback::rewind(ClipState& state) {
    // Backward playback starts at the end: at speed -1 a clip of 2 seconds begins at time 2.
    state.time = state.speed < 0.0f ? state.length() : 0.0f;
    entryOf(state).fresh = true;
}

void ClipPlayback::advance(float deltaSeconds) {
    for (auto& e : entries_) {
        ClipState& s = e->state;
        if (!s.enabled || !s.clip) continue;
        if (s.weight != e->targetWeight)
            s.weight = platform::mathf::moveTowards(s.weight, e->targetWeight, e->fadeRate * deltaSeconds);
        float from = s.time;
        // The time is not wrapped for loops, since fireEvents needs the full range to see how many
        // loop boundaries were crossed.
        s.time += deltaSeconds * s.speed;
        WrapMode mode = wrapOf(s);
        bool loop = mode == WrapMode::Loop;
        float length = s.length();
        bool ended = mode == WrapMode::Once && (s.speed >= 0.0f ? s.time >= length : s.time <= 0.0f);
        pose_.addClip(*s.clip, clips::localTime(s.time, length, loop), s.weight);
        // fireEvents ignores a range that runs backward, so the smaller time goes first when the
        // speed is negative.
        clips::fireEvents(*s.clip, std::min(from, s.time), std::max(from, s.time), loop, e->fresh,
                          owner_.gameObject());
        // Must come before the stop below, whose rewind marks the entry fresh again for its next
        // start.
        e->fresh = false;
        // A clip that faded out, or played once to its end, stops (its last pose stays).
        if (ended || (s.weight <= 0.0f && e->targetWeight <= 0.0f)) stop(s);
    }
    pose_.endLayer(1.0f);
    pose_.apply();
}

}  // namespace skraal::engine
