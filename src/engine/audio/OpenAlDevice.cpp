/*
 * Plays voices through OpenAL, either on a real output or on a loopback device that mixes into
 * memory when render() is called. Both ways of opening make the context current before the
 * constructor runs, because the constructor asks that context for its extensions and builds the
 * reverb in it. A clip becomes a buffer once through loadClip(), and a voice is a source that
 * start() ties to a buffer, update() keeps in step and removeVoice() deletes. Buffers, the reverb,
 * the context and the device live until the destructor, which releases them in that order.
 */
#include "engine/audio/OpenAlDevice.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <AL/efx.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

#include "engine/audio/OpenAlLibrary.h"

namespace skraal::engine {

// The reverb of the effects extension: one effect in one slot, which every positioned voice sends to.
struct Reverb {
    // The extension's functions are looked up by name at run time; makeReverb() either finds them
    // all or returns no Reverb, so later code calls them without checking.
    LPALGENEFFECTS genEffects = nullptr;
    LPALDELETEEFFECTS deleteEffects = nullptr;
    LPALEFFECTI effecti = nullptr;
    LPALEFFECTF effectf = nullptr;
    LPALGENAUXILIARYEFFECTSLOTS genSlots = nullptr;
    LPALDELETEAUXILIARYEFFECTSLOTS deleteSlots = nullptr;
    LPALAUXILIARYEFFECTSLOTI sloti = nullptr;
    LPALAUXILIARYEFFECTSLOTF slotf = nullptr;
    ALuint effect = 0;
    ALuint slot = 0;
};

// Bare handles that release nothing themselves: until an OpenAlDevice owns them, each failing path
// has to close the device on its own.
struct OpenAlDevice::Handles {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    // Set only by openLoopback(); on a real output it stays null and render() leaves its buffer
    // untouched.
    LPALCRENDERSAMPLESSOFT renderSamples = nullptr;
    bool canTellDisconnect = false;
    bool distanceModelPerSource = false;
    // Absent when the device has no effects extension: voices are then heard dry.
    std::optional<Reverb> reverb;
};

namespace {

std::string alcError(ALCdevice* device, const char* what) {
    return std::string(what) + " (OpenAL error " + std::to_string(alcGetError(device)) + ")";
}

// Makes a context current on an open device; on failure closes it and says why.
bool makeContext(ALCdevice* device, const ALCint* attributes, ALCcontext*& context, std::string& why) {
    context = alcCreateContext(device, attributes);
    if (!context || !alcMakeContextCurrent(context)) {
        // Read before the device is closed, since the error code is asked of that device.
        why = alcError(device, "cannot make a sound context");
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        return false;
    }
    // The game declares falloff per source; positions carry no velocities, so no Doppler.
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    alDopplerFactor(0.0f);
    return true;
}

template <class F>
bool load(F& function, const char* name) {
    function = reinterpret_cast<F>(alGetProcAddress(name));
    return function != nullptr;
}

// The effect and its slot, silent until a zone asks for reverb; nothing when the device cannot.
std::optional<Reverb> makeReverb(ALCdevice* device) {
    if (alcIsExtensionPresent(device, "ALC_EXT_EFX") != ALC_TRUE) return std::nullopt;
    Reverb r;
    if (!load(r.genEffects, "alGenEffects") || !load(r.deleteEffects, "alDeleteEffects") ||
        !load(r.effecti, "alEffecti") || !load(r.effectf, "alEffectf") ||
        !load(r.genSlots, "alGenAuxiliaryEffectSlots") ||
        !load(r.deleteSlots, "alDeleteAuxiliaryEffectSlots") || !load(r.sloti, "alAuxiliaryEffectSloti") ||
        !load(r.slotf, "alAuxiliaryEffectSlotf"))
        return std::nullopt;
    // OpenAL keeps the first error until it is read, so an old one is cleared here; the single
    // check below then speaks for these calls alone.
    alGetError();
    r.genEffects(1, &r.effect);
    r.effecti(r.effect, AL_EFFECT_TYPE, AL_EFFECT_REVERB);
    r.genSlots(1, &r.slot);
    r.slotf(r.slot, AL_EFFECTSLOT_GAIN, 0.0f);
    if (alGetError() != AL_NO_ERROR) {
        // Ids start at 0, so a nonzero one tells what was really made. The slot goes before the
        // effect.
        if (r.slot) r.deleteSlots(1, &r.slot);
        if (r.effect) r.deleteEffects(1, &r.effect);
        return std::nullopt;
    }
    return r;
}

void applyReverb(const Reverb& r, const ReverbSettings& s) {
    r.effectf(r.effect, AL_REVERB_DECAY_TIME, s.decayTime);
    r.effectf(r.effect, AL_REVERB_DENSITY, s.density);
    r.effectf(r.effect, AL_REVERB_DIFFUSION, s.diffusion);
    r.effectf(r.effect, AL_REVERB_GAIN, s.gain);
    r.effectf(r.effect, AL_REVERB_GAINHF, s.gainHF);
    r.effectf(r.effect, AL_REVERB_REFLECTIONS_GAIN, s.reflectionsGain);
    r.effectf(r.effect, AL_REVERB_REFLECTIONS_DELAY, s.reflectionsDelay);
    r.effectf(r.effect, AL_REVERB_LATE_REVERB_GAIN, s.lateReverbGain);
    r.effectf(r.effect, AL_REVERB_LATE_REVERB_DELAY, s.lateReverbDelay);
    // A slot takes a copy of its effect: changed settings are heard once the effect is set again.
    r.sloti(r.slot, AL_EFFECTSLOT_EFFECT, static_cast<ALint>(r.effect));
    // Set every time, because leaving a zone only turns this gain down to 0 and keeps the effect
    // in the slot.
    r.slotf(r.slot, AL_EFFECTSLOT_GAIN, s.mix);
}

void applySettings(ALuint source, const VoiceSettings& v, bool distanceModelPerSource) {
    alSourcef(source, AL_GAIN, v.gain);
    alSourcef(source, AL_PITCH, v.pitch);
    alSourcei(source, AL_LOOPING, v.looping ? AL_TRUE : AL_FALSE);
    // A relative position counts from the listener instead of the world, so a flat voice goes
    // along with the ear.
    alSourcei(source, AL_SOURCE_RELATIVE, v.positioned ? AL_FALSE : AL_TRUE);
    alSource3f(source, AL_POSITION, v.position.x, v.position.y, v.position.z);
    alSourcef(source, AL_REFERENCE_DISTANCE, v.referenceDistance);
    alSourcef(source, AL_MAX_DISTANCE, v.maxDistance);
    alSourcef(source, AL_ROLLOFF_FACTOR, v.rolloff);
    // The two models differ clearly: with reference distance 1, rolloff 1 and maximum 10, a source
    // 4 away has a gain of 1/4 when inverse and 1 - 3/9, about 0.67, when linear.
    if (distanceModelPerSource)
        alSourcei(source, AL_DISTANCE_MODEL,
                  v.linear ? AL_LINEAR_DISTANCE_CLAMPED : AL_INVERSE_DISTANCE_CLAMPED);
}

}  // namespace

OpenAlDevice::OpenAlDevice(std::unique_ptr<Handles> handles) : al_(std::move(handles)) {
    al_->canTellDisconnect = alcIsExtensionPresent(al_->device, "ALC_EXT_disconnect") == ALC_TRUE;
    // Without it every source falls off inversely, linear ones included.
    al_->distanceModelPerSource = alIsExtensionPresent("AL_EXT_source_distance_model") == AL_TRUE;
    // The model set on a source counts only while this is enabled; otherwise the one makeContext()
    // chose for the whole context applies.
    if (al_->distanceModelPerSource) alEnable(AL_SOURCE_DISTANCE_MODEL);
    al_->reverb = makeReverb(al_->device);
}

// On failure returns null with the reason in `why`; on success `why` is left as it was.
std::unique_ptr<OpenAlDevice> OpenAlDevice::open(const std::string& name, std::string& why) {
    if (!openAlLibraryFault().empty()) {
        why = openAlLibraryFault();
        return nullptr;
    }
    ALCdevice* device = alcOpenDevice(name.empty() ? nullptr : name.c_str());
    if (!device) {
        why = name.empty() ? "the default output does not open" : "\"" + name + "\" does not open";
        return nullptr;
    }
    auto handles = std::make_unique<Handles>();
    handles->device = device;
    // makeContext() has already closed the device when it fails, so closing it here would do so
    // twice.
    if (!makeContext(device, nullptr, handles->context, why)) return nullptr;
    return std::unique_ptr<OpenAlDevice>(new OpenAlDevice(std::move(handles)));
}

std::unique_ptr<OpenAlDevice> OpenAlDevice::openLoopback(int frequency, std::string& why) {
    if (!openAlLibraryFault().empty()) {
        why = openAlLibraryFault();
        return nullptr;
    }
    // Asked of no device in particular, since none is open yet.
    if (alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback") != ALC_TRUE) {
        why = "this OpenAL has no loopback device";
        return nullptr;
    }
    auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
        alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    auto handles = std::make_unique<Handles>();
    handles->renderSamples =
        reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    ALCdevice* device = open ? open(nullptr) : nullptr;
    // The device may have opened although the render function is missing, so it is closed here.
    if (!device || !handles->renderSamples) {
        why = "cannot open a loopback sound device";
        if (device) alcCloseDevice(device);
        return nullptr;
    }
    handles->device = device;
    // Pairs of key and value, ended by 0. Stereo floats are what render() counts on, and with HRTF
    // off the mix is not filtered for headphones.
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                                 ALC_STEREO_SOFT,
                                 ALC_FORMAT_TYPE_SOFT,
                                 ALC_FLOAT_SOFT,
                                 ALC_FREQUENCY,
                                 frequency,
                                 ALC_HRTF_SOFT,
                                 ALC_FALSE,
                                 0};
    if (!makeContext(device, attributes, handles->context, why)) return nullptr;
    return std::unique_ptr<OpenAlDevice>(new OpenAlDevice(std::move(handles)));
}

OpenAlDevice::~OpenAlDevice() {
    makeCurrent();
    if (!buffers_.empty()) alDeleteBuffers(static_cast<ALsizei>(buffers_.size()), buffers_.data());
    if (al_->reverb) {
        al_->reverb->deleteSlots(1, &al_->reverb->slot);
        al_->reverb->deleteEffects(1, &al_->reverb->effect);
    }
    // A context must not be current when it is destroyed, and the device can be closed only after
    // its context is gone.
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(al_->context);
    alcCloseDevice(al_->device);
}

// OpenAL's calls go to the current context: each frame starts with connected(), and voices can be
// removed or clips loaded at any time, so those take it for this device; a second device (a test's
// loopback beside another) then never receives the first one's calls.
void OpenAlDevice::makeCurrent() {
    if (alcGetCurrentContext() != al_->context) alcMakeContextCurrent(al_->context);
}

bool OpenAlDevice::connected() {
    makeCurrent();
    // Without the extension a loss cannot be noticed, so the device counts as connected.
    if (!al_->canTellDisconnect) return true;
    ALCint connected = ALC_TRUE;
    alcGetIntegerv(al_->device, ALC_CONNECTED, 1, &connected);
    return connected == ALC_TRUE;
}

BufferId OpenAlDevice::loadClip(const platform::AudioClip& clip) {
    makeCurrent();
    const std::vector<float>& samples = clip.samples();
    // 0 stands for no buffer, which the caller takes as nothing to play.
    if (samples.empty()) return 0;
    std::vector<std::int16_t> pcm(samples.size());
    // Scaled by 32767 on both sides, so -1 becomes -32767 and 0.5 (16383.5) rounds to 16384.
    // Clamping first keeps louder samples from wrapping around to the opposite sign.
    std::transform(samples.begin(), samples.end(), pcm.begin(), [](float s) {
        return static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
    });
    alGetError();
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    if (alGetError() != AL_NO_ERROR) return 0;
    // The size is in bytes: one second at 22050 Hz is 44100. OpenAL copies the data, so `pcm` may
    // go out of scope afterwards.
    alBufferData(buffer, AL_FORMAT_MONO16, pcm.data(),
                 static_cast<ALsizei>(pcm.size() * sizeof(std::int16_t)), clip.frequency());
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &buffer);
        return 0;
    }
    // Only filled buffers are noted for the destructor; a failed one was deleted above.
    buffers_.push_back(buffer);
    return buffer;
}

// Returns 0 when OpenAL has no source left to give. It works in whatever context is current, so
// connected() or loadClip() has to come first.
VoiceId OpenAlDevice::addVoice() {
    alGetError();
    ALuint source = 0;
    alGenSources(1, &source);
    return alGetError() == AL_NO_ERROR ? source : 0;
}

void OpenAlDevice::removeVoice(VoiceId voice) {
    makeCurrent();
    const ALuint source = voice;
    alSourceStop(source);
    alDeleteSources(1, &source);
}

void OpenAlDevice::start(VoiceId voice, BufferId buffer, const VoiceSettings& settings, float offsetSeconds) {
    applySettings(voice, settings, al_->distanceModelPerSource);
    // Sounds of the scene echo in the room; flat ones (the player's own body, music) do not.
    if (al_->reverb && settings.positioned)
        alSource3i(voice, AL_AUXILIARY_SEND_FILTER, static_cast<ALint>(al_->reverb->slot), 0, AL_FILTER_NULL);
    // The buffer goes on before the offset, which is a place within it, and the offset before
    // playing, so that the sound begins there and not at the start of the clip.
    alSourcei(voice, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcef(voice, AL_SEC_OFFSET, std::max(offsetSeconds, 0.0f));
    alSourcePlay(voice);
}

void OpenAlDevice::update(VoiceId voice, const VoiceSettings& settings) {
    applySettings(voice, settings, al_->distanceModelPerSource);
}

// Only a playing voice is paused and only a paused one resumed. A voice that has run to its end is
// stopped, and playing it again would repeat the sound from the beginning; a failed query also
// counts as stopped and changes nothing.
void OpenAlDevice::hold(VoiceId voice, bool held) {
    ALint state = AL_STOPPED;
    alGetSourcei(voice, AL_SOURCE_STATE, &state);
    if (held && state == AL_PLAYING) alSourcePause(voice);
    if (!held && state == AL_PAUSED) alSourcePlay(voice);
}

void OpenAlDevice::setListener(const ListenerSettings& settings) {
    alListenerf(AL_GAIN, settings.gain);
    alListener3f(AL_POSITION, settings.position.x, settings.position.y, settings.position.z);
    // OpenAL takes both directions as one array, forward first and then up.
    const ALfloat orientation[] = {settings.forward.x, settings.forward.y, settings.forward.z,
                                   settings.up.x,      settings.up.y,      settings.up.z};
    alListenerfv(AL_ORIENTATION, orientation);
}

void OpenAlDevice::setReverb(const ReverbSettings* reverb) {
    if (!al_->reverb) return;
    if (reverb)
        applyReverb(*al_->reverb, *reverb);
    else
        al_->reverb->slotf(al_->reverb->slot, AL_EFFECTSLOT_GAIN, 0.0f);
}

bool OpenAlDevice::hasReverb() const {
    return al_->reverb.has_value();
}

// `out` holds left and right samples in turn while OpenAL counts frames: 960 floats are 480
// frames.
void OpenAlDevice::render(std::span<float> out) {
    makeCurrent();
    if (al_->renderSamples)
        al_->renderSamples(al_->device, out.data(), static_cast<ALCsizei>(out.size() / 2));
}

}  // namespace skraal::engine
