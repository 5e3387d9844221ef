#include "engine/runtime/JsonReader.h"

namespace platform {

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
    return std::unique_ptr<ValueReader>(new JsonReader(value_.at(index), *this, index));
}

std::unique_ptr<ValueReader> JsonReader::member(std::string_view name) const {
    expect(Kind::Object, "an object");
    auto it = value_.find(name);
    if (it == value_.end()) return nullptr;
    return std::unique_ptr<ValueReader>(new JsonReader(*it, *this, it.key()));
}

std::vector<std::string> JsonReader::memberNames() const {
    expect(Kind::Object, "an object");
    std::vector<std::string> names;
    names.reserve(value_.size());
    for (auto it = value_.begin(); it != value_.end(); ++it) names.push_back(it.key());
    return names;
}

std::string JsonReader::path() const {
    if (!parent_) return root_;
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
