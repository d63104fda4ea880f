/*
 * Checks the exact bytes JsonWriter puts in a document. One test writes single strings and
 * compares their escapes, the other builds a nested document in a buffer the caller owns. Commas
 * and colons come from the writer, so the calls give just keys, values and the start and end of
 * each container.
 */
#include "core/JsonWriter.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace {

std::string Written(std::string_view text) {
    JsonWriter writer;
    writer.String(text);
    return writer.Document();
}

// JSON escapes what it must and nothing more: the quote, the backslash and the control characters;
// the Chinese names go as they are, whatever their place in the eight-byte words the writer reads.
TEST(JsonWriter, TextIsEscapedExactlyAsJsonNeeds) {
    struct Case {
        std::string text, written;
    };
    // The digit cases move the quote from the eighth byte to the ninth and tenth, on both sides of
    // a word's edge. Texts holding a zero byte need their length given, or they would end there.
    const Case cases[] = {
        {"", R"("")"},
        {"a", R"("a")"},
        {"金币套装", "\"金币套装\""},
        {"say \"hi\"", R"("say \"hi\"")"},
        {"back\\slash", R"("back\\slash")"},
        {"\b\t\n\f\r", R"("\b\t\n\f\r")"},
        {std::string("\x01\x1f\x7f", 3), "\"\\u0001\\u001F\x7f\""},
        {std::string("nul\0end", 7), R"("nul\u0000end")"},
        {"1234567\"", R"("1234567\"")"},
        {"12345678\"", R"("12345678\"")"},
        {"123456789\"", R"("123456789\"")"},
        {"\"23456789012345", R"("\"23456789012345")"},
        {"abcdefghijklmno\n", R"("abcdefghijklmno\n")"},
        {"长长的装备名字，二十四个字节", "\"长长的装备名字，二十四个字节\""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Written(c.text), c.written) << c.text;
    }
}

TEST(JsonWriter, ValuesAndSeparatorsGoWhereJsonPutsThem) {
    // The old content must be gone from the result: the writer starts the buffer anew.
    std::string buffer = "left over from before";
    {
        JsonWriter writer(buffer);
        writer.StartObject();
        writer.Key("n");
        writer.Number(BigInt::Pow(-7, 31));
        writer.Key("list");
        writer.StartArray();
        writer.Float(1.0f);
        writer.Double(0.5);
        writer.Double(1e20);
        writer.Float(-0.0f);
        // JSON has no number for infinity or NaN, so they are written as strings.
        writer.Float(std::numeric_limits<float>::infinity());
        writer.Double(std::numeric_limits<double>::quiet_NaN());
        writer.Int(-42);
        writer.Bool(false);
        writer.Null();
        writer.Text("");
        writer.StartObject();
        writer.EndObject();
        writer.EndArray();
        writer.EndObject();
    }
    EXPECT_EQ(
        buffer,
        R"({"n":-157775382034845806615042743,"list":[1.0,0.5,1e+20,-0.0,"Infinity","NaN",-42,false,null,null,{}]})");
}

}  // namespace
