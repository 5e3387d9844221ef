/*
 * Turns scene and template JSON into a detached tree in two passes. The first creates the objects
 * with their settings, records each one's path and queues its component entries; the second fills
 * the component fields, when every path is known. A scene's base goes first into the same tree and
 * path map, then the scene's overrides, then its own objects. Queued entries point into the JSON
 * documents and scopes, so both must outlive the second pass, and the tree is taken last.
 */
#include "engine/runtime/ObjectFileLoader.h"

#include <algorithm>
#include <deque>
#include <filesystem>
#include <map>
#include <set>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/runtime/AssetStore.h"
#include "engine/runtime/JsonReader.h"
#include "platform/Layers.h"

namespace platform {

namespace {

const std::set<std::string, std::less<>> kObjectKeys = {
    "name", "tag", "layer", "active", "position", "rotation", "scale", "components", "children", "template"};
// An override names an object of the base scene by path and changes what an object entry can set.
const std::set<std::string, std::less<>> kOverrideKeys = {
    "path", "tag", "layer", "active", "position", "rotation", "components", "scale", "children"};

// "objects[0].components[1]" from "objects[0]" and "components[1]"; the top of a template has no path.
std::string memberPath(const std::string& base, const std::string& member) {
    return base.empty() ? member : base + "." + member;
}

// ("objects[0]", "children", 1) gives "objects[0].children[1]"; with an empty base, ("",
// "overrides", 2) gives "overrides[2]".
std::string elementPath(const std::string& base, const std::string& member, std::size_t index) {
    return memberPath(base, member) + "[" + std::to_string(index) + "]";
}

// One file being read: builds the tree in creation order, then reads the component fields.
class FileBuild {
  public:
    FileBuild(World& world, AssetStore& assets, const std::string& file) : world_(world), assets_(assets) {
        enter(file);
    }

    // Messages name the file being read; a scene and the bases it builds on each have one.
    ContentScope& enter(const std::string& file) {
        ContentScope& scope = scopes_.emplace_back();
        scope.file = file;
        // Both callbacks capture this, so a FileBuild must stay where it was constructed for as
        // long as its scopes are in use.
        scope.object = [this](std::string_view path, const ValueReader& at) -> GameObject& {
            return resolve(path, at);
        };
        scope.asset = [this](std::string_view id, const std::type_info& type,
                             const ValueReader& at) -> Asset& { return assets_.require(id, type, at); };
        scope_ = &scope;
        return scope;
    }
    // Makes an outer scene's scope current again after its base was read; otherwise errors in its
    // overrides and objects would name the base's file.
    void resume(ContentScope& scope) { scope_ = &scope; }

    void object(const nlohmann::json& node, const std::string& jsonPath, Transform* parent,
                const std::string& parentPath, int depth) {
        JsonReader at(node, jsonPath, *scope_);
        if (!node.is_object()) at.fail("an object");
        // The topmost object has depth 1, so 64 levels pass and an entry at depth 65 fails before
        // it is built.
        if (depth > ObjectFileLoader::kMaxChildDepth)
            at.fail("children nested at most " + std::to_string(ObjectFileLoader::kMaxChildDepth) + " deep");
        // An unknown key is an error, so a misspelt one is reported instead of silently having no
        // effect.
        for (auto it = node.begin(); it != node.end(); ++it)
            if (!kObjectKeys.contains(it.key()))
                JsonReader(it.value(), memberPath(jsonPath, it.key()), *scope_)
                    .fail(
                        "one of name, tag, layer, active, position, rotation, scale, components, children, "
                        "template");
        auto name = at.member("name");
        if (!name && !node.contains("template")) at.fail("an object with a \"name\"");

        GameObject* made;
        if (auto templ = at.member("template")) {
            made = &instantiateTemplate(templ->asString(), *templ, parent);
            // The rename comes before the path is formed, so the instance and its descendants are
            // registered under the new name. Without a "name" the template's own name stays.
            if (name) made->setName(name->asString());
        } else {
            made = &tree_.add(world_, name->asString(), parent);
        }
        GameObject& object = *made;
        const std::string path = parentPath + "/" + object.name();
        // emplace keeps an existing entry: of two siblings at "/Room/Lamp", the path leads to the
        // one built first.
        paths_.emplace(path, &object);
        // Only a template instance has children at this point; registering them lets overrides and
        // references reach inside it. Children listed in the entry register themselves when
        // settings builds them.
        registerDescendants(object, path);
        settings(object, node, at, path, depth, templateRoots_.contains(&object));
    }

    // {"path": "/Moon", ...}: sets on an object already built (from a base scene) what an object entry
    // sets; a component entry of a type the object has sets fields on that component.
    void overrideObject(const nlohmann::json& node, const std::string& jsonPath) {
        JsonReader at(node, jsonPath, *scope_);
        if (!node.is_object()) at.fail("an object");
        for (auto it = node.begin(); it != node.end(); ++it)
            if (!kOverrideKeys.contains(it.key()))
                JsonReader(it.value(), memberPath(jsonPath, it.key()), *scope_)
                    .fail("one of path, tag, layer, active, position, rotation, scale, components, children");
        auto path = at.member("path");
        if (!path) at.fail("an override with a \"path\"");
        const std::string target = path->asString();
        auto found = paths_.find(target);
        if (found == paths_.end()) path->fail("the path of an object of the base scene");
        // Counts as object() does, from 1 at the top: "/Room/Lamp" has depth 2, so a child added
        // by an override starts at 3 and the nesting limit carries on from there.
        int depth = 1;
        for (const Transform* t = found->second->transform().parent(); t; t = t->parent()) ++depth;
        settings(*found->second, node, at, target, depth, true);
    }

    // Fields are read once every object of the file exists, so references may point forward.
    void readFields() {
        // Entries are read in the order they were queued, so an override's fields come after those
        // its base set on the same component. Each uses the scope it was queued with, so a failure
        // names the file it came from.
        for (auto& pending : components_) {
            const JsonReader at(*pending.json, pending.path, *pending.scope);
            at.forEachMember([&](const std::string& key, const ValueReader& value) {
                // Already used to choose the component type; it is not a field.
                if (key == "class") return;
                const ClassInfo::BoundField* bound = pending.info->findField(key);
                if (!bound) value.fail("a field of " + pending.info->name);
                bound->field->read(bound->declaringClass->self(pending.component), value);
            });
        }
    }

    // A scene document: the objects of its base scene (and of the base's base) first, then its overrides
    // of those, then its own objects. `chain` names the scenes being read, the outermost first.
    void scene(const nlohmann::json& doc, std::vector<std::string>& chain) {
        // The reference stays valid while bases add scopes, because growing a deque at its end
        // does not move its elements.
        ContentScope& own = *scope_;
        JsonReader top(doc, "", own);
        if (!doc.is_object()) top.fail("an object with \"objects\"");
        auto base = top.member("base");
        auto objects = top.member("objects");
        if (!objects && !base) top.fail("an object with \"objects\"");
        if (base) {
            const std::string name = base->asString();
            // The name becomes part of a file path, so separators and a NUL are refused. The
            // explicit length 3 is needed, as the view would otherwise end before the NUL.
            if (name.empty() || name.find_first_of(std::string_view("/\\\0", 3)) != std::string::npos)
                base->fail("the name of a scene, without \"/\"");
            // If A has base B and B has base A, the chain is A, B when A comes up again, and the
            // message shows "A -> B -> A".
            if (std::find(chain.begin(), chain.end(), name) != chain.end()) {
                std::string loop;
                for (const std::string& link : chain) loop += link + " -> ";
                base->fail("a base that does not lead back to this scene (" + loop + name + ")");
            }
            // The chain also holds the outermost scene: the first base is checked at size 1, the
            // fourth at 4 and passes, the fifth at 5 and fails.
            if (chain.size() > ObjectFileLoader::kMaxBaseDepth)
                base->fail("bases at most " + std::to_string(ObjectFileLoader::kMaxBaseDepth) + " deep");
            const std::string file = assets_.contentDir() + "/scenes/" + name + ".json";
            std::error_code ec;
            // With the error code overload, a failed lookup counts as no such scene and is
            // reported at "base", not thrown as a filesystem error.
            if (!std::filesystem::is_regular_file(file, ec))
                base->fail("the name of a scene (there is no scene named \"" + name + "\")");
            // Kept until the FileBuild ends, since queued components point at nodes inside it.
            const nlohmann::json& baseDoc = documents_.emplace_back(readJsonFile(file));
            chain.push_back(name);
            enter(file);
            scene(baseDoc, chain);
            resume(own);
            chain.pop_back();
        }
        // Runs before this scene's own objects are built, so an override can reach only what the
        // base and earlier overrides made.
        if (auto list = top.member("overrides")) {
            if (!base) list->fail("overrides only in a scene with a \"base\"");
            for (std::size_t i = 0; i < list->size(); ++i)
                overrideObject(doc["overrides"][i], elementPath("", "overrides", i));
        }
        if (objects)
            for (std::size_t i = 0; i < objects->size(); ++i)
                object(doc["objects"][i], elementPath("", "objects", i), nullptr, "", 1);
    }

    ObjectTree take() { return std::move(tree_); }

  private:
    // Owns none of what it points to: the component belongs to its object, the JSON to a document
    // and the scope to scopes_.
    struct PendingComponent {
        Component* component;
        const ClassInfo* info;
        const nlohmann::json* json;
        std::string path;
        const ContentScope* scope;
    };

    template <class T>
    T read(const ValueReader& r) {
        T v{};
        FieldCodec<T>::read(v, r);
        return v;
    }

    void settings(GameObject& object, const nlohmann::json& node, const JsonReader& at,
                  const std::string& path, int depth, bool setsExisting) {
        // A key that is absent leaves the current value alone, so an override or a template entry
        // changes only what it lists.
        if (auto v = at.member("tag")) object.setTag(v->asString());
        if (auto v = at.member("layer")) object.setLayer(readLayer(*v));
        if (auto v = at.member("active")) object.setActive(v->asBool());
        if (auto v = at.member("position")) object.transform().setLocalPosition(read<Vector3>(*v));
        if (auto v = at.member("rotation")) object.transform().setLocalRotation(read<Quaternion>(*v));
        if (auto v = at.member("scale")) object.transform().setLocalScale(read<Vector3>(*v));
        if (auto list = at.member("components")) {
            for (std::size_t i = 0; i < list->size(); ++i)
                component(object, node["components"][i], elementPath(at.path(), "components", i),
                          setsExisting);
        }
        if (auto list = at.member("children")) {
            // The parameter named object hides the method, hence this->.
            for (std::size_t i = 0; i < list->size(); ++i)
                this->object(node["children"][i], elementPath(at.path(), "children", i), &object.transform(),
                             path, depth + 1);
        }
    }

    // Takes a number or a name: 15 and "Ground" give the same layer. A number is only checked for
    // range, so it can also choose a layer without a name.
    int readLayer(const ValueReader& r) {
        if (r.kind() == ValueReader::Kind::Number) {
            int layer = read<int>(r);
            if (layer < 0 || layer >= layers::kCount) r.fail("a layer from 0 to 31");
            return layer;
        }
        int layer = layers::nameToLayer(r.asString());
        if (layer < 0) r.fail("a layer name");
        return layer;
    }

    void component(GameObject& object, const nlohmann::json& node, const std::string& jsonPath,
                   bool setsExisting) {
        JsonReader at(node, jsonPath, *scope_);
        auto type = at.member("class");
        if (!type) at.fail("a component with a \"class\"");
        const std::string typeName = type->asString();
        const ClassInfo* info = Registry::instance().byName(typeName);
        if (!info || info->kind != ClassKind::Component) type->fail("a component type");
        // On a template instance (or an overridden object), an entry of a type the object already has sets
        // fields on that component.
        Component* target = nullptr;
        // The type must match exactly, and when the object has several components of it the last
        // one is taken. For a plain new object this is skipped, so two entries of one class add
        // two components.
        if (setsExisting)
            for (auto& c : object.components())
                if (Registry::instance().of(*c) == info) target = c.get();
        if (!target) {
            // Checked only when a component must be made; one that already exists can have its
            // fields set even if its type has no create.
            if (!info->create) type->fail("a component type that can be added");
            auto made = info->create();
            // The kind check above is what makes this cast valid; release passes ownership on to
            // the new pointer without a gap.
            target = &object.attach(std::unique_ptr<Component>(static_cast<Component*>(made.release())));
        }
        components_.push_back({target, info, &node, jsonPath, scope_});
    }

    GameObject& instantiateTemplate(const std::string& name, const ValueReader& at, Transform* parent) {
        GameObject* proto = assets_.prototypeOrFail(name, at);
        ObjectTree copy = world_.core().copyTree(*proto);
        GameObject& root = *copy.nodes.front();
        if (parent) root.transform().setParent(parent, false);
        // Only the owning handles move, not the objects, so root still refers to the instance
        // afterwards.
        for (auto& node : copy.nodes) tree_.nodes.push_back(std::move(node));
        // Remembered so that object() lets the entry's components set fields on the copied ones
        // instead of adding second ones.
        templateRoots_.insert(&root);
        return root;
    }

    void registerDescendants(GameObject& object, const std::string& path) {
        for (Transform* child : object.transform().children()) {
            const std::string childPath = path + "/" + child->gameObject().name();
            paths_.emplace(childPath, &child->gameObject());
            registerDescendants(child->gameObject(), childPath);
        }
    }

    GameObject& resolve(std::string_view path, const ValueReader& at) {
        // A leading "/" means an object built by this load, found by its full path; anything else
        // is a template name and gives the shared prototype, not a copy.
        if (!path.empty() && path.front() == '/') {
            auto it = paths_.find(path);
            if (it == paths_.end()) at.fail("the path of an object in this file");
            return *it->second;
        }
        return *assets_.prototypeOrFail(std::string(path), at);
    }

    World& world_;
    AssetStore& assets_;
    std::deque<ContentScope> scopes_;       // stable addresses: readers keep references to them
    std::deque<nlohmann::json> documents_;  // the bases' text, read by the pending components
    ContentScope* scope_ = nullptr;
    // Owns everything built so far; when reading throws, it is destroyed with the FileBuild.
    ObjectTree tree_;
    std::map<std::string, GameObject*, std::less<>> paths_;
    std::set<const GameObject*> templateRoots_;
    std::vector<PendingComponent> components_;
};

}  // namespace

ObjectTree ObjectFileLoader::loadScene(const std::string& file) {
    return loadSceneText(readContentFile(file), file);
}

ObjectTree ObjectFileLoader::loadSceneText(std::string_view text, const std::string& file) {
    // Declared before the build so that it is destroyed after it: queued components point into
    // this document.
    nlohmann::json doc = parseContent(text, file);
    FileBuild build(world_, assets_, file);
    // Starting with the scene's own name, "Menu" for "scenes/Menu.json", catches a scene that
    // names itself as its base.
    std::vector<std::string> chain{std::filesystem::path(file).stem().string()};
    build.scene(doc, chain);
    build.readFields();
    return build.take();
}

ObjectTree ObjectFileLoader::loadTemplate(const std::string& file) {
    nlohmann::json doc = readJsonFile(file);
    FileBuild build(world_, assets_, file);
    // The empty JSON path makes messages start at the member, as in "components[0]", while the
    // object itself is registered as "/" and its name.
    build.object(doc, "", nullptr, "", 1);
    build.readFields();
    return build.take();
}

}  // namespace platform
