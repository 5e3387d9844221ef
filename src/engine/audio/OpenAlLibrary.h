#pragma once
// OpenAL is opened when a sound device is first asked for (OpenAlLibrary.cpp), not at start.
#include <string>

namespace skraal::engine {

// Why OpenAL cannot be used (its library does not open); empty when it can.
const std::string& openAlLibraryFault();

}  // namespace skraal::engine
