// SDL2, opened when a window or the devices first need it rather than at start: with the sound, display
// and input libraries it brings (some forty), its loading was a large part of every start, and a
// headless run never calls it. These are the SDL entries the engine, its tests and Dear ImGui's SDL
// backend call, each handing on to the library's own; one missing here is a link error. Without the
// library each fails as SDL does (an error code, no window) and SDL_GetError says why.
#include <SDL.h>

#include "engine/runtime/LazyLibrary.h"

namespace {

using skraal::engine::LazyLibrary;

// The static is built once, at the first wrapper call that gets here, even if threads race for it,
// and is then shared until exit. The name is the one SDL2's runtime library carries on Linux, so
// running needs no development package.
const LazyLibrary& library() {
    static const LazyLibrary opened("libSDL2-2.0.so.0");
    return opened;
}

// The library's own account of what went wrong, for SDL_GetError alone: SDL's error text lives
// inside SDL and cannot be asked for when its entry is not found.
const char* missing() {
    return library().fault().c_str();
}

// Looks an SDL function up by name and gives it as the pointer type Entry; the wrappers test the
// result for null before calling. Nothing checks the name against the type, so a wrapper copied
// from another must change both, or it would call one function through another's signature.
template <class Entry>
Entry entry(const char* name) {
    return library().entry<Entry>(name);
}

}  // namespace

extern "C" {

int SDL_CaptureMouse(SDL_bool enabled) {
    // decltype reads only the type of the header's declaration, so the pointer's signature follows
    // SDL.h. The address has to come from the library: the plain name SDL_CaptureMouse means this
    // wrapper here, and calling it would recurse without end.
    const auto f = entry<decltype(&SDL_CaptureMouse)>("SDL_CaptureMouse");
    // SDL reports failure of calls like this one with a negative number, so -1 makes a missing
    // library look like an ordinary SDL failure.
    return f ? f(enabled) : -1;
}

SDL_Cursor* SDL_CreateSystemCursor(SDL_SystemCursor id) {
    const auto f = entry<decltype(&SDL_CreateSystemCursor)>("SDL_CreateSystemCursor");
    // The fallback is a value-initialised result, which for a pointer is null. The call inside
    // decltype is never run, it only names the return type, so a null f does no harm there.
    return f ? f(id) : decltype(f(id))();
}

SDL_Window* SDL_CreateWindow(const char* title, int x, int y, int w, int h, Uint32 flags) {
    const auto f = entry<decltype(&SDL_CreateWindow)>("SDL_CreateWindow");
    // Null is also what SDL gives when it cannot make a window, so one test in the caller covers
    // both cases.
    return f ? f(title, x, y, w, h, flags) : decltype(f(title, x, y, w, h, flags))();
}

void SDL_DestroyWindow(SDL_Window* window) {
    // A void wrapper has no failure to return and simply does nothing. Without the library no
    // window can have come from SDL_CreateWindow, so nothing is left behind.
    if (const auto f = entry<decltype(&SDL_DestroyWindow)>("SDL_DestroyWindow")) f(window);
}

void SDL_DisableScreenSaver(void) {
    if (const auto f = entry<decltype(&SDL_DisableScreenSaver)>("SDL_DisableScreenSaver")) f();
}

void SDL_EnableScreenSaver(void) {
    if (const auto f = entry<decltype(&SDL_EnableScreenSaver)>("SDL_EnableScreenSaver")) f();
}

void SDL_FreeCursor(SDL_Cursor* cursor) {
    if (const auto f = entry<decltype(&SDL_FreeCursor)>("SDL_FreeCursor")) f(cursor);
}

SDL_GLContext SDL_GL_CreateContext(SDL_Window* window) {
    const auto f = entry<decltype(&SDL_GL_CreateContext)>("SDL_GL_CreateContext");
    // SDL_GLContext is a pointer type, so the fallback is a null context, as when SDL itself
    // fails.
    return f ? f(window) : decltype(f(window))();
}

void SDL_GL_DeleteContext(SDL_GLContext context) {
    if (const auto f = entry<decltype(&SDL_GL_DeleteContext)>("SDL_GL_DeleteContext")) f(context);
}

void SDL_GL_GetDrawableSize(SDL_Window* window, int* w, int* h) {
    // Without the library w and h keep what the caller put there, so they need a value beforehand.
    // With it they are in pixels, which on a high-density display can be more than
    // SDL_GetWindowSize reports.
    if (const auto f = entry<decltype(&SDL_GL_GetDrawableSize)>("SDL_GL_GetDrawableSize")) f(window, w, h);
}

int SDL_GL_MakeCurrent(SDL_Window* window, SDL_GLContext context) {
    const auto f = entry<decltype(&SDL_GL_MakeCurrent)>("SDL_GL_MakeCurrent");
    return f ? f(window, context) : -1;
}

// Attributes shape the window and context made after them, so these calls belong before
// SDL_CreateWindow and SDL_GL_CreateContext.
int SDL_GL_SetAttribute(SDL_GLattr attr, int value) {
    const auto f = entry<decltype(&SDL_GL_SetAttribute)>("SDL_GL_SetAttribute");
    return f ? f(attr, value) : -1;
}

// Acts on the current GL context, so SDL_GL_MakeCurrent or a fresh SDL_GL_CreateContext has to
// come first.
int SDL_GL_SetSwapInterval(int interval) {
    const auto f = entry<decltype(&SDL_GL_SetSwapInterval)>("SDL_GL_SetSwapInterval");
    return f ? f(interval) : -1;
}

void SDL_GL_SwapWindow(SDL_Window* window) {
    if (const auto f = entry<decltype(&SDL_GL_SwapWindow)>("SDL_GL_SwapWindow")) f(window);
}

void SDL_GameControllerClose(SDL_GameController* gamecontroller) {
    if (const auto f = entry<decltype(&SDL_GameControllerClose)>("SDL_GameControllerClose"))
        f(gamecontroller);
}

// Takes the instance id that controller events carry, not the device index SDL_GameControllerOpen
// takes; the two numbers are not interchangeable.
SDL_GameController* SDL_GameControllerFromInstanceID(SDL_JoystickID joyid) {
    const auto f = entry<decltype(&SDL_GameControllerFromInstanceID)>("SDL_GameControllerFromInstanceID");
    return f ? f(joyid) : decltype(f(joyid))();
}

Sint16 SDL_GameControllerGetAxis(SDL_GameController* gamecontroller, SDL_GameControllerAxis axis) {
    const auto f = entry<decltype(&SDL_GameControllerGetAxis)>("SDL_GameControllerGetAxis");
    // The zero fallback reads as a stick at rest, so a missing library shows as no input rather
    // than as a push.
    return f ? f(gamecontroller, axis) : decltype(f(gamecontroller, axis))();
}

SDL_GameControllerAxis SDL_GameControllerGetAxisFromString(const char* str) {
    const auto f =
        entry<decltype(&SDL_GameControllerGetAxisFromString)>("SDL_GameControllerGetAxisFromString");
    return f ? f(str) : decltype(f(str))();
}

Uint8 SDL_GameControllerGetButton(SDL_GameController* gamecontroller, SDL_GameControllerButton button) {
    const auto f = entry<decltype(&SDL_GameControllerGetButton)>("SDL_GameControllerGetButton");
    return f ? f(gamecontroller, button) : decltype(f(gamecontroller, button))();
}

SDL_GameControllerButton SDL_GameControllerGetButtonFromString(const char* str) {
    const auto f =
        entry<decltype(&SDL_GameControllerGetButtonFromString)>("SDL_GameControllerGetButtonFromString");
    return f ? f(str) : decltype(f(str))();
}

SDL_GameController* SDL_GameControllerOpen(int joystick_index) {
    const auto f = entry<decltype(&SDL_GameControllerOpen)>("SDL_GameControllerOpen");
    return f ? f(joystick_index) : decltype(f(joystick_index))();
}

// The text is SDL's allocation but the caller's to release, through SDL_free below and not through
// delete.
char* SDL_GetClipboardText(void) {
    const auto f = entry<decltype(&SDL_GetClipboardText)>("SDL_GetClipboardText");
    return f ? f() : decltype(f())();
}

const char* SDL_GetCurrentVideoDriver(void) {
    const auto f = entry<decltype(&SDL_GetCurrentVideoDriver)>("SDL_GetCurrentVideoDriver");
    return f ? f() : decltype(f())();
}

int SDL_GetDesktopDisplayMode(int displayIndex, SDL_DisplayMode* mode) {
    const auto f = entry<decltype(&SDL_GetDesktopDisplayMode)>("SDL_GetDesktopDisplayMode");
    // On -1 mode has not been written, so its fields may be read only after a result of 0.
    return f ? f(displayIndex, mode) : -1;
}

int SDL_GetDisplayDPI(int displayIndex, float* ddpi, float* hdpi, float* vdpi) {
    const auto f = entry<decltype(&SDL_GetDisplayDPI)>("SDL_GetDisplayDPI");
    return f ? f(displayIndex, ddpi, hdpi, vdpi) : -1;
}

const char* SDL_GetError(void) {
    const auto f = entry<decltype(&SDL_GetError)>("SDL_GetError");
    // Callers can print this after any failed call: SDL's last error when the library is there,
    // the loader's fault text when it is not.
    return f ? f() : missing();
}

Uint32 SDL_GetGlobalMouseState(int* x, int* y) {
    const auto f = entry<decltype(&SDL_GetGlobalMouseState)>("SDL_GetGlobalMouseState");
    // Zero means no button is held; x and y are not written then.
    return f ? f(x, y) : decltype(f(x, y))();
}

SDL_Keycode SDL_GetKeyFromName(const char* name) {
    const auto f = entry<decltype(&SDL_GetKeyFromName)>("SDL_GetKeyFromName");
    // Zero is SDLK_UNKNOWN, the code SDL itself gives for a name it does not know.
    return f ? f(name) : decltype(f(name))();
}

SDL_Keycode SDL_GetKeyFromScancode(SDL_Scancode scancode) {
    const auto f = entry<decltype(&SDL_GetKeyFromScancode)>("SDL_GetKeyFromScancode");
    return f ? f(scancode) : decltype(f(scancode))();
}

const char* SDL_GetKeyName(SDL_Keycode key) {
    const auto f = entry<decltype(&SDL_GetKeyName)>("SDL_GetKeyName");
    return f ? f(key) : decltype(f(key))();
}

SDL_Window* SDL_GetKeyboardFocus(void) {
    const auto f = entry<decltype(&SDL_GetKeyboardFocus)>("SDL_GetKeyboardFocus");
    return f ? f() : decltype(f())();
}

const Uint8* SDL_GetKeyboardState(int* numkeys) {
    const auto f = entry<decltype(&SDL_GetKeyboardState)>("SDL_GetKeyboardState");
    // The array belongs to SDL, is indexed by scancode and must not be freed. Without the library
    // it is null and numkeys is not written, so test the pointer before indexing.
    return f ? f(numkeys) : decltype(f(numkeys))();
}

SDL_Keymod SDL_GetModState(void) {
    const auto f = entry<decltype(&SDL_GetModState)>("SDL_GetModState");
    // The zero fallback is KMOD_NONE, no modifier held.
    return f ? f() : decltype(f())();
}

SDL_Window* SDL_GetMouseFocus(void) {
    const auto f = entry<decltype(&SDL_GetMouseFocus)>("SDL_GetMouseFocus");
    return f ? f() : decltype(f())();
}

Uint32 SDL_GetMouseState(int* x, int* y) {
    const auto f = entry<decltype(&SDL_GetMouseState)>("SDL_GetMouseState");
    return f ? f(x, y) : decltype(f(x, y))();
}

Uint64 SDL_GetPerformanceCounter(void) {
    const auto f = entry<decltype(&SDL_GetPerformanceCounter)>("SDL_GetPerformanceCounter");
    return f ? f() : decltype(f())();
}

// Ticks per second for SDL_GetPerformanceCounter. Without the library it is zero, so dividing by
// it needs the library to have loaded.
Uint64 SDL_GetPerformanceFrequency(void) {
    const auto f = entry<decltype(&SDL_GetPerformanceFrequency)>("SDL_GetPerformanceFrequency");
    return f ? f() : decltype(f())();
}

SDL_bool SDL_GetRelativeMouseMode(void) {
    const auto f = entry<decltype(&SDL_GetRelativeMouseMode)>("SDL_GetRelativeMouseMode");
    return f ? f() : decltype(f())();
}

Uint32 SDL_GetWindowFlags(SDL_Window* window) {
    const auto f = entry<decltype(&SDL_GetWindowFlags)>("SDL_GetWindowFlags");
    return f ? f(window) : decltype(f(window))();
}

Uint32 SDL_GetWindowID(SDL_Window* window) {
    const auto f = entry<decltype(&SDL_GetWindowID)>("SDL_GetWindowID");
    // Zero is SDL's own failure value here, so it matches no real window's events.
    return f ? f(window) : decltype(f(window))();
}

void SDL_GetWindowPosition(SDL_Window* window, int* x, int* y) {
    if (const auto f = entry<decltype(&SDL_GetWindowPosition)>("SDL_GetWindowPosition")) f(window, x, y);
}

void SDL_GetWindowSize(SDL_Window* window, int* w, int* h) {
    if (const auto f = entry<decltype(&SDL_GetWindowSize)>("SDL_GetWindowSize")) f(window, w, h);
}

// SDL counts the starts of each subsystem, so a successful call is paired with one
// SDL_QuitSubSystem for the same flags.
int SDL_InitSubSystem(Uint32 flags) {
    const auto f = entry<decltype(&SDL_InitSubSystem)>("SDL_InitSubSystem");
    return f ? f(flags) : -1;
}

SDL_bool SDL_IsGameController(int joystick_index) {
    const auto f = entry<decltype(&SDL_IsGameController)>("SDL_IsGameController");
    return f ? f(joystick_index) : decltype(f(joystick_index))();
}

int SDL_JoystickAttachVirtual(SDL_JoystickType type, int naxes, int nbuttons, int nhats) {
    const auto f = entry<decltype(&SDL_JoystickAttachVirtual)>("SDL_JoystickAttachVirtual");
    // On success the result is the new device's index, which may be 0, so failure has to be tested
    // as a negative number.
    return f ? f(type, naxes, nbuttons, nhats) : -1;
}

void SDL_JoystickClose(SDL_Joystick* joystick) {
    if (const auto f = entry<decltype(&SDL_JoystickClose)>("SDL_JoystickClose")) f(joystick);
}

int SDL_JoystickDetachVirtual(int device_index) {
    const auto f = entry<decltype(&SDL_JoystickDetachVirtual)>("SDL_JoystickDetachVirtual");
    return f ? f(device_index) : -1;
}

SDL_JoystickID SDL_JoystickGetDeviceInstanceID(int device_index) {
    const auto f = entry<decltype(&SDL_JoystickGetDeviceInstanceID)>("SDL_JoystickGetDeviceInstanceID");
    return f ? f(device_index) : decltype(f(device_index))();
}

SDL_Joystick* SDL_JoystickOpen(int device_index) {
    const auto f = entry<decltype(&SDL_JoystickOpen)>("SDL_JoystickOpen");
    return f ? f(device_index) : decltype(f(device_index))();
}

// Takes an opened joystick, so a virtual device goes through SDL_JoystickAttachVirtual and
// SDL_JoystickOpen before its axes can be set.
int SDL_JoystickSetVirtualAxis(SDL_Joystick* joystick, int axis, Sint16 value) {
    const auto f = entry<decltype(&SDL_JoystickSetVirtualAxis)>("SDL_JoystickSetVirtualAxis");
    return f ? f(joystick, axis, value) : -1;
}

int SDL_NumJoysticks(void) {
    const auto f = entry<decltype(&SDL_NumJoysticks)>("SDL_NumJoysticks");
    // A negative count also keeps a loop from 0 up to it from running at all.
    return f ? f() : -1;
}

int SDL_OpenURL(const char* url) {
    const auto f = entry<decltype(&SDL_OpenURL)>("SDL_OpenURL");
    return f ? f(url) : -1;
}

int SDL_PollEvent(SDL_Event* event) {
    const auto f = entry<decltype(&SDL_PollEvent)>("SDL_PollEvent");
    return f ? f(event) : -1;
}

int SDL_PushEvent(SDL_Event* event) {
    const auto f = entry<decltype(&SDL_PushEvent)>("SDL_PushEvent");
    // SDL gives 1 for a queued event and 0 for one a filter dropped, so -1 stays distinct from
    // both.
    return f ? f(event) : -1;
}

void SDL_QuitSubSystem(Uint32 flags) {
    if (const auto f = entry<decltype(&SDL_QuitSubSystem)>("SDL_QuitSubSystem")) f(flags);
}

int SDL_SetClipboardText(const char* text) {
    const auto f = entry<decltype(&SDL_SetClipboardText)>("SDL_SetClipboardText");
    return f ? f(text) : -1;
}

void SDL_SetCursor(SDL_Cursor* cursor) {
    if (const auto f = entry<decltype(&SDL_SetCursor)>("SDL_SetCursor")) f(cursor);
}

SDL_bool SDL_SetHint(const char* name, const char* value) {
    const auto f = entry<decltype(&SDL_SetHint)>("SDL_SetHint");
    // The fallback is SDL_FALSE, the hint was not set.
    return f ? f(name, value) : decltype(f(name, value))();
}

int SDL_SetRelativeMouseMode(SDL_bool enabled) {
    const auto f = entry<decltype(&SDL_SetRelativeMouseMode)>("SDL_SetRelativeMouseMode");
    return f ? f(enabled) : -1;
}

int SDL_SetWindowFullscreen(SDL_Window* window, Uint32 flags) {
    const auto f = entry<decltype(&SDL_SetWindowFullscreen)>("SDL_SetWindowFullscreen");
    return f ? f(window, flags) : -1;
}

void SDL_SetWindowSize(SDL_Window* window, int w, int h) {
    if (const auto f = entry<decltype(&SDL_SetWindowSize)>("SDL_SetWindowSize")) f(window, w, h);
}

int SDL_ShowCursor(int toggle) {
    const auto f = entry<decltype(&SDL_ShowCursor)>("SDL_ShowCursor");
    // On success SDL returns whether the cursor is shown, 0 or 1, so only a negative result means
    // failure.
    return f ? f(toggle) : -1;
}

void SDL_WarpMouseInWindow(SDL_Window* window, int x, int y) {
    if (const auto f = entry<decltype(&SDL_WarpMouseInWindow)>("SDL_WarpMouseInWindow")) f(window, x, y);
}

void SDL_free(void* mem) {
    // Without the library no SDL call has handed out memory, so there is nothing to release.
    if (const auto f = entry<decltype(&SDL_free)>("SDL_free")) f(mem);
}

}  // extern "C"
