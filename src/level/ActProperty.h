#pragma once
// The shared record of one act or task object. It is a data asset: every object that refers to the same
// id sees the same record, and changes made in play survive scene reloads until the program exits.
#include <string>

#include "core/ObjectNames.h"
#include "level/StateEnum.h"
#include "level/TypeEnum.h"
#include "platform/Asset.h"

namespace Skraal {

class ActProperty : public platform::Asset {
  public:
    StateEnum state = StateEnum::COMPLETE;
    std::string text;
    ObjectNames objectName = ObjectNames::ENGINE;
    TypeEnum type = TypeEnum::PICKABLE;
};

}  // namespace Skraal
