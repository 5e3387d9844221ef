// The window's UI under a virtual display, clicked with the mouse.
#include <gtest/gtest.h>

#include <SDL.h>
#include <epoxy/gl.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/render/Window.h"
#include "engine/ui/ImGuiUi.h"
#include "platform/Transform.h"
#include "platform/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "tests/support/TestContext.h"
#include "tests/support/VirtualDisplay.h"

namespace {

using namespace platform;
using skraal::engine::ImGuiUi;
using skraal::engine::Window;

constexpr int kWidth = 300, kHeight = 100;

class ImGuiUiTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const auto& display = skraal::test::VirtualDisplay::shared();
        ASSERT_FALSE(display.name().empty()) << display.error();
        std::string error;
        window_ = Window::open("ui", kWidth, kHeight, error);
        ASSERT_TRUE(window_) << error;
        // The context owns the UI, so the world's canvases are gone before it is.
        ui_ = &game_.context().provide(&Services::ui, std::make_unique<ImGuiUi>(*window_));
    }

    // A canvas filling the window at its own resolution.
    GameObject& windowCanvas() {
        GameObject& root = game_.world().createObject("Canvas");
        root.addComponent<Canvas>().referenceResolution = {kWidth, kHeight};
        auto& rect = root.addComponent<RectTransform>();
        rect.anchorMin = {0, 0};
        rect.anchorMax = {1, 1};
        rect.sizeDelta = {0, 0};
        return root;
    }

    // An element filling the horizontal third `column` (0 to 2) of its parent.
    GameObject& element(const char* name, Transform& parent, int column) {
        GameObject& object = game_.world().createObject(name);
        object.transform().setParent(&parent);
        auto& rect = object.addComponent<RectTransform>();
        rect.anchorMin = {static_cast<float>(column) / 3, 0};
        rect.anchorMax = {static_cast<float>(column + 1) / 3, 1};
        rect.sizeDelta = {0, 0};
        return object;
    }

    // A canvas object filling the window, drawn in the order of `sortingOrder`.
    GameObject& canvas(const char* name, int sortingOrder) {
        GameObject& root = game_.world().createObject(name);
        auto& canvas = root.addComponent<Canvas>();
        canvas.referenceResolution = {kWidth, kHeight};
        canvas.sortingOrder = sortingOrder;
        auto& rect = root.addComponent<RectTransform>();
        rect.anchorMin = {0, 0};
        rect.anchorMax = {1, 1};
        rect.sizeDelta = {0, 0};
        return root;
    }

    // One UI frame with the mouse at (x, y) from the top left, its left button as given.
    void frame(int x, int y, bool held) {
        SDL_WarpMouseInWindow(window_->sdlWindow(), x, y);
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.windowID = SDL_GetWindowID(window_->sdlWindow());
        e.motion.x = x;
        e.motion.y = y;
        SDL_PushEvent(&e);
        if (held != held_) {
            e = {};
            e.type = held ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
            e.button.windowID = SDL_GetWindowID(window_->sdlWindow());
            e.button.button = SDL_BUTTON_LEFT;
            e.button.state = held ? SDL_PRESSED : SDL_RELEASED;
            e.button.x = x;
            e.button.y = y;
            SDL_PushEvent(&e);
            held_ = held;
        }
        window_->pumpEvents();
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        ui_->draw();
    }

    bool greenAt(int x, int y) const {
        auto pixels = window_->readPixels();
        const unsigned char* p = &pixels[static_cast<std::size_t>((y * kWidth + x) * 4)];
        return p[0] < 50 && p[1] > 200 && p[2] < 50;
    }

    // The window outlives the game, whose UI draws into it.
    std::unique_ptr<Window> window_;
    skraal::test::TestContext game_;
    ImGuiUi* ui_ = nullptr;
    bool held_ = false;
};

TEST_F(ImGuiUiTest, PressMovingItsButtonOutOfThePanelLeavesThePanelWhole) {
    GameObject& root = windowCanvas();
    GameObject& panel = element("Panel", root.transform(), 0);
    auto& panelRect = *panel.getComponent<RectTransform>();
    panelRect.anchorMax = {1, 1};
    // The button leaves the panel when pressed; the images after it must still be drawn that frame.
    GameObject& leaving = element("Leave", panel.transform(), 0);
    auto& button = leaving.addComponent<Button>();
    int presses = 0;
    button.addClickListener([&] {
        ++presses;
        leaving.transform().setParent(&root.transform());
    });
    for (int column : {1, 2})
        element(column == 1 ? "Middle" : "Right", panel.transform(), column).addComponent<Image>().color =
            Color::green();
    game_.frames(1);

    int x = kWidth / 6, y = kHeight / 2;
    frame(x, y, false);
    frame(x, y, true);
    ASSERT_TRUE(greenAt(kWidth / 2, y) && greenAt(kWidth * 5 / 6, y)) << "both images show before";
    frame(x, y, false);
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(leaving.transform().parent(), &root.transform()) << "the press was delivered";
    EXPECT_TRUE(greenAt(kWidth / 2, y)) << "the image after the button was drawn in the press's frame";
    EXPECT_TRUE(greenAt(kWidth * 5 / 6, y));
}

// Where buttons overlap, the click goes to the one drawn last, on top: a later child over an earlier
// one, a canvas of a higher sorting order over one of a lower (made first or not).
TEST_F(ImGuiUiTest, WhereButtonsOverlapTheOneDrawnOnTopTakesTheClick) {
    GameObject& over = canvas("Over", 1);
    GameObject& under = canvas("Under", 0);
    std::vector<std::string> pressed;
    auto button = [&](const char* name, Transform& parent, int column) -> GameObject& {
        GameObject& object = element(name, parent, column);
        object.addComponent<Button>().addClickListener([&pressed, name] { pressed.push_back(name); });
        return object;
    };
    button("Wide", under.transform(), 0).getComponent<RectTransform>()->anchorMax = {1, 1};
    button("Middle", under.transform(), 1);
    button("Right", under.transform(), 2);
    button("OverRight", over.transform(), 2);
    game_.frames(1);
    for (int column = 0; column < 3; ++column) {
        const int x = kWidth * (2 * column + 1) / 6, y = kHeight / 2;
        frame(x, y, false);
        frame(x, y, true);
        frame(x, y, false);
    }
    EXPECT_EQ(pressed, (std::vector<std::string>{"Wide", "Middle", "OverRight"}));
}

// The menu closes its panels by scaling them to nothing: a closed panel's texts and buttons are gone.
TEST_F(ImGuiUiTest, APanelScaledToNothingShowsNoTextAndTakesNoPress) {
    GameObject& root = windowCanvas();
    GameObject& panel = element("Panel", root.transform(), 1);
    auto& text = panel.addComponent<Text>();
    text.text = "MMMM";
    text.fontSize = 40;
    text.color = Color::green();
    GameObject& button = element("Button", panel.transform(), 0);
    button.getComponent<RectTransform>()->anchorMax = {1, 1};
    int presses = 0;
    button.addComponent<Button>().addClickListener([&] { ++presses; });
    const int x = kWidth / 2, y = kHeight / 2;
    for (float scale : {0.0f, 1.0f}) {
        panel.transform().setLocalScale({scale, scale, scale});
        game_.frames(1);
        frame(x, y, false);
        frame(x, y, true);
        bool green = false;
        for (int px = 0; px < kWidth && !green; ++px)
            for (int py = 0; py < kHeight && !green; ++py) green = greenAt(px, py);
        frame(x, y, false);
        EXPECT_EQ(green, scale > 0) << "scale " << scale;
        EXPECT_EQ(presses, scale > 0 ? 1 : 0) << "scale " << scale;
    }
}

// A level still locked looks it: a control that cannot be used is drawn faded, label and all.
TEST_F(ImGuiUiTest, AControlThatCannotBeUsedIsDrawnFadedWithItsLabel) {
    GameObject& root = windowCanvas();
    GameObject& control = element("btnLevel", root.transform(), 0);
    control.addComponent<Image>().color = Color::green();
    auto& button = control.addComponent<Button>();
    element("Label", control.transform(), 2).addComponent<Image>().color = Color::green();
    for (bool usable : {true, false}) {
        button.interactable = usable;
        game_.frames(1);
        frame(kWidth - 1, 0, false);
        EXPECT_EQ(greenAt(kWidth / 6, kHeight / 2), usable) << (usable ? "usable" : "locked");
        EXPECT_EQ(greenAt(kWidth / 18 * 5, kHeight / 2), usable)
            << (usable ? "usable" : "locked") << ": its label";
    }
}

}  // namespace
