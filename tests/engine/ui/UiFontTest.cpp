// The UI's typeface under a virtual display: the real font for the window's layout scale, rebuilt on a
// resize, and the bitmap font with one log line when the font file is missing.
#include <gtest/gtest.h>

#include <SDL.h>
#include <imgui.h>

#include <memory>
#include <string>

#include "engine/render/Window.h"
#include "engine/runtime/LogSinks.h"
#include "engine/ui/ImGuiUi.h"
#include "engine/ui/UiFonts.h"
#include "platform/Log.h"
#include "platform/ui/Canvas.h"
#include "tests/support/TestContext.h"
#include "tests/support/VirtualDisplay.h"

namespace {

using skraal::engine::ImGuiUi;
using skraal::engine::UiFonts;
using skraal::engine::Window;

class UiFontTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const auto& display = skraal::test::VirtualDisplay::shared();
        ASSERT_FALSE(display.name().empty()) << display.error();
        std::string error;
        window_ = Window::open("fonts", 960, 540, error);
        ASSERT_TRUE(window_) << error;
        log_.addSink(sink_);
    }

    // The context owns the UI, so it goes after the world whose canvas it draws.
    template <class... FontFile>
    ImGuiUi& seatUi(const FontFile&... fontFile) {
        return game_.context().provide(&platform::Services::ui,
                                       std::make_unique<ImGuiUi>(*window_, &log_, fontFile...));
    }

    // Draws a frame of the UI with a phone-layout canvas (1920 x 1080) enabled.
    void drawWithCanvas(ImGuiUi& ui) {
        if (!canvas_) canvas_ = &game_.world().createObject("Canvas").addComponent<platform::Canvas>();
        window_->pumpEvents();
        ui.draw();
    }

    std::unique_ptr<Window> window_;
    platform::Log log_;
    std::shared_ptr<platform::MemoryLogSink> sink_ = std::make_shared<platform::MemoryLogSink>();
    skraal::test::TestContext game_;
    platform::Canvas* canvas_ = nullptr;
};

TEST_F(UiFontTest, TextsUseTheTypefaceAtTheLayoutScaleOfTheWindow) {
    ImGuiUi& ui = seatUi();
    drawWithCanvas(ui);
    EXPECT_TRUE(ui.fonts().usingTypeface());
    EXPECT_TRUE(sink_->records().empty());
    // Half the phone layout's size: a 30-unit text is 15 pixels, drawn from glyphs of that size.
    ImFont* font = ui.fonts().forPixels(15.0f);
    ASSERT_NE(font, nullptr);
    EXPECT_NEAR(font->FontSize, 15.0f, 1.0f);
    EXPECT_STRNE(font->GetDebugName(), "ProggyClean.ttf, 13px");

    SDL_SetWindowSize(window_->sdlWindow(), 1920, 1080);
    drawWithCanvas(ui);
    EXPECT_NEAR(ui.fonts().forPixels(30.0f)->FontSize, 30.0f, 1.0f) << "glyphs rebuilt for the new size";
}

TEST_F(UiFontTest, AMissingFontFileFallsBackToTheBitmapFontAndSaysSo) {
    const std::string missing = game_.dataDir() + "/NoSuchFont.ttf";
    ImGuiUi& ui = seatUi(missing);
    drawWithCanvas(ui);
    drawWithCanvas(ui);
    EXPECT_FALSE(ui.fonts().usingTypeface());
    ASSERT_NE(ui.fonts().forPixels(15.0f), nullptr) << "texts still have a font";
    EXPECT_EQ(sink_->count("UI font " + missing + " is missing: texts use the built-in bitmap font"), 1u);
}

}  // namespace
