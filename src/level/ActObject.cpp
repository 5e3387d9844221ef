#include "level/ActObject.h"

#include "platform/Reflection.h"

namespace Skraal {

void ActObject::resetToDefault() {
    if (!defaultProperty || !property) return;
    property->objectName = defaultProperty->objectName;
    property->state = defaultProperty->state;
    property->type = defaultProperty->type;
}

}  // namespace Skraal

SKRAAL_CLASS_AS(Skraal::ActObject, "ActObject") {
    c.base<platform::Behaviour>();
    c.field("property", &Skraal::ActObject::property);
    c.field("defaultProperty", &Skraal::ActObject::defaultProperty);
}
