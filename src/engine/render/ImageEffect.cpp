// The image effect kinds share one registration file: each adds only its parameters to the base.
#include "platform/render/ImageEffect.h"

#include "platform/Reflection.h"
#include "platform/render/BloodOverlayEffect.h"
#include "platform/render/BlurEffect.h"
#include "platform/render/ColorCorrectionEffect.h"
#include "platform/render/FishEyeEffect.h"
#include "platform/render/GlitchEffect.h"
#include "platform/render/MotionBlurEffect.h"
#include "platform/render/TiltShiftEffect.h"

using namespace platform;

// The quoted names are independent of the C++ ones: renaming a member leaves its registered name
// unchanged until the string is edited too. `amount` is registered once, here; the kinds below
// name ImageEffect as their base instead of listing it again.
SKRAAL_CLASS_AS(ImageEffect, "ImageEffect") {
    c.base<Behaviour>();
    c.field("amount", &ImageEffect::amount);
}

SKRAAL_CLASS_AS(BlurEffect, "BlurEffect") {
    c.base<ImageEffect>();
    c.field("radius", &BlurEffect::radius);
}

SKRAAL_CLASS_AS(BloodOverlayEffect, "BloodOverlayEffect") {
    c.base<ImageEffect>();
    c.field("tint", &BloodOverlayEffect::tint);
    c.field("distortion", &BloodOverlayEffect::distortion);
}

SKRAAL_CLASS_AS(FishEyeEffect, "FishEyeEffect") {
    c.base<ImageEffect>();
    c.field("strengthX", &FishEyeEffect::strengthX);
    c.field("strengthY", &FishEyeEffect::strengthY);
}

SKRAAL_CLASS_AS(GlitchEffect, "GlitchEffect") {
    c.base<ImageEffect>();
    c.field("lineJitter", &GlitchEffect::lineJitter);
    c.field("colorDrift", &GlitchEffect::colorDrift);
}

SKRAAL_CLASS_AS(ColorCorrectionEffect, "ColorCorrectionEffect") {
    c.base<ImageEffect>();
    // BloodOverlayEffect registers a "tint" as well. The two are separate members of sibling
    // classes, so each member pointer has to name its own class.
    c.field("tint", &ColorCorrectionEffect::tint);
    c.field("saturation", &ColorCorrectionEffect::saturation);
    c.field("brightness", &ColorCorrectionEffect::brightness);
}

SKRAAL_CLASS_AS(MotionBlurEffect, "MotionBlurEffect") {
    c.base<ImageEffect>();
    // Registered under a name of its own, because "amount" already belongs to the base and both
    // apply to the same component.
    c.field("blurAmount", &MotionBlurEffect::blurAmount);
}

SKRAAL_CLASS_AS(TiltShiftEffect, "TiltShiftEffect") {
    c.base<ImageEffect>();
    c.field("focusArea", &TiltShiftEffect::focusArea);
    c.field("maxBlurSize", &TiltShiftEffect::maxBlurSize);
}
