#include "core/JsonWriter.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cmath>

#include "core/Format.h"

namespace {
// Whole numbers keep a point so that a reader sees a float, as the save document has always had it.
std::string WithPoint(std::string text) {
    if (text.find_first_of(".e") == std::string::npos) {
        text += ".0";
    }
    return text;
}
}  // namespace

struct JsonWriter::Impl {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer{buffer};
};

JsonWriter::JsonWriter() : impl(std::make_unique<Impl>()) {}
JsonWriter::~JsonWriter() = default;

void JsonWriter::StartObject() {
    impl->writer.StartObject();
}
void JsonWriter::EndObject() {
    impl->writer.EndObject();
}
void JsonWriter::StartArray() {
    impl->writer.StartArray();
}
void JsonWriter::EndArray() {
    impl->writer.EndArray();
}
void JsonWriter::Key(std::string_view name) {
    impl->writer.Key(name.data(), static_cast<rapidjson::SizeType>(name.size()));
}
void JsonWriter::Null() {
    impl->writer.Null();
}
void JsonWriter::Bool(bool value) {
    impl->writer.Bool(value);
}
void JsonWriter::Int(int64_t value) {
    impl->writer.Int64(value);
}
void JsonWriter::Number(const BigInt& value) {
    std::string text = value.ToString();
    impl->writer.RawValue(text.data(), text.size(), rapidjson::kNumberType);
}

void JsonWriter::Float(float value) {
    if (!std::isfinite(value)) {
        NonFinite(value);
        return;
    }
    std::string text = FloatText(value);
    impl->writer.RawValue(text.data(), text.size(), rapidjson::kNumberType);
}

void JsonWriter::Double(double value) {
    if (!std::isfinite(value)) {
        NonFinite(value);
        return;
    }
    std::string text = DoubleText(value);
    impl->writer.RawValue(text.data(), text.size(), rapidjson::kNumberType);
}

void JsonWriter::NonFinite(double value) {
    Text(std::isnan(value) ? "NaN" : value > 0 ? "Infinity" : "-Infinity");
}

void JsonWriter::Text(std::string_view value) {
    if (value.empty()) {
        impl->writer.Null();
        return;
    }
    String(value);
}

void JsonWriter::String(std::string_view value) {
    impl->writer.String(value.data(), static_cast<rapidjson::SizeType>(value.size()));
}

std::string JsonWriter::Document() const {
    return std::string(impl->buffer.GetString(), impl->buffer.GetSize());
}

std::string JsonWriter::FloatText(float value) {
    return WithPoint(Format("{0}", value));
}

std::string JsonWriter::DoubleText(double value) {
    return WithPoint(ShortestDouble(value));
}
