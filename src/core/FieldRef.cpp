/*
 * Copies, restores, prints and parses a field through the FieldRef variant. Branches for a named
 * type win over the generic auto* one, which takes the kinds left over. ValueOf and Restore form a
 * pair: what the first takes out, the second puts back into a field of the same kind.
 */
#include "core/FieldRef.h"

#include <charconv>

#include "core/Format.h"
#include "core/Overloaded.h"

namespace {
template <class T>
bool ParseNumber(std::string_view text, T& value) {
    // from_chars stops at the first character it cannot use, so 12abc would pass as 12 without the
    // comparison of end. A number beyond the type's range fails here, whereas ReadField turns it
    // into infinity or zero for floats.
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return !text.empty() && ec == std::errc() && end == text.data() + text.size();
}
}  // namespace

FieldValue ValueOf(const FieldRef& field) {
    return std::visit(Overloaded{
                          [](const EnumField& e) { return FieldValue(EnumValue{e.get(e.target)}); },
                          [](auto* p) { return FieldValue(*p); },
                      },
                      field);
}

// The value must hold the field's own kind, as one from ValueOf does; otherwise std::get throws
// std::bad_variant_access.
void Restore(const FieldRef& field, const FieldValue& value) {
    std::visit(Overloaded{
                   [&](const EnumField& e) { e.set(e.target, std::get<EnumValue>(value).value); },
                   [&](auto* p) { *p = std::get<std::remove_pointer_t<decltype(p)>>(value); },
               },
               field);
}

// Only int32_t and int64_t reach the std::to_string branch. Floats have their own, as
// std::to_string would not give their shortest form.
std::string FieldToText(const FieldRef& field) {
    return std::visit(Overloaded{
                          [](const EnumField& e) { return e.name(e.get(e.target)); },
                          [](BigInt* p) { return p->ToString(); },
                          [](float* p) { return Format("{0}", *p); },
                          [](double* p) { return ShortestDouble(*p); },
                          [](bool* p) { return std::string(*p ? "true" : "false"); },
                          [](std::string* p) { return *p; },
                          [](auto* p) { return std::to_string(*p); },
                      },
                      field);
}

// Branches that can fail parse into a local first, so a refused text leaves the field as it was. A
// string field takes any text.
bool FieldFromText(const FieldRef& field, std::string_view text) {
    return std::visit(Overloaded{
                          [&](const EnumField& e) {
                              int32_t value = 0;
                              if (!e.parse(text, value)) {
                                  return false;
                              }
                              e.set(e.target, value);
                              return true;
                          },
                          [&](BigInt* p) {
                              BigInt value;
                              if (!BigInt::TryParse(text, value)) {
                                  return false;
                              }
                              *p = std::move(value);
                              return true;
                          },
                          [&](bool* p) {
                              // Exact lower case only: True and 1 are refused.
                              if (text != "true" && text != "false") {
                                  return false;
                              }
                              *p = text == "true";
                              return true;
                          },
                          [&](std::string* p) {
                              *p = text;
                              return true;
                          },
                          [&](auto* p) {
                              // Serves both integer and both floating kinds. For 12abc the local
                              // already holds 12 when ParseNumber answers false, and the field
                              // never sees it.
                              std::remove_pointer_t<decltype(p)> value{};
                              if (!ParseNumber(text, value)) {
                                  return false;
                              }
                              *p = value;
                              return true;
                          },
                      },
                      field);
}
