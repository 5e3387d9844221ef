/*
 * Turns one animation file into a clip or controller. The class named in the file is looked up in
 * the registry, an object of it is created, and each remaining key is read into the field of that
 * name. References to other assets go back through the store, so the loader needs the store for as
 * long as it is used. A controller gets one more check before it is handed out: its names must
 * resolve.
 */
#include "engine/animation/AnimationFileLoader.h"

#include "engine/animation/ControllerIndex.h"
#include "engine/runtime/JsonReader.h"
#include "platform/animation/AnimatorController.h"

namespace skraal::engine {

using platform::Asset;
using platform::ValueReader;

std::unique_ptr<Asset> AnimationFileLoader::load(std::string_view id) const {
    const std::string file = store_.contentDir() + "/" + std::string(id) + ".json";
    nlohmann::json doc = platform::readJsonFile(file);
    platform::ContentScope scope;
    scope.file = file;
    // Installed so that a scene reference in an animation is refused with its place in the file.
    scope.object = [](std::string_view, const ValueReader& at) -> platform::GameObject& {
        at.fail("an asset id (animations cannot refer to scene objects)");
        // fail does not return; this tells the compiler that no reference is missing here.
        __builtin_unreachable();
    };
    // A controller's clips come this way, checked against the type the field asks for.
    scope.asset = [this](std::string_view other, const std::type_info& type,
                         const ValueReader& at) -> Asset& { return store_.require(other, type, at); };
    platform::JsonReader top(doc, "", scope);
    auto type = top.member("class");
    if (!type || type->kind() != ValueReader::Kind::String) top.fail("an animation with a \"class\"");
    const platform::ClassInfo* info = platform::Registry::instance().byName(type->asString());
    // Other registered classes are refused too, which is what makes the cast to Asset at the end
    // valid.
    if (!info ||
        !(info->isA(typeid(platform::AnimationClip)) || info->isA(typeid(platform::AnimatorController))))
        type->fail("\"AnimationClip\" or \"AnimatorController\"");
    std::unique_ptr<platform::Object> made = info->create();
    for (const std::string& key : top.memberNames()) {
        if (key == "class") continue;
        const platform::ClassInfo::BoundField* bound = info->findField(key);
        auto value = top.member(key);
        // A misspelt key stops the load instead of being skipped.
        if (!bound) value->fail("a field of " + info->name);
        bound->field->read(bound->declaringClass->self(made.get()), *value);
    }
    if (auto* controller = dynamic_cast<platform::AnimatorController*>(made.get())) {
        // Built only for its list of problems and then dropped; playback makes or shares its own.
        ControllerIndex index(*controller);
        if (!index.problems().empty()) {
            std::string text = file + ": the controller's names do not resolve:";
            for (const std::string& p : index.problems()) text += "\n  " + p;
            throw platform::ContentError(text);
        }
    }
    // Ownership passes straight from one pointer to the other, with nothing in between that could
    // throw.
    return std::unique_ptr<Asset>(static_cast<Asset*>(made.release()));
}

}  // namespace skraal::engine
