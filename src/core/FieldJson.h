// A field's JSON form in the game's documents, by its kind: BigInt as a bare integer, floats
// shortest with a point, enumerations by number, text as a string (null when it holds nothing).
#pragma once

#include <string>

#include "core/FieldRef.h"
#include "core/JsonValue.h"
#include "core/JsonWriter.h"

void WriteField(JsonWriter& writer, const FieldRef& field);
// Reads the value into the field; false (the field unchanged) with what was expected when the
// value is not of the field's kind or does not fit it (an enumeration only takes its own values).
bool ReadField(const FieldRef& field, const JsonValue& value, std::string& expected);
