// The window's devices under a virtual display: controllers announced twice, unplugged controllers,
// a mouse used after the screen was touched, and the cursor settings.
#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>
#include <string>

#include "engine/input/SdlDevices.h"
#include "engine/render/Window.h"
#include "tests/support/VirtualDisplay.h"

namespace {

using skraal::engine::InputBindings;
using skraal::engine::SdlDevices;
using skraal::engine::Window;

// Pushes SDL events through a real window and checks what SdlDevices makes of them. An event goes
// from send into SDL's queue, pumpEvents hands it to the devices, and the next poll turns what was
// gathered into the state of a platform::Input. The other way round, poll takes the cursor wishes
// in that Input, the time scale and the focus, and sets SDL's mouse capture and cursor. A test
// therefore sends first, polls with the next frame number and only then reads.
class SdlDevicesTest : public ::testing::Test {
  protected:
    // A fatal failure here keeps the test body from running, so the tests use window_ without
    // checking it. The display is asked for first, as the window needs one to open on.
    void SetUp() override {
        const auto& display = skraal::test::VirtualDisplay::shared();
        ASSERT_FALSE(display.name().empty()) << display.error();
        std::string error;
        window_ = Window::open("devices", 64, 64, error);
        ASSERT_TRUE(window_) << error;
        window_->pumpEvents();  // what opening the window reports is no part of the cases
    }

    // Queues an event and lets the window hand it out.
    void send(SDL_Event e) {
        // SDL copies the event into its queue, so a caller may change its own copy and send it
        // again, as the tests do for a release.
        SDL_PushEvent(&e);
        window_->pumpEvents();
    }

    void sendFocus(bool focused) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = SDL_GetWindowID(window_->sdlWindow());
        e.window.event = focused ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST;
        send(e);
    }

    // The devices keep looking at the window and the time, so they are locals of the tests and go
    // before these members do.
    std::unique_ptr<Window> window_;
    platform::Time time_;
    platform::Input input_;
};

TEST_F(SdlDevicesTest, ControllerIsReadOnceAndClosedWhenUnplugged) {
    // The controller type with the full set of axes and buttons, and no hats, lets SDL treat the
    // virtual joystick as a game controller, which the second assertion confirms.
    int device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                           SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(device, 0) << SDL_GetError();
    ASSERT_TRUE(SDL_IsGameController(device));
    // Taken while the device is attached. The id stays with this controller, whereas a device
    // index is only a place in the current list.
    SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(device);
    // The test's own handle, needed to move the axis. SDL counts openings, so closing it later
    // does not close the controller for the devices.
    SDL_Joystick* stick = SDL_JoystickOpen(device);
    ASSERT_TRUE(stick);

    // Present when the devices start, and announced by SDL's add event as well.
    SdlDevices devices(*window_, time_, InputBindings::defaults());
    // 0.6 of 32767 is cut to 19660, which reads back as just under 0.6. A stick counted twice
    // would give 1.2, or 1 if limited, far outside the tolerance.
    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTX, static_cast<Sint16>(0.6f * 32767));
    window_->pumpEvents();
    devices.poll(1, input_);
    EXPECT_NEAR(input_.axis("Horizontal"), 0.6f, 0.01f) << "the stick counts once";
    // SDL finds a controller by its id only while it is open. The test opened just the joystick,
    // so it must be the devices that opened this.
    EXPECT_TRUE(SDL_GameControllerFromInstanceID(id));

    SDL_JoystickClose(stick);
    ASSERT_EQ(SDL_JoystickDetachVirtual(device), 0) << SDL_GetError();
    // Hands out the removal; the controller has to be closed by that alone, before another poll.
    window_->pumpEvents();
    EXPECT_FALSE(SDL_GameControllerFromInstanceID(id)) << "an unplugged controller is closed";
    devices.poll(2, input_);
    EXPECT_FLOAT_EQ(input_.axis("Horizontal"), 0.0f);
}

TEST_F(SdlDevicesTest, MouseCountsAfterATouchButTouchesImitatingItDoNot) {
    struct Case {
        const char* what;
        Uint32 source;
        bool counted;
    };
    for (Case c : {Case{"the real mouse", 0, true}, Case{"a finger's imitation", SDL_TOUCH_MOUSEID, false}}) {
        // Devices and input are new for each case, so neither the touch nor a held button carries
        // over to the next.
        SdlDevices devices(*window_, time_, InputBindings::defaults());
        platform::Input input;
        SDL_Event finger{};
        finger.type = SDL_FINGERDOWN;
        finger.tfinger.x = finger.tfinger.y = 0.5f;
        send(finger);
        finger.type = SDL_FINGERUP;
        send(finger);
        // Without a touch on record the case would say nothing about a mouse used after one.
        ASSERT_TRUE(devices.touchUsed());

        SDL_Event motion{};
        motion.type = SDL_MOUSEMOTION;
        motion.motion.which = c.source;
        // 20 pixels are expected as 2.0 on "Mouse X", a tenth for each pixel.
        motion.motion.xrel = 20;
        send(motion);
        SDL_Event press{};
        press.type = SDL_MOUSEBUTTONDOWN;
        press.button.which = c.source;
        press.button.button = SDL_BUTTON_LEFT;
        send(press);
        devices.poll(1, input);
        EXPECT_FLOAT_EQ(input.axis("Mouse X"), c.counted ? 2.0f : 0.0f) << c.what;
        EXPECT_EQ(input.button("WeaponShoot"), c.counted) << c.what;

        press.type = SDL_MOUSEBUTTONUP;
        send(press);
        devices.poll(2, input);
        EXPECT_FALSE(input.button("WeaponShoot")) << c.what << ": released";
        EXPECT_FLOAT_EQ(input.axis("Mouse X"), 0.0f) << c.what << ": movement is per frame";
    }
}

// A frame that takes longer than a tap (a slow machine, a loaded one) still sees the tap: the key or
// button counts as held for one poll, then as let go.
TEST_F(SdlDevicesTest, ATapShorterThanAFrameIsHeldForOnePoll) {
    struct Case {
        const char* what;
        const char* button;
        Uint32 down, up;
    };
    for (Case c : {Case{"Escape", "Pause", SDL_KEYDOWN, SDL_KEYUP},
                   Case{"the left mouse button", "WeaponShoot", SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}}) {
        SdlDevices devices(*window_, time_, InputBindings::defaults());
        platform::Input input;
        SDL_Event e{};
        e.type = c.down;
        // SDL_Event is a union, so only the part that belongs to the event's type may be filled
        // in.
        if (c.down == SDL_KEYDOWN) {
            e.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
            e.key.keysym.sym = SDLK_ESCAPE;
        } else {
            e.button.button = SDL_BUTTON_LEFT;
        }
        send(e);
        // Only the type changes, so the same key or button is let go. Both events are handed out
        // before the first poll, which must still see the press.
        e.type = c.up;
        send(e);
        devices.poll(1, input);
        EXPECT_TRUE(input.buttonDown(c.button)) << c.what << " tapped between two polls";
        devices.poll(2, input);
        EXPECT_FALSE(input.button(c.button)) << c.what << " let go by the next poll";
    }
}

TEST_F(SdlDevicesTest, MouseIsCapturedWhilePlayingAndFreedByAPauseOrLostFocus) {
    SdlDevices devices(*window_, time_, InputBindings::defaults());
    input_.setCursorLocked(true);  // the first-person look holds the mouse
    input_.setCursorVisible(false);
    devices.poll(1, input_);
    EXPECT_EQ(SDL_GetRelativeMouseMode(), SDL_TRUE) << "playing: the mouse looks around";
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);

    time_.setTimeScale(0);  // a pause panel
    devices.poll(2, input_);
    EXPECT_EQ(SDL_GetRelativeMouseMode(), SDL_FALSE) << "paused: the pointer is free for the panel";
    // The game still wishes the cursor hidden, but that wish came with a lock the pause holds
    // back, so the pointer is shown.
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);

    // Time runs again, so the lost focus alone has to free the mouse.
    time_.setTimeScale(1);
    sendFocus(false);
    devices.poll(3, input_);
    EXPECT_FALSE(window_->focused());
    EXPECT_EQ(SDL_GetRelativeMouseMode(), SDL_FALSE) << "the window lost the focus: the mouse is let go";
    sendFocus(true);
    devices.poll(4, input_);
    EXPECT_EQ(SDL_GetRelativeMouseMode(), SDL_TRUE);

    // Comes after the capture is back, so that only the touch controls can be what ends it.
    devices.showTouchControls();
    devices.poll(5, input_);
    EXPECT_EQ(SDL_GetRelativeMouseMode(), SDL_FALSE) << "touch controls need no captured mouse";
}

// The pause menu, the inventory and notes leave the time running and ask for the pointer instead.
TEST_F(SdlDevicesTest, MouseIsFreedWhileTheGameAsksForThePointerWithTimeRunning) {
    SdlDevices devices(*window_, time_, InputBindings::defaults());
    input_.setCursorLocked(true);
    input_.setCursorVisible(false);
    devices.poll(1, input_);
    ASSERT_EQ(SDL_GetRelativeMouseMode(), SDL_TRUE);

    input_.setCursorLocked(false);  // the pause menu opens; time runs on
    input_.setCursorVisible(true);
    devices.poll(2, input_);
    // Rules out a pause as the cause: the changed cursor wishes alone free the mouse.
    EXPECT_EQ(time_.timeScale(), 1.0f);
    EXPECT_EQ(SDL_GetRelativeMouseMode(), SDL_FALSE) << "the pause menu's buttons need the pointer";
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);

    input_.setCursorLocked(true);  // back to the game
    input_.setCursorVisible(false);
    devices.poll(3, input_);
    EXPECT_EQ(SDL_GetRelativeMouseMode(), SDL_TRUE) << "resuming captures the mouse again";
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);
}

TEST_F(SdlDevicesTest, AFreePointerIsShownAsTheGameWishes) {
    SdlDevices devices(*window_, time_, InputBindings::defaults());
    time_.setTimeScale(0);
    input_.setCursorVisible(false);
    // No lock is asked for here, so the hidden cursor the game wishes holds even while paused.
    devices.poll(1, input_);
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);

    // Left alone while the wish stays the same.
    SDL_ShowCursor(SDL_ENABLE);
    // The cursor was shown without the devices knowing. A poll that set it every frame would hide
    // it again.
    devices.poll(2, input_);
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);

    // The wish is now a visible cursor, yet the capture wins while time runs; the pause below ends
    // the capture and the wish counts again.
    input_.setCursorVisible(true);
    input_.setCursorLocked(true);
    time_.setTimeScale(1);
    devices.poll(3, input_);
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE) << "a captured cursor is hidden";
    time_.setTimeScale(0);
    devices.poll(4, input_);
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);
}

}  // namespace
