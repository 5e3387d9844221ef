/*
 * Gives typed access to a parsed JSON value and turns a value of the wrong kind into a
 * ContentError that says where it stands. The accessors check the kind before they touch the
 * value, so the message is this reader's and not the JSON library's. element and member make child
 * readers that point back to their parent, and path follows those links only when asked. Readers
 * refer to the document and the scope without owning them, so both must outlive them. The memory
 * of heap-made readers is reused per thread.
 */
#include "engine/runtime/JsonReader.h"

#include <new>
#include <vector>

namespace platform {

namespace {

// Under AddressSanitizer every reader goes back to the heap, so that it sees each reader's life.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kKeepReaders = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kKeepReaders = false;
#else
constexpr bool kKeepReaders = true;
#endif
#else
constexpr bool kKeepReaders = true;
#endif

// The readers' storage kept by this thread; as deep as the values readers walk at once, about.
class KeptReaders {
  public:
    static constexpr std::size_t kMost = 64;
    // Room for all blocks is made up front, so push_back in keep does not allocate and cannot
    // throw inside the noexcept operator delete.
    KeptReaders() { blocks_.reserve(kMost); }
    ~KeptReaders() {
        // The readers in these blocks were destroyed before the blocks were kept, so only raw
        // memory is left to give back.
        for (void* block : blocks_) ::operator delete(block);
    }
    void* take() {
        if (blocks_.empty()) return nullptr;
        void* block = blocks_.back();
        blocks_.pop_back();
        return block;
    }
    bool keep(void* block) {
        if (blocks_.size() == kMost) return false;
        blocks_.push_back(block);
        return true;
    }

  private:
    std::vector<void*> blocks_;
};

KeptReaders& keptReaders() {
    // One store per thread needs no lock; a reader deleted on another thread than the one that
    // made it leaves its block with the deleting thread.
    thread_local KeptReaders kept;
    return kept;
}

}  // namespace

void* JsonReader::operator new(std::size_t size) {
    // Kept blocks all have exactly this size, so a request for any other size goes to the heap.
    if (kKeepReaders && size == sizeof(JsonReader))
        if (void* block = keptReaders().take()) return block;
    return ::operator new(size);
}

void JsonReader::operator delete(void* reader, std::size_t size) noexcept {
    if (kKeepReaders && size == sizeof(JsonReader) && keptReaders().keep(reader)) return;
    ::operator delete(reader);
}

ValueReader::Kind JsonReader::kind() const {
    switch (value_.type()) {
        case nlohmann::json::value_t::null:
            return Kind::Null;
        case nlohmann::json::value_t::boolean:
            return Kind::Bool;
        case nlohmann::json::value_t::number_integer:
        case nlohmann::json::value_t::number_unsigned:
        case nlohmann::json::value_t::number_float:
            return Kind::Number;
        case nlohmann::json::value_t::string:
            return Kind::String;
        case nlohmann::json::value_t::array:
            return Kind::Array;
        // Parsing JSON text yields no binary values, so what is left here is an object.
        default:
            return Kind::Object;
    }
}

void JsonReader::expect(Kind k, std::string_view what) const {
    if (kind() != k) fail(what);
}

bool JsonReader::asBool() const {
    expect(Kind::Bool, "true or false");
    return value_.get<bool>();
}

double JsonReader::asNumber() const {
    expect(Kind::Number, "a number");
    // Whole numbers pass through a double as well, so they are sure to be exact only up to 2^53.
    return value_.get<double>();
}

std::string JsonReader::asString() const {
    expect(Kind::String, "a text");
    return value_.get<std::string>();
}

std::size_t JsonReader::size() const {
    expect(Kind::Array, "an array");
    return value_.size();
}

std::unique_ptr<ValueReader> JsonReader::element(std::size_t index) const {
    expect(Kind::Array, "an array");
    // index must be below size(): past the end, at() throws the library's own exception, which
    // names neither file nor path.
    return std::unique_ptr<ValueReader>(new JsonReader(value_.at(index), *this, index));
}

std::unique_ptr<ValueReader> JsonReader::member(std::string_view name) const {
    expect(Kind::Object, "an object");
    auto it = value_.find(name);
    // An absent member gives null, while a member written as null gives a reader of Kind::Null.
    if (it == value_.end()) return nullptr;
    // The key comes from the document and not from name, because the child keeps only a view of it
    // and the caller's text may be gone sooner.
    return std::unique_ptr<ValueReader>(new JsonReader(*it, *this, it.key()));
}

std::vector<std::string> JsonReader::memberNames() const {
    expect(Kind::Object, "an object");
    std::vector<std::string> names;
    names.reserve(value_.size());
    for (auto it = value_.begin(); it != value_.end(); ++it) names.push_back(it.key());
    return names;
}

// Each reader handed to visit is a temporary that ends with that call, so visit must not keep a
// reference to it or to readers made from it.
void JsonReader::forEachMember(
    const std::function<void(const std::string&, const ValueReader&)>& visit) const {
    expect(Kind::Object, "an object");
    for (auto it = value_.begin(); it != value_.end(); ++it)
        visit(it.key(), JsonReader(*it, *this, it.key()));
}

std::string JsonReader::path() const {
    if (!parent_) return root_;
    // Recursion goes up to the root and adds one step on the way back: "objects", "objects[0]",
    // "objects[0].position", "objects[0].position[2]".
    std::string path = parent_->path();
    if (element_) return path + "[" + std::to_string(index_) + "]";
    return path.empty() ? std::string(key_) : path + "." + std::string(key_);
}

void JsonReader::fail(std::string_view expected) const {
    const std::string at = path();
    throw ContentError(scope_.file + ": " + (at.empty() ? std::string("(top)") : at) + ": expected " +
                       std::string(expected));
}

}  // namespace platform
