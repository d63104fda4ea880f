#include "core/Services.h"

#include <algorithm>

namespace {
std::vector<const Services*>& InScope() {
    static std::vector<const Services*> records;
    return records;
}
}  // namespace

const Services& Services::None() {
    static const Services none;
    return none;
}

const Services& Services::Current() {
    return InScope().empty() ? None() : *InScope().back();
}

ServicesScope::ServicesScope(const Services& services) : record(&services) {
    InScope().push_back(record);
}

ServicesScope::~ServicesScope() {
    // Scopes may end in any order (two scenes in one test); each takes only its own record away.
    auto& records = InScope();
    auto found = std::find(records.rbegin(), records.rend(), record);
    if (found != records.rend()) {
        records.erase(std::next(found).base());
    }
}
