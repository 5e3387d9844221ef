/*
 * Looks up a configured panel by name, fills in its texts, activates it and starts the routines
 * that end it. The awake method publishes the instance, hides the panels and connects their OK
 * buttons, so it has to run before ShowPopup is of use. The routines hold references instead of
 * raw pointers, because a panel or effect may be destroyed while they wait.
 */
#include "frontend/GenericPopup.h"

#include "platform/Audio.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/Reflection.h"
#include "platform/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace {
constexpr float kAutoCloseSeconds = 3.0f;
constexpr float kEffectSeconds = 1.0f;
constexpr const char* kSoundKey = "Sound";
}  // namespace

void GenericPopup::awake() {
    instance = this;
    world().keepAcrossLoads(gameObject());
    for (const Popup& popup : popups) {
        if (popup.panel) popup.panel->setActive(false);
        // The listener captures its own copy of the panel reference and tests it at the click, so
        // it depends on neither the loop variable nor the panel still existing.
        if (popup.btn_ok)
            popup.btn_ok->addClickListener([panel = popup.panel] {
                if (panel) panel->setActive(false);
            });
    }
}

bool GenericPopup::ShowPopup(const std::string& name, const std::string& heading,
                             const std::string& description, bool DisablePopup) {
    const Popup* found = nullptr;
    for (const Popup& popup : popups)
        if (popup.popupName == name && popup.popupName != "null") {
            found = &popup;
            break;
        }
    if (!found) {
        world().log().error("popup " + name + " not available.");
        return false;
    }
    if (DisablePopup) startRoutine(okbuttonOff(found->panel), "okbuttonOff");
    if (found->heading) found->heading->text = heading;
    if (found->description) found->description->text = description;
    if (found->panel) found->panel->setActive(true);
    // Just the first additional object serves as the effect. It is destroyed after a second, not
    // hidden, so a later showing finds the reference empty and goes without it.
    if (!found->additionalObjs.empty())
        if (platform::GameObject* effect = found->additionalObjs.front().get()) {
            effect->setActive(true);
            startRoutine(destroyPoppersLater(effect), "OnPoppersDestroy");
        }
    // A sound setting that was never stored reads as 0, which means silent.
    if (world().prefs().getInt(kSoundKey, 0) == 1 && startAudioSource && found->audio)
        startAudioSource->playOneShot(found->audio);
    return true;
}

void GenericPopup::BtnOkClick(platform::GameObject* ObjectToDisable) {
    if (ObjectToDisable) ObjectToDisable->setActive(false);
}

void GenericPopup::OnPoppersDestroy(platform::GameObject* poppers) {
    if (poppers) world().destroy(*poppers);
}

platform::Routine GenericPopup::okbuttonOff(platform::Ref<platform::GameObject> panel) {
    co_await platform::waitSeconds(kAutoCloseSeconds);
    if (panel) panel->setActive(false);
}

platform::Routine GenericPopup::destroyPoppersLater(platform::Ref<platform::GameObject> poppers) {
    co_await platform::waitSeconds(kEffectSeconds);
    // An effect that vanished during the wait arrives here as null and is ignored.
    OnPoppersDestroy(poppers.get());
}

SKRAAL_CLASS(GenericPopup) {
    c.base<platform::Behaviour>();
    c.field("startAudioSource", &GenericPopup::startAudioSource);
    c.field("popups", &GenericPopup::popups);
    c.method("BtnOkClick", &GenericPopup::BtnOkClick);
}
