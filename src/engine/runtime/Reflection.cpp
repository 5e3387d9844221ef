/*
 * Holds the registered classes and answers questions about their fields, methods, routines and
 * ancestry. Registration stores a class with a function that describes it; the first lookup by
 * name or type runs the waiting functions and then brings an index up to date. Ancestry is kept as
 * a base type and resolved through the registry at each step, so the walks in ClassInfo depend on
 * the base being registered too. The record functions at the end use the same field lists to read
 * and copy plain structures.
 */
#include "platform/Reflection.h"

#include <algorithm>
#include <unordered_map>

namespace platform {

Registry& Registry::instance() {
    // Built on the first call, so static registrations can use it in whatever order they run.
    static Registry registry;
    return registry;
}

void Registry::add(std::unique_ptr<ClassInfo> info, std::function<void(ClassInfo&)> describe) {
    // The plain pointer is taken before the next line moves the owner away; it stays good because
    // the ClassInfo itself does not move.
    pending_.push_back({info.get(), std::move(describe)});
    classes_.push_back(std::move(info));
}

// Descriptions run on first use, after every static registration has happened.
void Registry::finalize() {
    // A description may register further classes. The batch is moved out so that such an add does
    // not disturb the loop over it, and the outer loop goes on until nothing is waiting.
    while (!pending_.empty()) {
        auto batch = std::move(pending_);
        pending_.clear();
        for (auto& p : batch) p.describe(*p.info);
    }
}

namespace {

// The first class registered under a name, and the last of a type, of the registry's first `indexed`.
struct ClassIndex {
    std::unordered_map<std::string_view, const ClassInfo*> byName;
    std::unordered_map<std::type_index, const ClassInfo*> byType;
    std::size_t indexed = 0;

    void update(const std::vector<std::unique_ptr<ClassInfo>>& classes) {
        // Continues where the last call stopped, which relies on classes being added at the end
        // and not removed. The name keys are views of info->name, so that text must stay unchanged
        // once indexed.
        for (; indexed < classes.size(); ++indexed) {
            const ClassInfo* info = classes[indexed].get();
            byName.emplace(info->name, info);
            byType[info->type] = info;
        }
    }
};

ClassIndex& classIndex() {
    static ClassIndex index;
    return index;
}

}  // namespace

const ClassInfo* Registry::byName(std::string_view name) {
    finalize();
    ClassIndex& index = classIndex();
    index.update(classes_);
    auto it = index.byName.find(name);
    return it == index.byName.end() ? nullptr : it->second;
}

const ClassInfo* Registry::byType(std::type_index type) {
    finalize();
    ClassIndex& index = classIndex();
    index.update(classes_);
    auto it = index.byType.find(type);
    return it == index.byType.end() ? nullptr : it->second;
}

const ClassInfo* Registry::of(const Object& object) {
    // A type has one type_info in the program: its address finds the class without hashing the type's
    // name, as looking up its type_index does.
    const std::type_info& type = typeid(object);
    static std::unordered_map<const std::type_info*, const ClassInfo*> byAddress;
    // A miss is remembered as well, so a class has to be registered before the first object of its
    // type is looked up here.
    if (auto it = byAddress.find(&type); it != byAddress.end()) return it->second;
    const ClassInfo* found = byType(type);
    byAddress.emplace(&type, found);
    return found;
}

const ClassInfo* ClassInfo::baseClass() const {
    // Null both for a class without a base and for one whose base is not registered; the walks
    // below end there.
    return base ? Registry::instance().byType(*base) : nullptr;
}

bool ClassInfo::isA(std::type_index ancestor) const {
    for (const ClassInfo* c = this; c; c = c->baseClass())
        if (c->type == ancestor) return true;
    return false;
}

const std::vector<ClassInfo::BoundField>& ClassInfo::allFields() const {
    // Built on the first call and kept. The entries point into each class's `fields`, so those
    // vectors must not change afterwards. The chain is collected from this class upwards and then
    // reversed: for C derived from B derived from A, the fields come as A's, B's, C's.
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

// Searches base fields first, so when a base and a derived class share a field name the base's is
// found. Methods and routines go the other way.
const ClassInfo::BoundField* ClassInfo::findField(std::string_view fieldName) const {
    for (const BoundField& b : allFields())
        if (b.field->name == fieldName) return &b;
    return nullptr;
}

std::optional<std::pair<const ClassInfo*, const MethodInfo*>> ClassInfo::findMethod(
    std::string_view methodName) const {
    // Starts at this class, so a derived method hides one of the same name further up. The class
    // is returned along with it to tell where it was declared.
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
    // The code below counts on fail not returning, here and for an unknown member.
    if (r.kind() != ValueReader::Kind::Object) r.fail("an object with the fields of " + info.name);
    // Goes by the members present in the input, so a field the input leaves out keeps the value
    // the record had.
    r.forEachMember([&](const std::string& name, const ValueReader& value) {
        const ClassInfo::BoundField* bound = info.findField(name);
        if (!bound) value.fail("a field of " + info.name);
        bound->field->read(record, value);
    });
}

void copyRecord(void* dst, const void* src, const ClassInfo& info, const CopyContext& ctx) {
    // Both pointers must be records of the type `info` describes, as nothing here can check it.
    for (const auto& bound : info.allFields()) bound.field->copy(dst, src, ctx);
}

}  // namespace detail

}  // namespace platform
