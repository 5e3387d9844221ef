/*
 * Shows a message on a text line and clears it after a fixed wait, with one routine started per
 * message.
 */
#include "inventory/Noct_UITextManager.h"

#include "platform/Reflection.h"
#include "platform/World.h"
#include "platform/ui/Text.h"

namespace {
constexpr float kShownSeconds = 2;
}  // namespace

void Noct_UITextManager::start() {
    if (platform::GameObject* line = world().find("itemInteraction"))
        mainText = line->getComponent<platform::Text>();
}

void Noct_UITextManager::ShowTextInfo(const std::string& text) {
    startRoutine(ShowText(text), "ShowText");
}

// The text is taken by value so that the routine owns its copy however long the caller's string
// lives.
platform::Routine Noct_UITextManager::ShowText(std::string text) {
    if (mainText) mainText->text = std::move(text);
    co_await platform::waitSeconds(kShownSeconds);
    // With messages at 0 s and 1 s, the first routine clears the line at 2 s.
    if (mainText) mainText->text.clear();
}

SKRAAL_CLASS(Noct_UITextManager) {
    c.base<platform::Behaviour>();
    c.field("mainText", &Noct_UITextManager::mainText);
    c.method("ShowTextInfo", &Noct_UITextManager::ShowTextInfo);
}
