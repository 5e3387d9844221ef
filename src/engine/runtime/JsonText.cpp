#include "engine/runtime/JsonText.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/runtime/PlainJson.h"
#include "platform/Reflection.h"

namespace platform {

namespace {

using Json = nlohmann::json;

bool isJsonSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}
bool isJsonPunctuation(char c) {
    return c == '{' || c == '}' || c == '[' || c == ']' || c == ':' || c == ',';
}

// A run of the text as a reader sees it: a string (closed or not), a punctuation mark, or a word (a number,
// a literal or whatever else stands between them).
struct Token {
    std::size_t begin, end;
    bool word, openString;
};

// The token that starts at `i`, a byte that is no space.
Token tokenAt(std::string_view text, std::size_t i) {
    Token t{i, i + 1, false, false};
    if (text[i] == '"') {
        while (t.end < text.size() && text[t.end] != '"') t.end += text[t.end] == '\\' ? 2 : 1;
        t.openString = t.end >= text.size();
        t.end = std::min(t.end + 1, text.size());
    } else if (!isJsonPunctuation(text[i])) {
        t.word = true;
        while (t.end < text.size() && !isJsonSpace(text[t.end]) && !isJsonPunctuation(text[t.end]) &&
               text[t.end] != '"')
            ++t.end;
    }
    return t;
}

// Where the fault starts that the parser met on reading its last byte, `lastRead` (the text's size at its
// end). The parser stops after the token it did not expect, or inside the number, literal or string it
// could not read: there, the byte that ends a bad word (a space, a bracket) belongs to the word before it.
std::size_t faultStart(std::string_view text, std::size_t lastRead, bool inToken) {
    std::optional<Token> at, before;
    for (std::size_t i = 0; i < text.size() && i <= lastRead;) {
        if (isJsonSpace(text[i])) {
            ++i;
            continue;
        }
        const Token t = tokenAt(text, i);
        if (t.begin <= lastRead && lastRead < t.end) at = t;
        if (t.end == lastRead) before = t;
        i = t.end;
    }
    if (inToken && before && (before->word || before->openString) && (!at || at->begin == lastRead))
        return before->begin;
    return at ? at->begin : lastRead;
}

// The text from `begin` to the end of its line, at most a few characters of it, with control characters
// and bytes that are not UTF-8 written as \xNN.
std::string quoteFrom(std::string_view text, std::size_t begin) {
    constexpr int kQuotedCharacters = 24;
    std::string quote;
    std::size_t i = begin;
    for (int shown = 0; i < text.size() && shown < kQuotedCharacters; ++shown) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte == '\n' || byte == '\r') break;
        std::size_t length = byte < 0x80         ? 1
                             : byte >> 5 == 0x6  ? 2
                             : byte >> 4 == 0xE  ? 3
                             : byte >> 3 == 0x1E ? 4
                                                 : 0;
        for (std::size_t k = 1; k < length; ++k)
            if (i + k >= text.size() || (static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) length = 0;
        if (length == 0 || byte < 0x20 || byte == 0x7F) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
            quote += escaped;
            ++i;
        } else {
            quote.append(text.substr(i, length));
            i += length;
        }
    }
    const bool more = i < text.size() && text[i] != '\n' && text[i] != '\r';
    return "'" + quote + (more ? "'..." : "'");
}

// "line 3, column 7 ('tru }')": the place of a fault and the text there; a text of one line (a line of an
// input script) has only columns.
std::string describePlace(std::string_view text, std::size_t at) {
    const std::size_t lineStart = at == 0 ? 0 : text.rfind('\n', at - 1) + 1;  // npos + 1 is 0
    const std::size_t line = 1 + static_cast<std::size_t>(std::count(text.begin(), text.begin() + at, '\n'));
    const std::string column = "column " + std::to_string(at - lineStart + 1);
    const bool oneLine = text.find('\n') == std::string_view::npos;
    return (oneLine ? column : "line " + std::to_string(line) + ", " + column) + " " +
           (at >= text.size() ? "(the end of the text)" : "(" + quoteFrom(text, at) + ")");
}

// What the parser says is wrong, without its own idea of the place: "syntax error while parsing object -
// unexpected string literal; expected '}'".
std::string parserReason(const std::string& what, const std::string& lastToken) {
    std::string reason = what;
    if (const std::size_t place = reason.find(" at line "); place != std::string::npos)
        if (const std::size_t colon = reason.find(": ", place); colon != std::string::npos)
            reason = reason.substr(colon + 2);
    const std::string lastRead = "; last read: '" + lastToken + "'";
    if (const std::size_t quoted = reason.find(lastRead); quoted != std::string::npos)
        reason.erase(quoted, lastRead.size());
    return reason;
}

// Walks a text as the parser will, keeping the JSON path of the value being read, and stops at arrays and
// objects nested too deep or at the first fault, with the place of it.
class TextCheck final : public nlohmann::json_sax<Json> {
  public:
    explicit TextCheck(std::string_view text) : text_(text) {}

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
    // `bytesRead` counts the byte the parser stopped at (one more at the end of the text).
    bool parse_error(std::size_t bytesRead, const std::string& lastToken,
                     const nlohmann::detail::exception& e) override {
        if (dynamic_cast<const Json::out_of_range*>(&e)) {
            error = path() + ": expected a number within the range of a double, not " + lastToken;
            return false;
        }
        const std::size_t lastRead = std::min(bytesRead == 0 ? 0 : bytesRead - 1, text_.size());
        // The parser quotes what it last read only when it could not read a token.
        const bool inToken = std::string(e.what()).find("; last read: '") != std::string::npos;
        error = "not valid JSON at " + describePlace(text_, faultStart(text_, lastRead, inToken)) + ": " +
                parserReason(e.what(), lastToken);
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

    std::string_view text_;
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
    TextCheck check(text);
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

std::string whatStandsAt(const std::string& path) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::file_status entry = fs::symlink_status(path, ec);
    if (ec || !fs::exists(entry)) return "";
    const fs::file_status target = fs::status(path, ec);
    if (ec) return "a link that leads nowhere (" + ec.message() + ")";
    if (fs::is_regular_file(target)) return "";
    if (fs::is_directory(target)) return "a folder";
    return fs::exists(target) ? "a device, socket or pipe" : "a link that leads nowhere";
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
