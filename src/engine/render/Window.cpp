/*
 * Opens the SDL window with its OpenGL context, takes in pending events and hands back what was
 * drawn. The order in open matters: the display and epoxy are checked before SDL starts, the
 * context attributes are set before the window is made, and the texture cache is built once the
 * context is current. The destructor undoes this in reverse, also for a window that open gave up
 * on halfway. One pumpEvents call updates the close and focus flags, acts on the screen mode keys
 * and dispatches the remaining events to the listeners.
 */
#include "engine/render/Window.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/render/EpoxyLibrary.h"
#include "engine/render/GlTextureCache.h"

namespace skraal::engine {

// A variable set to the empty string counts as unset.
bool displayAvailable() {
    for (const char* var : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* v = std::getenv(var);
        if (v && *v) return true;
    }
    return false;
}

namespace {
// "DISPLAY=:1", "DISPLAY=:1 and WAYLAND_DISPLAY=wayland-0": where the window was looked for.
std::string displayNames() {
    std::string names;
    for (const char* var : {"DISPLAY", "WAYLAND_DISPLAY"})
        if (const char* v = std::getenv(var); v && *v)
            names += (names.empty() ? "" : " and ") + std::string(var) + "=" + v;
    return names;
}
}  // namespace

std::unique_ptr<Window> Window::open(const std::string& title, int width, int height, std::string& error) {
    if (!displayAvailable()) {
        error = "no display to open a window on (neither DISPLAY nor WAYLAND_DISPLAY is set)";
        return nullptr;
    }
    // Asked before SDL starts, so this return has nothing to shut down.
    if (!epoxyLibraryFault().empty()) {
        error = "cannot draw: " + epoxyLibraryFault();
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS) != 0) {
        error = std::string("cannot start the video system: ") + SDL_GetError();
        return nullptr;
    }
    // Where DISPLAY names a display that does not answer, SDL falls back to a driver that shows nothing,
    // and the game would play unseen until it is killed; only a player who asks for one gets it.
    const char* driver = SDL_GetCurrentVideoDriver();
    // A variable that is set but empty does not count as asking.
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    if (driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0) &&
        !(asked && *asked)) {
        // No Window exists yet whose destructor would stop the subsystems, so they are stopped
        // here, with the same flags they were started with.
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS);
        error = "no display answers at " + displayNames();
        return nullptr;
    }
    // SDL uses these attributes when it creates the window and the context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    // From here on a failed return destroys w, whose destructor frees what was made and stops the
    // subsystems. The error text is copied before that, since further SDL calls may replace it.
    std::unique_ptr<Window> w(new Window());
    w->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                  height, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE);
    if (!w->window_) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    w->context_ = SDL_GL_CreateContext(w->window_);
    if (!w->context_) {
        error = std::string("cannot get OpenGL 3.3: ") + SDL_GetError();
        return nullptr;
    }
    SDL_GL_MakeCurrent(w->window_, w->context_);
    w->textures_ = std::make_unique<GlTextureCache>();
    return w;
}

// Textures go while their context still exists, and the context before its window. Either pointer
// is null when open failed before making it.
Window::~Window() {
    textures_.reset();
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS);
}

void Window::pumpEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT || (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE))
            closeRequested_ = true;
        if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) focused_ = false;
        if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) focused_ = true;
        // Close and focus changes were noted above and still go on to the listeners; only a screen
        // mode key stops here.
        if (takeScreenModeKey(e)) continue;
        listeners_.dispatch(e);
    }
}

// Holding F11 sends one press, then repeats, then a release: the press toggles, and the rest are
// swallowed without toggling.
bool Window::takeScreenModeKey(const SDL_Event& e) {
    if (e.type != SDL_KEYDOWN && e.type != SDL_KEYUP) return false;
    const SDL_Keycode key = e.key.keysym.sym;
    const bool altEnter = (key == SDLK_RETURN || key == SDLK_KP_ENTER) && (e.key.keysym.mod & KMOD_ALT);
    if (key != SDLK_F11 && !altEnter) return false;
    if (e.type == SDL_KEYDOWN && !e.key.repeat) setFullscreen(!fullscreen_);
    return true;
}

// The flag changes only when SDL reports success, so the next toggle starts from the mode the
// window is really in.
void Window::setFullscreen(bool fullscreen) {
    // The desktop's own mode: no mode switch, the picture and the UI follow the new drawable size.
    if (SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0)
        fullscreen_ = fullscreen;
}

int Window::drawableWidth() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return w;
}

int Window::drawableHeight() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return h;
}

// Asking again for the interval already set returns early, so a caller may repeat it every frame.
void Window::setSwapInterval(int interval) {
    if (interval == swapInterval_) return;
    SDL_GL_SetSwapInterval(interval);
    swapInterval_ = interval;
}

void Window::swap() {
    SDL_GL_SwapWindow(window_);
}

// Call it before swap, because the back buffer's content is undefined afterwards. It leaves
// framebuffer 0 bound and the pack alignment at 1.
std::vector<unsigned char> Window::readPixels() const {
    int w = drawableWidth(), h = drawableHeight();
    std::vector<unsigned char> rows(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    // Rows must come without padding, as the buffer has room for exactly w * h * 4 bytes.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    // GL reads bottom-up; pictures are stored top-down.
    std::vector<unsigned char> out(rows.size());
    // A picture 2 wide and 3 high has a stride of 8: y = 0 copies the row at byte 16, y = 1 the
    // one at 8 and y = 2 the one at 0.
    std::size_t stride = static_cast<std::size_t>(w) * 4;
    for (int y = 0; y < h; ++y)
        std::copy_n(rows.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(h - 1 - y) * stride),
                    stride, out.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(y) * stride));
    return out;
}

}  // namespace skraal::engine
