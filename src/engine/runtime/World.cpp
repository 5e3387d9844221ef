/*
 * The face of the runtime towards game code: it hands out the services it was built with and
 * passes object creation, destruction, frame hooks and the frame itself on to its WorldCore. New
 * objects are built as a detached ObjectTree and become part of the world through adopt(). Lookups
 * walk the core's object list in order. The world built last is the one current() returns.
 */
#include "platform/World.h"

#include <cstdio>
#include <cstdlib>

#include "engine/runtime/WorldCore.h"

namespace platform {

namespace {
World* runningWorld = nullptr;

// A world may be built without some of its services. Asking for an absent one ends the program
// with the service's name on stderr, so callers never get a null reference.
template <class S>
S& require(S* service, const char* name) {
    if (!service) {
        std::fprintf(stderr, "skraal: the %s service is not part of this world\n", name);
        std::abort();
    }
    return *service;
}
}  // namespace

World::World(const Services& services) : services_(services), core_(std::make_unique<WorldCore>(*this)) {
    // A later world takes over as the current one, and the destructor therefore clears the pointer
    // only if it still names this world.
    runningWorld = this;
}

World::~World() {
    // The goodbyes of the objects may still reach the world and its core.
    core_->shutdown();
    core_.reset();
    // Cleared after the core is gone, so that onDisable and onDestroy callbacks run by the
    // shutdown can still find the world through current().
    if (runningWorld == this) runningWorld = nullptr;
}

World* World::current() {
    return runningWorld;
}

Time& World::time() const {
    return require(services_.time, "time");
}
Log& World::log() const {
    return require(services_.log, "log");
}
Random& World::random() const {
    return require(services_.random, "random");
}
Input& World::input() const {
    return require(services_.input, "input");
}
Prefs& World::prefs() const {
    return require(services_.prefs, "preferences");
}
Scenes& World::scenes() const {
    return require(services_.scenes, "scenes");
}
Assets& World::assets() const {
    return require(services_.assets, "assets");
}
Physics& World::physics() const {
    return require(services_.physics, "physics");
}
Navigation& World::navigation() const {
    return require(services_.navigation, "navigation");
}
Animation& World::animation() const {
    return require(services_.animation, "animation");
}
Audio& World::audio() const {
    return require(services_.audio, "audio");
}
Render& World::render() const {
    return require(services_.render, "render");
}
Ui& World::ui() const {
    return require(services_.ui, "ui");
}
Tween& World::tween() const {
    return require(services_.tween, "tween");
}
Device& World::device() const {
    return require(services_.device, "device");
}
Downloads& World::downloads() const {
    return require(services_.downloads, "downloads");
}
Ads& World::ads() const {
    return require(services_.ads, "ads");
}

// The object is adopted as a root first and parented afterwards. Its local pose is kept as it is,
// so it is read relative to the new parent.
GameObject& World::createObject(std::string name, Transform* parent) {
    ObjectTree tree;
    GameObject& object = tree.add(*this, std::move(name), nullptr);
    core_->adopt(std::move(tree));
    if (parent) object.transform().setParent(parent, false);
    return object;
}

// The copy stands where the original stands, also when the original is a child and the copy a root.
GameObject& World::instantiate(const GameObject& original, Transform* parent) {
    const Transform& placement = original.transform();
    return instantiate(original, placement.position(), placement.rotation(), parent);
}

GameObject& World::instantiate(const GameObject& original, Vector3 position, Quaternion rotation,
                               Transform* parent) {
    ObjectTree tree = core_->copyTree(original);
    GameObject& root = *tree.nodes.front();
    // Parent and pose are set while the tree is still detached, when refresh() ignores it. The
    // behaviours are woken by adopt() below and so see the final place already in awake. The
    // position and rotation given are world values, while the local scale stays the original's.
    if (parent) root.transform().setParent(parent, false);
    root.transform().setPosition(position);
    root.transform().setRotation(rotation);
    core_->adopt(std::move(tree));
    return root;
}

// Nothing is freed here: the object stays usable until the core next works through its queue,
// normally near the end of the frame.
void World::destroy(GameObject& object, float delaySeconds) {
    core_->queueDestroy(object, delaySeconds);
}
void World::destroy(Component& component) {
    core_->queueDestroy(component);
}

void World::keepAcrossLoads(GameObject& object) {
    core_->keepAcrossLoads(object);
}

// A leading slash means a path from a root: "/Canvas/btnPlay" looks for a root named Canvas and
// then its child btnPlay. If the path fails or ends at an inactive object, the next root of the
// same name is tried. Without the leading slash the whole text is compared with object names, at
// any depth, and the first active match wins.
GameObject* World::find(std::string_view nameOrPath) const {
    if (!nameOrPath.empty() && nameOrPath.front() == '/') {
        std::string_view rest = nameOrPath.substr(1);
        auto slash = rest.find('/');
        std::string_view rootName = rest.substr(0, slash);
        for (GameObject* o : core_->objects()) {
            if (o->transform().parent() || o->name() != rootName) continue;
            Transform* t = slash == std::string_view::npos ? &o->transform()
                                                           : o->transform().find(rest.substr(slash + 1));
            if (t && t->gameObject().activeInHierarchy()) return &t->gameObject();
        }
        return nullptr;
    }
    for (GameObject* o : core_->objects())
        if (o->name() == nameOrPath && o->activeInHierarchy()) return o;
    return nullptr;
}

GameObject* World::findWithTag(std::string_view tag) const {
    for (GameObject* o : core_->objects())
        if (o->tag() == tag && o->activeInHierarchy()) return o;
    return nullptr;
}

std::vector<GameObject*> World::findAllWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    for (GameObject* o : core_->objects())
        if (o->tag() == tag && o->activeInHierarchy()) out.push_back(o);
    return out;
}

const std::vector<GameObject*>& World::objects() const {
    return core_->objects();
}

// Inactive roots are included, unlike in the searches by name and tag.
std::vector<GameObject*> World::rootObjects() const {
    std::vector<GameObject*> out;
    for (GameObject* o : core_->objects())
        if (!o->transform().parent()) out.push_back(o);
    return out;
}

void World::runFrame(float realDeltaSeconds) {
    core_->runFrame(realDeltaSeconds);
}

void World::addFrameHook(FrameSlot slot, std::function<void(float)> hook) {
    core_->addFrameHook(slot, std::move(hook));
}

}  // namespace platform
