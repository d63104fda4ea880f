/*
 * Turns the exit record into JSON text and back. Writing cannot report a failure, while reading
 * checks the document's shape and each known member, and hands over a record only when all of them
 * pass.
 */
#include "idle/GoldExpInfo.h"

#include "core/FieldJson.h"

std::string GoldExpInfo::ToJson() const {
    JsonWriter writer;
    writer.StartObject();
    writer.Key("ExitGameTime");
    writer.String(Clock::IsoText(ExitGameTime));
    writer.Key("avgGold");
    writer.Number(avgGold);
    writer.Key("avgExp");
    writer.Number(avgExp);
    writer.EndObject();
    return writer.Document();
}

bool GoldExpInfo::FromJson(std::string_view document, GoldExpInfo& info, std::string& error) {
    JsonValue root;
    if (!JsonValue::Parse(document, root, error)) {
        return false;
    }
    if (root.kind != JsonValue::Kind::Object) {
        error = "an exit record is one object";
        return false;
    }
    // Filled in as a copy, so a failure halfway leaves the caller's record untouched. A rate the
    // document lacks keeps the value the caller's record had.
    GoldExpInfo read = info;
    bool timed = false;
    for (const auto& [name, value] : root.members) {
        std::string expected;
        if (name == "ExitGameTime") {
            if (value.kind != JsonValue::Kind::String ||
                !Clock::ParseLocalIso(value.text, read.ExitGameTime)) {
                error = "ExitGameTime: expected an ISO 8601 time";
                return false;
            }
            timed = true;
        } else if ((name == "avgGold" && !ReadField(&read.avgGold, value, expected)) ||
                   (name == "avgExp" && !ReadField(&read.avgExp, value, expected))) {
            error = name + ": expected " + expected;
            return false;
        }
    }
    // Without the time it was written no absence can be told, and 1970 would pay for decades.
    if (!timed) {
        error = "ExitGameTime: missing";
        return false;
    }
    info = std::move(read);
    return true;
}
