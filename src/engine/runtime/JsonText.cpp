#include "engine/runtime/JsonText.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "engine/runtime/PlainJson.h"
#include "platform/Reflection.h"

namespace platform {

namespace {

using Json = nlohmann::json;

// Walks a text as the parser will, keeping the JSON path of the value being read, and stops at arrays and
// objects nested too deep or at the first fault, with the place of it.
class TextCheck final : public nlohmann::json_sax<Json> {
  public:
    bool null() override { return value(); }
    bool boolean(bool) override { return value(); }
    bool number_integer(number_integer_t) override { return value(); }
    bool number_unsigned(number_unsigned_t) override { return value(); }
    bool number_float(number_float_t, const string_t&) override { return value(); }
    bool string(string_t&) override { return value(); }
    bool binary(binary_t&) override { return value(); }
    bool start_object(std::size_t) override { return open(false); }
    bool key(string_t& name) override {
        levels_.back().key = name;
        return true;
    }
    bool end_object() override { return close(); }
    bool start_array(std::size_t) override { return open(true); }
    bool end_array() override { return close(); }
    bool parse_error(std::size_t, const std::string& lastToken,
                     const nlohmann::detail::exception& e) override {
        if (dynamic_cast<const Json::out_of_range*>(&e))
            error = path() + ": expected a number within the range of a double, not " + lastToken;
        else
            error = std::string("not valid JSON: ") + e.what();
        return false;
    }

    std::string error;

  private:
    struct Level {
        bool array;
        std::size_t index = 0;
        std::string key;
    };

    // One more element of the array being read is done.
    bool value() {
        if (!levels_.empty() && levels_.back().array) ++levels_.back().index;
        return true;
    }
    bool open(bool array) {
        if (levels_.size() >= kMaxJsonDepth) {
            error = path() + ": expected arrays and objects nested at most " + std::to_string(kMaxJsonDepth) +
                    " deep";
            return false;
        }
        levels_.push_back({array, 0, {}});
        return true;
    }
    bool close() {
        levels_.pop_back();
        return value();
    }
    // As JsonReader writes it: "objects[0].position[2]"; "(top)" for the whole text.
    std::string path() const {
        std::string text;
        for (const Level& l : levels_) {
            if (l.array)
                text += "[" + std::to_string(l.index) + "]";
            else
                text += (text.empty() ? "" : ".") + l.key;
        }
        return text.empty() ? "(top)" : text;
    }

    std::vector<Level> levels_;
};

}  // namespace

std::size_t jsonNesting(std::string_view text) {
    std::size_t depth = 0, deepest = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return deepest;
}

std::optional<Json> parseJson(std::string_view text, std::string& error) {
    if (std::optional<Json> plain = parsePlainJson(text)) return plain;
    // The parser would take any depth in, and the value it builds would not survive it: a text nested
    // too deep, or one the parser refuses, is walked by the check, which says where it went wrong.
    if (jsonNesting(text) <= kMaxJsonDepth) {
        try {
            return Json::parse(text);
        } catch (const Json::exception&) {
        }
    }
    TextCheck check;
    if (!Json::sax_parse(text, &check)) {
        error = check.error;
        return std::nullopt;
    }
    return Json::parse(text);
}

Json parseContent(std::string_view text, const std::string& file) {
    std::string error;
    std::optional<Json> doc = parseJson(text, error);
    if (!doc) throw ContentError(file + ": " + error);
    return std::move(*doc);
}

namespace {

// Closes a file it was given when it goes.
class OpenFile {
  public:
    explicit OpenFile(int fd) : fd_(fd) {}
    ~OpenFile() { ::close(fd_); }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    int fd() const { return fd_; }

  private:
    int fd_;
};

}  // namespace

std::string readContentFile(const std::string& file) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) throw ContentError(file + ": cannot be read (" + std::strerror(errno) + ")");
    const OpenFile open(fd);
    struct stat status;
    if (::fstat(fd, &status) != 0)
        throw ContentError(file + ": cannot be read (" + std::strerror(errno) + ")");
    if (S_ISDIR(status.st_mode)) throw ContentError(file + ": cannot be read (it is a folder)");
    // Straight into the text, in room made once for a plain file; a device or pipe says nothing of its
    // size, so its room grows as it is read, to just past the bound.
    constexpr std::size_t kPastTheBound = kMaxContentFileBytes + 1;
    std::size_t room = std::size_t{1} << 16;
    if (S_ISREG(status.st_mode))
        room = std::min<std::size_t>(static_cast<std::size_t>(status.st_size), kMaxContentFileBytes) + 1;
    std::string text(room, '\0');
    std::size_t used = 0;
    for (;;) {
        if (used == text.size()) text.resize(std::min(2 * text.size(), kPastTheBound));
        const ssize_t got = ::read(fd, text.data() + used, text.size() - used);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) throw ContentError(file + ": cannot be read");
        if (got == 0) break;
        used += static_cast<std::size_t>(got);
        if (used > kMaxContentFileBytes)
            throw ContentError(file + ": expected a file of at most " +
                               std::to_string(kMaxContentFileBytes >> 20) + " MiB");
    }
    text.resize(used);
    return text;
}

Json readJsonFile(const std::string& file) {
    return parseContent(readContentFile(file), file);
}

}  // namespace platform
