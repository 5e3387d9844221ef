#pragma once
// The shared record of one act or task object. It is a data asset: every object that refers to the same
// id sees the same record, and changes made in play survive scene reloads until the program exits.
// Materials are shared assets too, so a look is compared by identity (is the finished one applied?).
#include <string>

#include "core/ObjectNames.h"
#include "level/StateEnum.h"
#include "level/TypeEnum.h"
#include "platform/Asset.h"

namespace platform {
class Material;
}

namespace Skraal {

class ActProperty : public platform::Asset {
  public:
    StateEnum state = StateEnum::COMPLETE;
    // The finished look.
    platform::Material* objMaterial = nullptr;
    // The look currently applied.
    platform::Material* mainMaterial = nullptr;
    // The unfinished look.
    platform::Material* defaultMaterial = nullptr;
    // Shown by the interaction raycaster while the right item is not carried.
    std::string text;
    ObjectNames objectName = ObjectNames::ENGINE;
    TypeEnum type = TypeEnum::PICKABLE;
};

}  // namespace Skraal
