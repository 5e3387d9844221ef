#pragma once
// Draws a humanoid body that bends with its bones: each bone is named by its path below this object, in
// the order of the mesh's skeleton (`SkinnedMesh::skeleton`). The bones are found when the renderer
// starts; a path that leads nowhere, or a count that does not match the mesh's, is refused with an error
// naming this object, and the renderer then draws nothing.
#include <string>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/render/Renderer.h"

namespace platform {

class SkinnedMesh;

class SkinnedMeshRenderer : public Renderer {
  public:
    SkinnedMesh* sharedMesh = nullptr;
    std::vector<std::string> bones;

    // The bones found at start, in the mesh's order; empty before then or when refused.
    const std::vector<Ref<GameObject>>& boneObjects() const { return found_; }
    // Every bone found and still there: what is drawn.
    bool ready() const;

    void start() override;
    // A box round the bones as they stand, widened by the mesh's reach.
    Vector3 boundsMin() const override;
    Vector3 boundsMax() const override;

  private:
    std::vector<Ref<GameObject>> found_;
};

}  // namespace platform
