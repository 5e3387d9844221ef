#include "level/ProgressBar.h"

#include "platform/Reflection.h"

SKRAAL_CLASS_AS(Skraal::ProgressBar, "ProgressBar") {
    c.base<platform::Behaviour>();
    c.field("chainObject", &Skraal::ProgressBar::chainObject);
    c.field("targetObject", &Skraal::ProgressBar::targetObject);
    c.field("useAnimation", &Skraal::ProgressBar::useAnimation);
    c.field("actObject", &Skraal::ProgressBar::actObject);
}
