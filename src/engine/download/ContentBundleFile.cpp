/*
 * Turns bundle text into a ContentBundleFile, or throws a ContentError at the first fault. The
 * nesting check comes first, then parsing, the top-level keys and the bundle's name. Each scene
 * and template is then written to a scratch file, because the object loader takes file paths, and
 * loaded from there. Scenes leave only a path in the bundle, while templates stay as loaded trees
 * that loadAsset looks up until unload drops them.
 */
#include "engine/download/ContentBundleFile.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/runtime/JsonText.h"
#include "engine/runtime/ObjectFileLoader.h"
#include "platform/Reflection.h"

namespace skraal::engine {
namespace {

using platform::ContentError;

const char* const kKeys[] = {"bundle", "scenes", "templates"};

[[noreturn]] void refuse(const std::string& source, const std::string& what) {
    throw ContentError(source + ": " + what);
}

// Deep nesting is refused before the parser sees it.
void checkDepth(const std::string& text, const std::string& source) {
    if (platform::jsonNesting(text) > static_cast<std::size_t>(ContentBundleFile::kMaxDepth))
        refuse(source,
               "expected at most " + std::to_string(ContentBundleFile::kMaxDepth) + " levels of nesting");
}

// Part names become file names and scene paths, so dots and slashes must stay out. The cast
// matters because isalnum is undefined for negative char values.
bool isPartName(const std::string& name) {
    if (name.empty() || name.size() > 64) return false;
    for (char c : name)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-')) return false;
    return true;
}

// The loader's message names the scratch file; the player's names the bundle and the part.
std::string renamed(std::string message, const std::string& scratchFile, const std::string& label) {
    // The search resumes after the inserted label, so a label that itself contains the scratch
    // file's name cannot make the loop endless.
    for (std::size_t at = message.find(scratchFile); at != std::string::npos;
         at = message.find(scratchFile, at + label.size()))
        message.replace(at, scratchFile.size(), label);
    return message;
}

// Owns the scratch folder for one read: emptied on construction, removed on destruction, also when
// a part is refused by an exception. Errors on the folder itself are ignored here, since a folder
// that could not be made shows up when write fails.
class Scratch {
  public:
    explicit Scratch(std::filesystem::path folder) : folder_(std::move(folder)) {
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
        std::filesystem::create_directories(folder_, ec);
    }
    ~Scratch() {
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }
    std::string write(const std::string& name, const nlohmann::json& part, const std::string& source) const {
        const std::filesystem::path file = folder_ / (name + ".json");
        std::ofstream out(file, std::ios::binary);
        out << part.dump();
        // Output is buffered, so a full disk may only show at the flush; checking here keeps the
        // loader from reading a cut-off part.
        if (!out.flush()) refuse(source, "cannot check the bundle: " + file.string() + " cannot be written");
        return file.string();
    }

  private:
    std::filesystem::path folder_;
};

// Gives null for an absent section, which is allowed, and throws for a malformed one. The result
// points into doc and is valid only as long as doc is. The part limit holds for each section by
// itself, so 256 scenes and 256 templates pass together.
const nlohmann::json* section(const nlohmann::json& doc, const char* key, const std::string& source) {
    auto it = doc.find(key);
    if (it == doc.end()) return nullptr;
    if (!it->is_object()) refuse(source, std::string(key) + ": expected an object of named parts");
    if (it->size() > ContentBundleFile::kMaxParts)
        refuse(source, std::string(key) + ": expected at most " +
                           std::to_string(ContentBundleFile::kMaxParts) + " parts");
    for (auto part = it->begin(); part != it->end(); ++part)
        if (!isPartName(part.key()))
            refuse(source, std::string(key) + ": \"" + part.key() +
                               "\": expected a name of 1 to 64 letters, digits, '_' or '-'");
    return &*it;
}

}  // namespace

std::shared_ptr<ContentBundleFile> ContentBundleFile::read(const std::string& text, const std::string& source,
                                                           platform::World& world,
                                                           platform::AssetStore& assets,
                                                           const std::filesystem::path& scratchFolder) {
    checkDepth(text, source);
    std::string error;
    std::optional<nlohmann::json> parsed = platform::parseJson(text, error);
    if (!parsed) refuse(source, "not a content bundle (" + error + ")");
    nlohmann::json& doc = *parsed;
    if (!doc.is_object()) refuse(source, "expected an object with \"bundle\"");
    // Unknown keys are refused rather than skipped, so a misspelt "scene" gives an error instead
    // of a bundle without scenes.
    for (auto it = doc.begin(); it != doc.end(); ++it)
        if (std::find(std::begin(kKeys), std::end(kKeys), it.key()) == std::end(kKeys))
            refuse(source, it.key() + ": expected one of bundle, scenes, templates");
    auto name = doc.find("bundle");
    if (name == doc.end() || !name->is_string() || !isPartName(name->get<std::string>()))
        refuse(source, "bundle: expected the bundle's name (1 to 64 letters, digits, '_' or '-')");

    auto bundle = std::make_shared<ContentBundleFile>();
    bundle->name_ = name->get<std::string>();
    // Declared ahead of the loops so that it lives through every load and is cleaned up on each
    // way out.
    const Scratch scratch(scratchFolder);
    platform::ObjectFileLoader loader(world, assets);
    if (const nlohmann::json* scenes = section(doc, "scenes", source)) {
        for (auto it = scenes->begin(); it != scenes->end(); ++it) {
            // The prefix keeps a scene and a template of the same name apart: "Lantern" gives
            // scene-Lantern.json and template-Lantern.json.
            const std::string file = scratch.write("scene-" + it.key(), it.value(), source);
            try {
                // The result is not kept: the load is done for its checks, and a throw is what
                // refuses the scene.
                loader.loadScene(file);
            } catch (const std::exception& e) {
                // Whatever standard exception the loader throws leaves as a ContentError, the type
                // that callers catch to refuse a bundle.
                throw ContentError(renamed(e.what(), file, source + ": scene \"" + it.key() + "\""));
            }
            bundle->scenePaths_.push_back("scenes/" + it.key() + ".json");
        }
    }
    if (const nlohmann::json* templates = section(doc, "templates", source)) {
        for (auto it = templates->begin(); it != templates->end(); ++it) {
            const std::string file = scratch.write("template-" + it.key(), it.value(), source);
            try {
                bundle->templates_.emplace(it.key(), loader.loadTemplate(file));
            } catch (const std::exception& e) {
                throw ContentError(renamed(e.what(), file, source + ": template \"" + it.key() + "\""));
            }
        }
    }
    return bundle;
}

// Gives the first node of the named template's tree, or null for an unknown name or an empty tree.
// The bundle keeps the tree, so the pointer must not be used after unload.
platform::GameObject* ContentBundleFile::loadAsset(std::string_view name) const {
    auto it = templates_.find(name);
    if (it == templates_.end() || it->second.nodes.empty()) return nullptr;
    return it->second.nodes.front().get();
}

}  // namespace skraal::engine
