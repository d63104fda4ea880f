/*
 * Each table records its fields' starting values and registers itself on construction, so
 * ResetGameState can restore them later.
 */
#include "core/StaticFields.h"

namespace {
std::vector<StaticFields*>& Registry() {
    // Built on first use, so tables defined as globals elsewhere can register whatever the order
    // of initialization.
    static std::vector<StaticFields*> tables;
    return tables;
}
}  // namespace

StaticFields::StaticFields(std::string_view ownerName, std::initializer_list<StaticField> list,
                           std::function<void()> resetToo)
    : owner(ownerName), fields(list), alsoReset(std::move(resetToo)) {
    for (const StaticField& field : fields) {
        // Same index as in fields: Reset pairs the two by position.
        starts.push_back(ValueOf(field.ref));
    }
    Registry().push_back(this);
}

const FieldRef* StaticFields::Find(std::string_view name) const {
    for (const StaticField& field : fields) {
        if (field.name == name) {
            return &field.ref;
        }
    }
    return nullptr;
}

void StaticFields::Reset() const {
    for (size_t i = 0; i < fields.size(); ++i) {
        Restore(fields[i].ref, starts[i]);
    }
    if (alsoReset) {
        alsoReset();
    }
}

std::span<StaticFields* const> StaticFields::All() {
    return Registry();
}

void ResetGameState() {
    for (StaticFields* table : Registry()) {
        table->Reset();
    }
}
