#include "engine/runtime/Context.h"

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
    world_ = std::make_unique<World>(s);
    assets_->setWorld(*world_);
    scenes_ = std::make_unique<SceneManager>(*world_, *assets_);
    s.scenes = scenes_.get();
    world_->setServices(s);
}

Context::~Context() {
    // The world's objects say goodbye to services that must still be there; services go after, newest first.
    world_.reset();
    while (!owned_.empty()) owned_.pop_back();
}

void Context::runFrames(int count, float deltaSeconds) {
    for (int i = 0; i < count; ++i) world_->runFrame(deltaSeconds);
}

}  // namespace platform
