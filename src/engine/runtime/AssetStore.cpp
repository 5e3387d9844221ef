/*
 * Loads assets and templates on first request and hands out the same object after that. Callers
 * that can go on without the object use find and prototype, which log a content failure and return
 * null; require and prototypeOrFail instead fail the value being read. Reading an asset recurses:
 * load calls read, whose fields come back through require to load. The maps are consulted before
 * anything is read, and the nesting limits with the set of open templates keep the recursion
 * bounded.
 */
#include "engine/runtime/AssetStore.h"

#include "engine/runtime/JsonReader.h"
#include "engine/runtime/ObjectFileLoader.h"
#include "platform/Log.h"

namespace platform {

AssetStore::~AssetStore() = default;

// Providers are tried in the order they were added and the first matching prefix wins, so a longer
// prefix must be added before a shorter one that it starts with.
void AssetStore::addProvider(std::string prefix, Provider provider) {
    providers_.emplace_back(std::move(prefix), std::move(provider));
}

// The reference outlives the move because the asset itself stays where it is on the heap. Adding
// under an id already held destroys the earlier asset.
Asset& AssetStore::add(std::string id, std::unique_ptr<Asset> asset) {
    setId(*asset, id);
    Asset& ref = *asset;
    if (addedInLoad_) addedInLoad_->push_back(id);
    assets_[id] = std::move(asset);
    return ref;
}

Asset& AssetStore::load(std::string_view id) {
    if (auto it = assets_.find(id); it != assets_.end()) return *it->second;
    // Assets read for this one may point at it and at each other, so a load that fails takes back every
    // asset added since it began; a failure that reaches the outermost load takes back all of it.
    std::vector<std::string> added;
    const bool outermost = !addedInLoad_;
    // The list is local to the outermost call, so both ways out set the pointer back to null.
    if (outermost) addedInLoad_ = &added;
    // An inner load shares the list but takes back only what follows its own mark. If A is added
    // and one of its fields then loads B, B's mark is 1: its failure erases from entry 1 on, and
    // A's failure then erases entry 0.
    const std::size_t mark = addedInLoad_->size();
    ++assetsLoading_;
    try {
        Asset& asset = read(id);
        --assetsLoading_;
        if (outermost) addedInLoad_ = nullptr;
        return asset;
    } catch (...) {
        --assetsLoading_;
        for (std::size_t i = mark; i < addedInLoad_->size(); ++i) assets_.erase((*addedInLoad_)[i]);
        addedInLoad_->resize(mark);
        if (outermost) addedInLoad_ = nullptr;
        throw;
    }
}

Asset& AssetStore::read(std::string_view id) {
    for (auto& [prefix, provider] : providers_)
        if (id.starts_with(prefix)) {
            auto made = provider(id);
            if (!made) throw ContentError("no generated asset \"" + std::string(id) + "\"");
            return add(std::string(id), std::move(made));
        }
    const std::string file = contentDir_ + "/assets/" + std::string(id) + ".json";
    nlohmann::json doc = readJsonFile(file);
    ContentScope scope;
    scope.file = file;
    scope.object = [](std::string_view, const ValueReader& at) -> GameObject& {
        at.fail("an asset id (assets cannot refer to scene objects)");
        __builtin_unreachable();
    };
    // References go through require, so each gets the depth and type checks.
    scope.asset = [this](std::string_view other, const std::type_info& type,
                         const ValueReader& at) -> Asset& { return require(other, type, at); };
    JsonReader top(doc, "", scope);
    auto type = top.member("class");
    if (!type) top.fail("an asset with a \"class\"");
    const ClassInfo* info = Registry::instance().byName(type->asString());
    // The kind must be checked here because the static_cast below checks nothing.
    if (!info || info->kind != ClassKind::Asset || !info->create) type->fail("an asset type");
    auto made = info->create();
    auto* asset = static_cast<Asset*>(made.release());
    // Registered before its fields are read, so assets may refer to each other.
    Asset& ref = add(std::string(id), std::unique_ptr<Asset>(asset));
    top.forEachMember([&](const std::string& key, const ValueReader& value) {
        if (key == "class") return;
        // A key that names no field fails the whole asset, so a misspelt one is not passed over.
        // The field may be declared in a base class, hence the self call on the declaring class.
        const ClassInfo::BoundField* bound = info->findField(key);
        if (!bound) value.fail("a field of " + info->name);
        bound->field->read(bound->declaringClass->self(&ref), value);
    });
    return ref;
}

// With 32 assets still being read, a 33rd is refused unless it is already in the map, where it
// needs no more reading. Assets that refer to each other in a circle end the same way: the one
// begun first is found in the map, perhaps with fields still unfilled.
Asset& AssetStore::require(std::string_view id, const std::type_info& type, const ValueReader& at) {
    if (assetsLoading_ >= kMaxAssetNesting && !assets_.contains(id))
        at.fail("assets referring to others at most " + std::to_string(kMaxAssetNesting) + " deep");
    Asset* asset = nullptr;
    try {
        asset = &load(id);
    } catch (const ContentError& e) {
        // Raised again at the referring field, with the inner reason in brackets.
        at.fail("an asset id that loads (" + std::string(e.what()) + ")");
    }
    const ClassInfo* info = Registry::instance().of(*asset);
    if (!info || !info->isA(std::type_index(type))) at.fail("an asset of the field's type");
    return *asset;
}

Asset* AssetStore::find(std::string_view id, const std::type_info& type) {
    try {
        Asset& asset = load(id);
        const ClassInfo* info = Registry::instance().of(asset);
        if (info && info->isA(std::type_index(type))) return &asset;
        log_.error("asset \"" + std::string(id) + "\" is not of the type asked for");
    } catch (const ContentError& e) {
        log_.error(e.what());
    }
    return nullptr;
}

// A finished template is returned before any check. With 16 templates open, a 17th fails; insert
// returns false for a name that is still being read, which means the template contains itself.
GameObject* AssetStore::prototypeOrFail(const std::string& name, const ValueReader& at) {
    if (auto it = prototypes_.find(name); it != prototypes_.end()) return it->second.get();
    if (!world_) at.fail("a template (templates need a world)");
    if (templatesLoading_.size() >= kMaxTemplateNesting)
        at.fail("templates placed inside each other at most " + std::to_string(kMaxTemplateNesting) +
                " deep");
    if (!templatesLoading_.insert(name).second) at.fail("a template that does not contain itself");
    ObjectTree tree;
    try {
        tree = ObjectFileLoader(*world_, *this).loadTemplate(contentDir_ + "/templates/" + name + ".json");
    } catch (const ContentError& e) {
        // Must come before fail, which does not return; a name left in the set would make the next
        // attempt look like a template inside itself.
        templatesLoading_.erase(name);
        at.fail("a template that loads (" + std::string(e.what()) + ")");
    }
    templatesLoading_.erase(name);
    // The first node is the root and the one handed out. The other nodes move to prototypeParts_,
    // or they would be destroyed with the tree at the end of this call.
    GameObject* root = tree.nodes.front().get();
    prototypes_.emplace(name, std::move(tree.nodes.front()));
    for (std::size_t i = 1; i < tree.nodes.size(); ++i) prototypeParts_.push_back(std::move(tree.nodes[i]));
    return root;
}

GameObject* AssetStore::prototype(std::string_view name) {
    if (auto it = prototypes_.find(name); it != prototypes_.end()) return it->second.get();
    nlohmann::json none;
    // Gives prototypeOrFail a reader to fail at, under the template's name. Its two lookup
    // functions stay empty because no value is read through it.
    ContentScope scope{"templates/" + std::string(name), {}, {}};
    JsonReader at(none, "", scope);
    try {
        return prototypeOrFail(std::string(name), at);
    } catch (const ContentError& e) {
        log_.error(e.what());
        return nullptr;
    }
}

}  // namespace platform
