/*
 * Ties a skinned mesh to the scene objects that act as its bones, and bounds the posed body by
 * them. The start step resolves the bone paths into references; until that succeeds, or once a
 * bone is gone, the renderer is not ready and its bounds shrink to its own position.
 */
#include "platform/render/SkinnedMeshRenderer.h"

#include "platform/Log.h"
#include "platform/Reflection.h"
#include "platform/Transform.h"
#include "platform/World.h"
#include "platform/render/SkinnedMesh.h"

SKRAAL_CLASS_AS(platform::SkinnedMeshRenderer, "SkinnedMeshRenderer") {
    c.base<platform::Renderer>();
    c.field("sharedMesh", &platform::SkinnedMeshRenderer::sharedMesh);
    c.field("bones", &platform::SkinnedMeshRenderer::bones);
}

namespace platform {

void SkinnedMeshRenderer::start() {
    // Cleared first, so an early return below leaves the renderer not ready rather than holding
    // bones from a previous start.
    found_.clear();
    const std::string self = "SkinnedMeshRenderer on " + gameObject().path();
    if (!sharedMesh) {
        world().log().error(self + " has no sharedMesh to draw");
        return;
    }
    const std::size_t expected = sharedMesh->skeleton().size();
    // Paths are matched to the skeleton by position in the list, so the counts must agree.
    if (bones.size() != expected) {
        world().log().error(self + " names " + std::to_string(bones.size()) + " bones; its mesh \"" +
                            sharedMesh->id() + "\" has " + std::to_string(expected));
        return;
    }
    // Gathered aside and moved over only when every path resolves, so a missing third bone does
    // not leave two behind.
    std::vector<Ref<GameObject>> found;
    for (const std::string& path : bones) {
        Transform* bone = transform().find(path);
        if (!bone) {
            world().log().error(self + " has no bone \"" + path + "\" below it");
            return;
        }
        found.emplace_back(&bone->gameObject());
    }
    found_ = std::move(found);
}

bool SkinnedMeshRenderer::ready() const {
    if (found_.empty()) return false;
    for (const Ref<GameObject>& bone : found_)
        if (!bone) return false;
    return true;
}

Vector3 SkinnedMeshRenderer::boundsMin() const {
    if (!ready()) return transform().position();
    Vector3 lo = found_.front()->transform().position();
    for (const Ref<GameObject>& bone : found_) lo = Vector3::min(lo, bone->transform().position());
    // Joints lie inside the body, so the box is widened on each axis: a lowest joint at y 0.1 with
    // a reach of 0.27 gives -0.17.
    const float r = sharedMesh->reach();
    return lo - Vector3{r, r, r};
}

Vector3 SkinnedMeshRenderer::boundsMax() const {
    if (!ready()) return transform().position();
    Vector3 hi = found_.front()->transform().position();
    for (const Ref<GameObject>& bone : found_) hi = Vector3::max(hi, bone->transform().position());
    const float r = sharedMesh->reach();
    return hi + Vector3{r, r, r};
}

}  // namespace platform
