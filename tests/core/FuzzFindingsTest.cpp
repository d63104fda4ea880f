#include <gtest/gtest.h>

#include <string>

#include "core/JsonValue.h"
#include "core/JsonWriter.h"
#include "support/CaseName.h"

namespace {

struct EscapeCase {
    const char* what;
    const char* document;
    bool read;
};

class StringEscapes : public ::testing::TestWithParam<EscapeCase> {};

// Every string the reader takes must be one the writer can put in a document that reads again: an
// escaped low surrogate without its high half decodes to no UTF-8 at all, so it is refused like
// any other text that is no UTF-8, in a value as in a name.
TEST_P(StringEscapes, OnlyStringsThatWriteBackAreRead) {
    const EscapeCase& c = GetParam();
    JsonValue value;
    std::string error;
    ASSERT_EQ(JsonValue::Parse(c.document, value, error), c.read) << error;
    if (!c.read) {
        EXPECT_NE(error.find("lone surrogate"), std::string::npos) << error;
        return;
    }
    const JsonValue::Member& member = value.members.at(0);
    JsonWriter writer;
    writer.StartObject();
    writer.Key(member.name);
    writer.String(member.value.text);
    writer.EndObject();
    JsonValue again;
    ASSERT_TRUE(JsonValue::Parse(writer.Document(), again, error)) << error;
    EXPECT_EQ(again.members.at(0).name, member.name);
    EXPECT_EQ(again.members.at(0).value.text, member.value.text);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StringEscapes,
    ::testing::Values(EscapeCase{"found by the fuzzer", R"({"monsterRank":"Min\udefense"})", false},
                      EscapeCase{"a lone low surrogate", R"({"a":"\udc00"})", false},
                      EscapeCase{"the last low surrogate", R"({"a":"x\udfffy"})", false},
                      EscapeCase{"in a name", R"({"\udc00":"a"})", false},
                      EscapeCase{"a surrogate pair", R"({"a":"\ud83d\ude00"})", true},
                      EscapeCase{"the character before the surrogates", R"({"a":"\ud7ff"})", true},
                      EscapeCase{"the character after the surrogates", R"({"a":"\ue000"})", true},
                      EscapeCase{"Chinese as it stands", R"({"怪物":"神级"})", true}),
    NameFromWhat());

}  // namespace
