#pragma once
// The pop-up service: one instance that survives scene changes and shows named message panels with a
// heading, a text, a sound and an optional effect, closed by their OK button or after a few seconds.
#include <string>
#include <vector>

#include "frontend/Popup.h"
#include "platform/Behaviour.h"
#include "platform/Ref.h"
#include "platform/Routine.h"

namespace platform {
class AudioSource;
}

class GenericPopup : public platform::Behaviour {
  public:
    static inline platform::Ref<GenericPopup> instance;
    platform::Ref<platform::AudioSource> startAudioSource;
    std::vector<Popup> popups;

    // Shows the pop-up of that name with these texts, hiding itself after 3 s when DisablePopup is set;
    // false (and an error in the log) when there is none of that name.
    bool ShowPopup(const std::string& name, const std::string& heading, const std::string& description,
                   bool DisablePopup);
    void BtnOkClick(platform::GameObject* ObjectToDisable);
    void OnPoppersDestroy(platform::GameObject* poppers);

    void awake() override;

  private:
    platform::Routine okbuttonOff(platform::Ref<platform::GameObject> panel);
    platform::Routine destroyPoppersLater(platform::Ref<platform::GameObject> poppers);
};
