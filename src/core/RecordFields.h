// The members of a record type by name, in declaration order (an item, a monster): one line per
// member, read by the script runner and the save document through their kind.
#pragma once

#include <span>
#include <string_view>
#include <type_traits>

#include "core/FieldRef.h"

template <class Record>
struct RecordField {
    std::string_view name;
    FieldRef (*at)(Record& record);
};

namespace detail {
template <class Record, class T>
std::type_identity<Record> RecordOf(T Record::*);
}

// The entry of one member: FieldOf<&Equipment::level>("level").
template <auto Member>
constexpr auto FieldOf(std::string_view name) {
    using Record = typename decltype(detail::RecordOf(Member))::type;
    return RecordField<Record>{name, [](Record& record) { return RefTo(record.*Member); }};
}

// The entry of that name in a table, or nullptr.
template <class Record>
const RecordField<Record>* FindField(std::span<const RecordField<Record>> table, std::string_view name) {
    for (const auto& field : table) {
        if (field.name == name) {
            return &field;
        }
    }
    return nullptr;
}
