/*
 * Keeps a dropdown's chosen index within its options and its caption text in step with it.
 * setValue() tells the bound calls and the listeners of a change, while setValueWithoutNotify(),
 * which is also the setter for loaded data, only stores and shows the value.
 */
#include "platform/ui/Dropdown.h"

#include <algorithm>

#include "platform/Reflection.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Text.h"

SKRAAL_CLASS_AS(platform::DropdownOption, "DropdownOption") {
    c.field("text", &platform::DropdownOption::text);
    c.field("image", &platform::DropdownOption::image);
}

SKRAAL_CLASS_AS(platform::Dropdown, "Dropdown") {
    using platform::Dropdown;
    c.base<platform::Selectable>();
    c.field("options", &Dropdown::options);
    c.field("captionText", &Dropdown::captionText);
    c.property("value", &Dropdown::value, &Dropdown::setValueWithoutNotify);
    c.field("onValueChanged", &Dropdown::onValueChanged);
}

namespace platform {

// With three options, 7 becomes 2 and -1 becomes 0.
int Dropdown::constrain(int index) const {
    // Scene files may give the value before the options.
    if (options.empty()) return std::max(index, 0);
    return mathf::clamp(index, 0, static_cast<int>(options.size()) - 1);
}

void Dropdown::setValue(int index) {
    index = constrain(index);
    if (index == value_) return;
    value_ = index;
    // Index and caption are updated before anyone is told, so a listener that reads them sees the
    // new choice.
    refreshShownValue();
    for (const UiCall& call : onValueChanged) call.invoke(index);
    for (const auto& listener : listeners_) listener(index);
}

void Dropdown::setValueWithoutNotify(int index) {
    value_ = constrain(index);
    refreshShownValue();
}

void Dropdown::refreshShownValue() {
    if (Text* caption = captionText.get())
        caption->text = options.empty() ? std::string() : options[static_cast<std::size_t>(value_)].text;
}

// The caption is written again here, as the value may have been set before the options or the
// caption were there.
void Dropdown::start() {
    refreshShownValue();
}

}  // namespace platform
