#pragma once
// The game's window with its OpenGL 3.3 context. Events go to the listeners (UI, devices) when pumped;
// closing the window asks the run to end. Alt+Enter and F11 switch between the window and the whole
// screen (those keys reach no listener); the window tracks whether it has the keyboard focus.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/EventListeners.h"

union SDL_Event;
struct SDL_Window;

namespace skraal::engine {

class GlTextureCache;

class Window {
  public:
    // Null, with the reason in error, when there is no display or no OpenGL 3.3.
    static std::unique_ptr<Window> open(const std::string& title, int width, int height, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Takes the pending events to the listeners; notes a close.
    void pumpEvents();
    // The listener hears events while the handle lives.
    [[nodiscard]] EventListeners::Handle addEventListener(std::function<void(const SDL_Event&)> listener) {
        return listeners_.add(std::move(listener));
    }
    bool closeRequested() const { return closeRequested_; }
    bool focused() const { return focused_; }
    bool fullscreen() const { return fullscreen_; }
    void setFullscreen(bool fullscreen);

    int drawableWidth() const;
    int drawableHeight() const;
    void setSwapInterval(int interval);
    void swap();
    // The picture drawn so far this frame, RGBA rows from the top.
    std::vector<unsigned char> readPixels() const;

    SDL_Window* sdlWindow() const { return window_; }
    void* glContext() const { return context_; }
    GlTextureCache& textures() { return *textures_; }

  private:
    Window() = default;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    // Whether a key event switches the screen mode; it does so when it does.
    bool takeScreenModeKey(const SDL_Event& e);
    bool closeRequested_ = false;
    bool focused_ = true;
    bool fullscreen_ = false;
    int swapInterval_ = -1;
    EventListeners listeners_;
    std::unique_ptr<GlTextureCache> textures_;
};

// Whether this process can reach a display to open a window on.
bool displayAvailable();

}  // namespace skraal::engine
