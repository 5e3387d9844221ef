#pragma once
// The pop-up that offers the privacy policy.
#include "platform/Behaviour.h"

class PrivacyPolicy : public platform::Behaviour {
  public:
    void btnYes();
    void btnNo();
};
