#pragma once
// Puts a damaged store out of the way without losing a byte of it.
#include <filesystem>

namespace skraal::engine {

// Renames `file` (a file or a directory) to the first free "<file>.corrupt-<n>", n from 1, and its SQLite
// companions ("-wal", "-shm", "-journal") to the same name with their suffix, so a stale log can never
// be replayed into the fresh store. Returns the new name. Throws std::filesystem::filesystem_error.
std::filesystem::path moveAside(const std::filesystem::path& file);

}  // namespace skraal::engine
