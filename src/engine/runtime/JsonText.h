#pragma once
// Every reader of outside JSON (scenes, templates, assets, animations, the build list, input scripts,
// input settings) reads its text through here, so each refuses the same things the same way.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace platform {

// The parsed value and the readers walking it recurse once per level of arrays and objects, so deeper
// text is refused before it is parsed.
inline constexpr std::size_t kMaxJsonDepth = 256;
// A bound on what one file may hold, so that a device or pipe without end cannot fill the memory.
inline constexpr std::size_t kMaxContentFileBytes = std::size_t{64} << 20;

// How deep the arrays and objects of a text nest, counting the brackets outside its strings: for any
// text the parser reads, at least as deep as the value it would build.
std::size_t jsonNesting(std::string_view text);
// The parsed text, or nothing and the reason in `error`: "not valid JSON: ...", or "<JSON path>: expected
// ..." for arrays and objects nested deeper than kMaxJsonDepth and numbers no double can hold.
std::optional<nlohmann::json> parseJson(std::string_view text, std::string& error);
// parseJson for the text of a content file; a failure is a ContentError naming the file.
nlohmann::json parseContent(std::string_view text, const std::string& file);
// What stands where a content file should be but is no file: "a folder", "a link that leads nowhere (...)",
// "a device, socket or pipe"; empty when nothing is there (or it is a file).
std::string whatStandsAt(const std::string& path);
// The whole of a file; a missing or unreadable file, a folder, or one too large is a ContentError naming it.
std::string readContentFile(const std::string& file);
// readContentFile, then parseContent.
nlohmann::json readJsonFile(const std::string& file);

}  // namespace platform
