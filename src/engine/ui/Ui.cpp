/*
 * Queues textures with the colour current at the call, and drops canvases being removed.
 */
#include "platform/ui/Ui.h"

#include <algorithm>

namespace platform {

void Ui::drawTexture(Rect rect, const Texture* texture) {
    if (texture) guiDraws_.push_back({rect, texture, guiColor_});
}

void Ui::remove(Canvas& c) {
    std::erase(canvases_, &c);
}

}  // namespace platform
