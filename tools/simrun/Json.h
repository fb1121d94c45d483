/*
 * Chained calls append to one text, which is complete once the outermost container is closed.
 */
#pragma once
// A very small JSON writer for simrun's one-line answers.
#include <string>

namespace simrun {

class JsonLine {
public:
    JsonLine& BeginObject();
    JsonLine& EndObject();
    JsonLine& BeginArray(const char* key = nullptr);
    JsonLine& EndArray();
    JsonLine& Key(const char* key);
    JsonLine& Int(long long value);
    JsonLine& Number(double value);
    JsonLine& Bool(bool value);
    JsonLine& Null();
    JsonLine& String(const std::string& value);

    JsonLine& Field(const char* key, long long value) { return Key(key).Int(value); }
    // Without this overload an int would be ambiguous between long long, double and bool.
    JsonLine& Field(const char* key, int value) { return Key(key).Int(value); }
    JsonLine& Field(const char* key, double value) { return Key(key).Number(value); }
    JsonLine& Field(const char* key, bool value) { return Key(key).Bool(value); }
    // Needs a real std::string: a bare literal would convert to bool first.
    JsonLine& Field(const char* key, const std::string& value) { return Key(key).String(value); }

    const std::string& Text() const { return text_; }

private:
    void Separate();
    std::string text_;
    // Set when a value has just ended, so whatever follows it starts with a comma.
    bool needComma_ = false;
};

}  // namespace simrun
