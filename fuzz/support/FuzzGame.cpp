/*
 * Gives each fuzz input a place on disk and a game to read it. The first call for the scratch
 * directory builds it, and later inputs of the process share it, so a file stays until it is
 * overwritten or removed. A target usually writes its input first, then makes the game, whose
 * options point at the same content and data folders.
 */
#include "fuzz/support/FuzzGame.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "engine/animation/InstallAnimation.h"
#include "engine/audio/InstallAudio.h"
#include "engine/device/InstallDevice.h"
#include "engine/physics/InstallPhysics.h"
#include "engine/render/InstallRender.h"
#include "engine/tween/InstallTween.h"
#include "engine/ui/InstallUi.h"

namespace skraal::fuzz {

namespace fs = std::filesystem;

namespace {

// Mirrors the shipped content folder by folder, so the input may name any shipped file.
void linkContent(const fs::path& content) {
    for (const char* folder : {"scenes", "templates", "assets", "animations"}) {
        // A real folder, not a link, so that an input's file lands here and not among the shipped
        // ones.
        fs::create_directories(content / folder);
        const fs::path shipped = fs::path(SKRAAL_CONTENT_DIR) / folder;
        if (!fs::exists(shipped)) continue;
        for (const auto& entry : fs::directory_iterator(shipped))
            fs::create_symlink(entry.path(), content / folder / entry.path().filename());
    }
}

struct Scratch {
    Scratch() {
        std::string pattern = (fs::temp_directory_path() / "skraal-fuzz-XXXXXX").string();
        // Fills in the X's in place, so the path is copied only afterwards.
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a scratch directory");
        path = pattern;
        linkContent(fs::path(path) / "content");
        fs::create_directories(fs::path(path) / "data");
    }
    ~Scratch() {
        std::error_code ec;
        // Removes the links, not the shipped files they point to; the error code keeps the
        // destructor from throwing.
        fs::remove_all(path, ec);
    }
    std::string path;
};

}  // namespace

const std::string& scratchDir() {
    static const Scratch scratch;
    return scratch.path;
}

std::string scratchContentDir() {
    return scratchDir() + "/content";
}

// The parent folder must already exist, and the path must not be a linked shipped file: opening it
// would follow the link and truncate the original.
std::string writeScratchFile(const std::string& relativePath, const std::uint8_t* data, std::size_t size) {
    const std::string file = scratchDir() + "/" + relativePath;
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    if (!out) throw std::runtime_error("cannot write " + file);
    return file;
}

std::unique_ptr<platform::Context> headlessGame() {
    platform::ContextOptions options;
    options.contentDir = scratchContentDir();
    options.dataDir = scratchDir() + "/data";
    auto game = std::make_unique<platform::Context>(options);
    engine::installRender(*game);
    engine::installUi(*game);
    engine::installAnimation(*game);
    engine::installTween(*game);
    engine::installAudio(*game, engine::AudioBackend::Silent);
    engine::installDevice(*game, engine::DeviceBackend::Headless);
    engine::installPhysics(*game);
    return game;
}

}  // namespace skraal::fuzz
