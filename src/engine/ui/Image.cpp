/*
 * Makes an image's fields known to the reflection and keeps its fill amount between 0 and 1, the
 * range the drawing code takes it in.
 */
#include "platform/ui/Image.h"

#include "platform/Reflection.h"
#include "platform/render/Sprite.h"

SKRAAL_CLASS_AS(platform::Image, "Image") {
    using platform::Image;
    c.base<platform::Graphic>();
    c.field("sprite", &Image::sprite);
    // Scene files say "imageType": "type" names the component there.
    c.field("imageType", &Image::type);
    c.field("fillMethod", &Image::fillMethod);
    c.field("fillOrigin", &Image::fillOrigin);
    c.field("preserveAspect", &Image::preserveAspect);
    // Loaded amounts pass through the setter too, so 1.4 becomes 1.
    c.property("fillAmount", &Image::fillAmount, &Image::setFillAmount);
}

namespace platform {

void Image::setFillAmount(float amount) {
    fillAmount_ = mathf::clamp01(amount);
}

}  // namespace platform
