#pragma once
// An item in the world that the inventory can take up.
#include "platform/Behaviour.h"

class Noct_InventoryItem : public platform::Behaviour {};
