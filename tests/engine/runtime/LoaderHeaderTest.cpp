// The object file loader's header is included wherever scenes or assets are loaded; the JSON parser is
// heavy to compile and stays in the .cpp files that read JSON.
#include "engine/runtime/ObjectFileLoader.h"

#ifdef NLOHMANN_JSON_VERSION_MAJOR
#error "engine/runtime/ObjectFileLoader.h pulls in the JSON parser"
#endif
