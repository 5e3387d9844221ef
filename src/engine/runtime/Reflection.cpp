#include "platform/Reflection.h"

#include <algorithm>
#include <unordered_map>

namespace platform {

Registry& Registry::instance() {
    static Registry registry;
    return registry;
}

void Registry::add(std::unique_ptr<ClassInfo> info, std::function<void(ClassInfo&)> describe) {
    pending_.push_back({info.get(), std::move(describe)});
    classes_.push_back(std::move(info));
}

// Descriptions run on first use, after every static registration has happened.
void Registry::finalize() {
    while (!pending_.empty()) {
        auto batch = std::move(pending_);
        pending_.clear();
        for (auto& p : batch) p.describe(*p.info);
    }
}

const ClassInfo* Registry::byName(std::string_view name) {
    finalize();
    for (auto& c : classes_)
        if (c->name == name) return c.get();
    return nullptr;
}

const ClassInfo* Registry::byType(std::type_index type) {
    finalize();
    static std::unordered_map<std::type_index, const ClassInfo*> cache;
    auto it = cache.find(type);
    if (it != cache.end()) return it->second;
    const ClassInfo* found = nullptr;
    for (auto& c : classes_)
        if (c->type == type) found = c.get();
    cache.emplace(type, found);
    return found;
}

const ClassInfo* Registry::of(const Object& object) {
    // A type has one type_info in the program: its address finds the class without hashing the type's
    // name, as looking up its type_index does.
    const std::type_info& type = typeid(object);
    static std::unordered_map<const std::type_info*, const ClassInfo*> byAddress;
    if (auto it = byAddress.find(&type); it != byAddress.end()) return it->second;
    const ClassInfo* found = byType(type);
    byAddress.emplace(&type, found);
    return found;
}

const ClassInfo* ClassInfo::baseClass() const {
    return base ? Registry::instance().byType(*base) : nullptr;
}

bool ClassInfo::isA(std::type_index ancestor) const {
    for (const ClassInfo* c = this; c; c = c->baseClass())
        if (c->type == ancestor) return true;
    return false;
}

const std::vector<ClassInfo::BoundField>& ClassInfo::allFields() const {
    if (!flattenedReady_) {
        std::vector<const ClassInfo*> chain;
        for (const ClassInfo* c = this; c; c = c->baseClass()) chain.push_back(c);
        std::reverse(chain.begin(), chain.end());
        for (const ClassInfo* c : chain)
            for (const FieldInfo& f : c->fields) flattened_.push_back({c, &f});
        flattenedReady_ = true;
    }
    return flattened_;
}

const ClassInfo::BoundField* ClassInfo::findField(std::string_view fieldName) const {
    for (const BoundField& b : allFields())
        if (b.field->name == fieldName) return &b;
    return nullptr;
}

std::optional<std::pair<const ClassInfo*, const MethodInfo*>> ClassInfo::findMethod(
    std::string_view methodName) const {
    for (const ClassInfo* c = this; c; c = c->baseClass())
        for (const MethodInfo& m : c->methods)
            if (m.name == methodName) return std::make_pair(c, &m);
    return std::nullopt;
}

std::optional<std::pair<const ClassInfo*, const RoutineInfo*>> ClassInfo::findRoutine(
    std::string_view routineName) const {
    for (const ClassInfo* c = this; c; c = c->baseClass())
        for (const RoutineInfo& r : c->routines)
            if (r.name == routineName) return std::make_pair(c, &r);
    return std::nullopt;
}

namespace detail {

const ClassInfo& recordInfo(std::type_index type) {
    const ClassInfo* info = Registry::instance().byType(type);
    if (!info) throw ContentError(std::string("the record type ") + type.name() + " is not registered");
    return *info;
}

void readRecord(void* record, const ClassInfo& info, const ValueReader& r) {
    if (r.kind() != ValueReader::Kind::Object) r.fail("an object with the fields of " + info.name);
    for (const std::string& name : r.memberNames()) {
        const ClassInfo::BoundField* bound = info.findField(name);
        if (!bound) r.member(name)->fail("a field of " + info.name);
        bound->field->read(record, *r.member(name));
    }
}

void copyRecord(void* dst, const void* src, const ClassInfo& info, const CopyContext& ctx) {
    for (const auto& bound : info.allFields()) bound.field->copy(dst, src, ctx);
}

}  // namespace detail

}  // namespace platform
