#include "engine/runtime/Context.h"

#include <iterator>

namespace platform {

Context::Context(ContextOptions options) : options_(std::move(options)), random_(options_.seed) {
    log_.setClock(&time_);
    assets_ = std::make_unique<AssetStore>(options_.contentDir, log_);
    Services s;
    s.time = &time_;
    s.log = &log_;
    s.random = &random_;
    s.input = &input_;
    s.assets = assets_.get();
    world_ = std::unique_ptr<World>(new World(s));
    assets_->setWorld(*world_);
    scenes_ = std::make_unique<SceneManager>(*world_, *assets_);
    s.scenes = scenes_.get();
    world_->setServices(s);
}

Context::~Context() {
    // The world's objects say goodbye to services that must still be there; services go after.
    world_.reset();
    tearDownServices();
}

const Services& Context::slotLayout() {
    static const Services layout;
    return layout;
}

// The order services go in, after the world: the simulation first, then the devices and the sound, the
// navigation and the animation, the UI before the drawing it draws with, the preferences store last.
// Of one kind, the newest goes first.
void Context::tearDownServices() {
    const Services& l = slotLayout();
    const void* const order[] = {&l.physics,   &l.device, &l.audio,  &l.navigation, &l.tween, &l.animation,
                                 &l.downloads, &l.ads,    &l.ui,     &l.render,     &l.prefs, &l.scenes,
                                 &l.assets,    &l.input,  &l.random, &l.log,        &l.time};
    static_assert(std::size(order) * sizeof(void*) == sizeof(Services), "every kind of service has its turn");
    for (const void* slot : order)
        for (auto it = owned_.rbegin(); it != owned_.rend(); ++it)
            if (it->slot == slot) it->service.reset();
    owned_.clear();
}

void Context::runFrames(int count, float deltaSeconds) {
    for (int i = 0; i < count; ++i) world_->runFrame(deltaSeconds);
}

}  // namespace platform
