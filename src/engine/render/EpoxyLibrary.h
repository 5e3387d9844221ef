#pragma once
// libepoxy is opened when a window first draws (EpoxyLibrary.cpp), not at start.
#include <string>

namespace skraal::engine {

// Why OpenGL cannot be reached (libepoxy does not open); empty when it can.
const std::string& epoxyLibraryFault();

}  // namespace skraal::engine
