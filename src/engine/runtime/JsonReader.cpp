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
    return std::make_unique<JsonReader>(value_.at(index), path_ + "[" + std::to_string(index) + "]", scope_);
}

std::unique_ptr<ValueReader> JsonReader::member(std::string_view name) const {
    expect(Kind::Object, "an object");
    auto it = value_.find(name);
    if (it == value_.end()) return nullptr;
    return std::make_unique<JsonReader>(
        *it, path_.empty() ? std::string(name) : path_ + "." + std::string(name), scope_);
}

std::vector<std::string> JsonReader::memberNames() const {
    expect(Kind::Object, "an object");
    std::vector<std::string> names;
    for (auto it = value_.begin(); it != value_.end(); ++it) names.push_back(it.key());
    return names;
}

void JsonReader::fail(std::string_view expected) const {
    throw ContentError(scope_.file + ": " + (path_.empty() ? std::string("(top)") : path_) + ": expected " +
                       std::string(expected));
}

}  // namespace platform
