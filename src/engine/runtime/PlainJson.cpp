/*
 * Reads a text in one forward pass into a JSON value and answers with nothing at the first byte it
 * does not take. parsePlainJson sets a parser on the text, document starts it, and value picks the
 * reader for what follows by its first character; objects and arrays call value again for what
 * they hold, one level deeper. The readers share the cursor at_ and the bound end_, and the arrays
 * also share pending_. A false answer leaves cursor, output and stack half done, so a parser
 * serves one text and its output counts only after document answers true.
 */
#include "engine/runtime/PlainJson.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

#include "engine/runtime/JsonText.h"

namespace platform {

namespace {

using Json = nlohmann::json;

// One pass over the text; every step answers false as soon as the text is anything but plain JSON.
class PlainParser {
  public:
    // Keeps bare pointers into the text, so the text must outlive the parser.
    explicit PlainParser(std::string_view text) : at_(text.data()), end_(text.data() + text.size()) {}

    bool document(Json& out) {
        skipSpace();
        if (!value(out, 0)) return false;
        skipSpace();
        // Text left over after the value refuses the whole: "1 2" reads the 1 and fails here.
        return at_ == end_;
    }

  private:
    void skipSpace() {
        while (at_ != end_ && (*at_ == ' ' || *at_ == '\n' || *at_ == '\r' || *at_ == '\t')) ++at_;
    }

    bool take(char c) {
        if (at_ == end_ || *at_ != c) return false;
        ++at_;
        return true;
    }

    bool word(std::string_view w) {
        // The length is compared first, because the view over the next w.size() characters would
        // otherwise reach past end_.
        if (static_cast<std::size_t>(end_ - at_) < w.size() || std::string_view(at_, w.size()) != w)
            return false;
        at_ += w.size();
        return true;
    }

    // Expects the cursor on the value's first character, so callers skip space before. `depth`
    // counts the containers already open: 0 at the top, 1 for what stands directly in the
    // outermost array or object.
    bool value(Json& out, std::size_t depth) {
        if (at_ == end_) return false;
        switch (*at_) {
            case '{':
                return object(out, depth + 1);
            case '[':
                return array(out, depth + 1);
            case '"': {
                std::string s;
                if (!string(s)) return false;
                out = std::move(s);
                return true;
            }
            case 't':
                // Set before the word is checked, which does no harm as a false answer discards
                // the output.
                out = true;
                return word("true");
            case 'f':
                out = false;
                return word("false");
            case 'n':
                out = nullptr;
                return word("null");
            default:
                // Whatever else stands here must start a number. A "]" after a comma ends up here
                // as well and is refused, so "[1,]" fails.
                return number(out);
        }
    }

    bool object(Json& out, std::size_t depth) {
        // Checked before anything is read, so the recursion, and with it the call stack, stays
        // bounded however deep the text nests.
        if (depth > kMaxJsonDepth) return false;
        ++at_;
        out = Json(Json::value_t::object);
        // Refers to the map inside `out`; it holds through the loop because values are written
        // into members and `out` itself is not assigned again.
        auto& members = out.get_ref<Json::object_t&>();
        skipSpace();
        if (take('}')) return true;
        for (;;) {
            std::string key;
            // After a comma a name has to follow, so {"a":1,} fails here on the closing brace.
            if (!string(key)) return false;
            skipSpace();
            if (!take(':')) return false;
            skipSpace();
            // A name given twice keeps its last value, as the general parser does.
            if (!value(members[std::move(key)], depth)) return false;
            skipSpace();
            if (take('}')) return true;
            if (!take(',')) return false;
            skipSpace();
        }
    }

    // The elements are read onto the parser's stack first (an array's inside an outer array's), so
    // that each array takes its room once, the size it ends with.
    bool array(Json& out, std::size_t depth) {
        if (depth > kMaxJsonDepth) return false;
        ++at_;
        // Elements below this index belong to the arrays around this one. In [1,[2,3]] the outer
        // array pushes 1, the inner one starts at index 1, pushes 2 and 3, moves them out and cuts
        // the stack back to size 1; then the outer array pushes the finished inner one.
        const std::size_t first = pending_.size();
        skipSpace();
        if (!take(']')) {
            for (;;) {
                // Read aside: an array inside moves the stack.
                Json element;
                if (!value(element, depth)) return false;
                pending_.push_back(std::move(element));
                skipSpace();
                if (take(']')) break;
                if (!take(',')) return false;
                skipSpace();
            }
        }
        // Found again from the index, since the pushes above may have moved the vector's storage
        // and an iterator taken earlier would be dead.
        const auto begin = pending_.begin() + static_cast<std::ptrdiff_t>(first);
        out = Json::array_t(std::make_move_iterator(begin), std::make_move_iterator(pending_.end()));
        // Drops the emptied elements and leaves those of the outer arrays in place, which they
        // rely on when they go on pushing.
        pending_.erase(begin, pending_.end());
        return true;
    }

    // ASCII text with the one-letter escapes; "\u" and bytes outside ASCII go to the general parser,
    // which checks them as UTF-8.
    bool string(std::string& out) {
        if (!take('"')) return false;
        for (;;) {
            const char* run = at_;
            // Finds the longest run that needs no change, to append it in one go. The casts matter
            // where char is signed: a byte of 0x80 or more would count as negative there.
            while (at_ != end_ && *at_ != '"' && *at_ != '\\' && static_cast<unsigned char>(*at_) >= 0x20 &&
                   static_cast<unsigned char>(*at_) < 0x80)
                ++at_;
            out.append(run, at_);
            if (at_ == end_) return false;
            if (*at_ == '"') {
                ++at_;
                return true;
            }
            // Refuses control characters, bytes outside ASCII and a backslash that is the last
            // character, where at_[1] would lie past the end.
            if (*at_ != '\\' || end_ - at_ < 2) return false;
            switch (at_[1]) {
                case '"':
                case '\\':
                case '/':
                    out += at_[1];
                    break;
                case 'b':
                    out += '\b';
                    break;
                case 'f':
                    out += '\f';
                    break;
                case 'n':
                    out += '\n';
                    break;
                case 'r':
                    out += '\r';
                    break;
                case 't':
                    out += '\t';
                    break;
                default:
                    return false;
            }
            at_ += 2;
        }
    }

    bool digits() {
        const char* first = at_;
        while (at_ != end_ && *at_ >= '0' && *at_ <= '9') ++at_;
        return at_ != first;
    }

    // JSON's number grammar; whole numbers are kept as integers (signed when written with a minus, as
    // the general parser keeps them), others as doubles.
    bool number(Json& out) {
        const char* first = at_;
        const bool negative = take('-');
        // A leading zero stands alone: "0" and "0.5" pass, "01" is refused.
        if (take('0')) {
            if (at_ != end_ && *at_ >= '0' && *at_ <= '9') return false;
        } else if (!digits()) {
            return false;
        }
        bool whole = true;
        if (take('.')) {
            whole = false;
            if (!digits()) return false;
        }
        // An exponent makes the number a double even when its value is whole: 1e2 becomes 100.0,
        // not the integer 100.
        if (at_ != end_ && (*at_ == 'e' || *at_ == 'E')) {
            whole = false;
            ++at_;
            // Takes one sign at most; in "1e+-5" digits then meets the minus and fails.
            if (!take('+')) take('-');
            if (!digits()) return false;
        }
        // The grammar is already checked, so from_chars can fail here just on range.
        // -9223372036854775808 still fits; one less makes the parser give up instead of rounding.
        if (whole && negative) {
            std::int64_t v = 0;
            if (std::from_chars(first, at_, v).ec != std::errc{}) return false;
            out = v;
        } else if (whole) {
            std::uint64_t v = 0;
            if (std::from_chars(first, at_, v).ec != std::errc{}) return false;
            out = v;
        } else {
            double v = 0;
            // A number too large for a double, such as 1e999, is refused and does not become
            // infinity.
            if (std::from_chars(first, at_, v).ec != std::errc{} || !std::isfinite(v)) return false;
            out = v;
        }
        return true;
    }

    const char* at_;
    const char* end_;
    std::vector<Json> pending_;
};

}  // namespace

std::optional<Json> parsePlainJson(std::string_view text) {
    Json out;
    if (!PlainParser(text).document(out)) return std::nullopt;
    return out;
}

}  // namespace platform
