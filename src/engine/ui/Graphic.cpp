#include "platform/ui/Graphic.h"

#include "platform/Reflection.h"
#include "platform/ui/Text.h"

SKRAAL_CLASS_AS(platform::Graphic, "Graphic") {
    c.base<platform::Behaviour>();
    c.field("color", &platform::Graphic::color);
    c.field("raycastTarget", &platform::Graphic::raycastTarget);
}

// Text adds only fields, so it is registered beside its base.
SKRAAL_CLASS_AS(platform::Text, "Text") {
    using platform::Text;
    c.base<platform::Graphic>();
    c.field("text", &Text::text);
    c.field("fontSize", &Text::fontSize);
    c.field("alignment", &Text::alignment);
}
