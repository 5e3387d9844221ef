#include "level/ActProperty.h"

#include "platform/Reflection.h"

SKRAAL_CLASS_AS(Skraal::ActProperty, "ActProperty") {
    c.base<platform::Asset>();
    c.field("state", &Skraal::ActProperty::state);
    c.field("text", &Skraal::ActProperty::text);
    c.field("objectName", &Skraal::ActProperty::objectName);
    c.field("type", &Skraal::ActProperty::type);
}
