#pragma once
// What the fuzz targets of the content readers share: a scratch copy of the shipped content where one
// input becomes a file, and a fresh headless game on it for every input, so that no input sees what an
// earlier one loaded.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/runtime/Context.h"

namespace skraal::fuzz {

// The name an input takes among the content files ("FuzzInput" in scenes/, templates/, assets/).
inline constexpr const char* kInputName = "FuzzInput";

// A directory of this process, removed at exit: content/ links to every shipped scene, template, asset
// and animation, and data/ is the data directory of the games made here.
const std::string& scratchDir();
std::string scratchContentDir();

// Writes the input to the path (relative to the scratch directory) and returns the full path.
std::string writeScratchFile(const std::string& relativePath, const std::uint8_t* data, std::size_t size);

// A headless game on the scratch content with the services the content readers reach (the generated
// assets among them); its log goes nowhere.
std::unique_ptr<platform::Context> headlessGame();

}  // namespace skraal::fuzz
