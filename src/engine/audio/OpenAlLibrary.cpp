// OpenAL, opened when a sound device is first asked for rather than at start: a headless run plays
// silently and never calls it, and with the sound-server and system libraries it brings its loading was
// a part of every start. These are the OpenAL entries the sound device calls (the effects and loopback
// ones it looks up itself), each handing on to the library's own, looked up once; one missing here is a
// link error. Without the library no device opens and openAlLibraryFault says why.
#include "engine/audio/OpenAlLibrary.h"

#include <AL/al.h>
#include <AL/alc.h>

#include "engine/runtime/LazyLibrary.h"

namespace skraal::engine {

namespace {

// The library is opened by the first call that gets here, from whichever forwarder or fault query
// comes first, and C++ lets just one thread run that initialisation. Everything below shares this
// one object, so a failed opening is not tried again later in the run.
const LazyLibrary& library() {
    static const LazyLibrary opened("libopenal.so.1");
    return opened;
}

// Entry is the function pointer type the symbol is read as. The name is a plain string the
// compiler cannot check against that type, so both must name the same function. Callers test the
// result for null before using it.
template <class Entry>
Entry entry(const char* name) {
    return library().entry<Entry>(name);
}

}  // namespace

// Asking for the fault opens the library if nothing has done so yet, so the answer is valid before
// any OpenAL call too. The reference points into the shared static object, so callers need not
// copy it.
const std::string& openAlLibraryFault() {
    return library().fault();
}

}  // namespace skraal::engine

using skraal::engine::entry;

extern "C" {

// The pattern for all the forwarders below: decltype takes the pointer type from the OpenAL
// header's own declaration, so the two signatures cannot drift apart, and it does not call
// anything. The static keeps the lookup's result, null included, for the rest of the run. With a
// null entry the call does nothing, and one that returns a value gives 0 or null.
void alBufferData(ALuint buffer, ALenum format, const ALvoid* data, ALsizei size, ALsizei freq) {
    static const auto f = entry<decltype(&alBufferData)>("alBufferData");
    if (f) f(buffer, format, data, size, freq);
}

void alDeleteBuffers(ALsizei n, const ALuint* buffers) {
    static const auto f = entry<decltype(&alDeleteBuffers)>("alDeleteBuffers");
    if (f) f(n, buffers);
}

void alDeleteSources(ALsizei n, const ALuint* sources) {
    static const auto f = entry<decltype(&alDeleteSources)>("alDeleteSources");
    if (f) f(n, sources);
}

void alDistanceModel(ALenum distanceModel) {
    static const auto f = entry<decltype(&alDistanceModel)>("alDistanceModel");
    if (f) f(distanceModel);
}

void alDopplerFactor(ALfloat value) {
    static const auto f = entry<decltype(&alDopplerFactor)>("alDopplerFactor");
    if (f) f(value);
}

void alEnable(ALenum capability) {
    static const auto f = entry<decltype(&alEnable)>("alEnable");
    if (f) f(capability);
}

// Without the entry nothing is written to buffers. A caller that reads the names afterwards must
// have set them to 0 beforehand.
void alGenBuffers(ALsizei n, ALuint* buffers) {
    static const auto f = entry<decltype(&alGenBuffers)>("alGenBuffers");
    if (f) f(n, buffers);
}

// As with alGenBuffers, the array keeps its earlier contents when there is no entry.
void alGenSources(ALsizei n, ALuint* sources) {
    static const auto f = entry<decltype(&alGenSources)>("alGenSources");
    if (f) f(n, sources);
}

// The fallback 0 equals AL_NO_ERROR, so an absent library looks like success here. Its absence
// shows in alcOpenDevice returning null instead.
ALenum alGetError(void) {
    static const auto f = entry<decltype(&alGetError)>("alGetError");
    return f ? f() : 0;
}

// Pointers obtained here lead straight into the library and skip these forwarders, so callers do
// their own null check.
void* alGetProcAddress(const ALchar* fname) {
    static const auto f = entry<decltype(&alGetProcAddress)>("alGetProcAddress");
    return f ? f(fname) : nullptr;
}

// value stays as the caller left it when there is no entry, so it needs an initial value.
void alGetSourcei(ALuint source, ALenum param, ALint* value) {
    static const auto f = entry<decltype(&alGetSourcei)>("alGetSourcei");
    if (f) f(source, param, value);
}

// 0 is AL_FALSE: an extension of an absent library reads as not present.
ALboolean alIsExtensionPresent(const ALchar* extname) {
    static const auto f = entry<decltype(&alIsExtensionPresent)>("alIsExtensionPresent");
    return f ? f(extname) : 0;
}

void alListener3f(ALenum param, ALfloat value1, ALfloat value2, ALfloat value3) {
    static const auto f = entry<decltype(&alListener3f)>("alListener3f");
    if (f) f(param, value1, value2, value3);
}

void alListenerf(ALenum param, ALfloat value) {
    static const auto f = entry<decltype(&alListenerf)>("alListenerf");
    if (f) f(param, value);
}

void alListenerfv(ALenum param, const ALfloat* values) {
    static const auto f = entry<decltype(&alListenerfv)>("alListenerfv");
    if (f) f(param, values);
}

void alSource3f(ALuint source, ALenum param, ALfloat value1, ALfloat value2, ALfloat value3) {
    static const auto f = entry<decltype(&alSource3f)>("alSource3f");
    if (f) f(source, param, value1, value2, value3);
}

void alSource3i(ALuint source, ALenum param, ALint value1, ALint value2, ALint value3) {
    static const auto f = entry<decltype(&alSource3i)>("alSource3i");
    if (f) f(source, param, value1, value2, value3);
}

void alSourcePause(ALuint source) {
    static const auto f = entry<decltype(&alSourcePause)>("alSourcePause");
    if (f) f(source);
}

void alSourcePlay(ALuint source) {
    static const auto f = entry<decltype(&alSourcePlay)>("alSourcePlay");
    if (f) f(source);
}

void alSourceStop(ALuint source) {
    static const auto f = entry<decltype(&alSourceStop)>("alSourceStop");
    if (f) f(source);
}

void alSourcef(ALuint source, ALenum param, ALfloat value) {
    static const auto f = entry<decltype(&alSourcef)>("alSourcef");
    if (f) f(source, param, value);
}

void alSourcei(ALuint source, ALenum param, ALint value) {
    static const auto f = entry<decltype(&alSourcei)>("alSourcei");
    if (f) f(source, param, value);
}

ALCboolean alcCloseDevice(ALCdevice* device) {
    static const auto f = entry<decltype(&alcCloseDevice)>("alcCloseDevice");
    return f ? f(device) : 0;
}

// Null is also how OpenAL reports a context it could not create, so one check covers both cases.
ALCcontext* alcCreateContext(ALCdevice* device, const ALCint* attrlist) {
    static const auto f = entry<decltype(&alcCreateContext)>("alcCreateContext");
    return f ? f(device, attrlist) : nullptr;
}

void alcDestroyContext(ALCcontext* context) {
    static const auto f = entry<decltype(&alcDestroyContext)>("alcDestroyContext");
    if (f) f(context);
}

ALCcontext* alcGetCurrentContext(void) {
    static const auto f = entry<decltype(&alcGetCurrentContext)>("alcGetCurrentContext");
    return f ? f() : nullptr;
}

// 0 is ALC_NO_ERROR, so as with alGetError this result alone does not prove that a library is
// there.
ALCenum alcGetError(ALCdevice* device) {
    static const auto f = entry<decltype(&alcGetError)>("alcGetError");
    return f ? f(device) : 0;
}

// values is left untouched without the entry.
void alcGetIntegerv(ALCdevice* device, ALCenum param, ALCsizei size, ALCint* values) {
    static const auto f = entry<decltype(&alcGetIntegerv)>("alcGetIntegerv");
    if (f) f(device, param, size, values);
}

void* alcGetProcAddress(ALCdevice* device, const ALCchar* funcname) {
    static const auto f = entry<decltype(&alcGetProcAddress)>("alcGetProcAddress");
    return f ? f(device, funcname) : nullptr;
}

ALCboolean alcIsExtensionPresent(ALCdevice* device, const ALCchar* extname) {
    static const auto f = entry<decltype(&alcIsExtensionPresent)>("alcIsExtensionPresent");
    return f ? f(device, extname) : 0;
}

// 0 is ALC_FALSE, the same answer as a failed switch of context.
ALCboolean alcMakeContextCurrent(ALCcontext* context) {
    static const auto f = entry<decltype(&alcMakeContextCurrent)>("alcMakeContextCurrent");
    return f ? f(context) : 0;
}

// Null is OpenAL's own answer for a device that does not open, so a caller's ordinary check also
// catches a missing library; openAlLibraryFault then tells the two apart.
ALCdevice* alcOpenDevice(const ALCchar* devicename) {
    static const auto f = entry<decltype(&alcOpenDevice)>("alcOpenDevice");
    return f ? f(devicename) : nullptr;
}

}  // extern "C"
