/*
 * Builds one line of JSON by appending to a string, with a single flag deciding where commas go. A
 * finished value or closed container sets the flag; the next key, value or opening bracket writes
 * the comma and clears it. Nesting is not tracked, so callers must pair begins with ends and give
 * each key one value.
 */
#include "Json.h"

#include <cmath>
#include <cstdio>

namespace simrun {

void JsonLine::Separate() {
    if (needComma_) text_ += ',';
    needComma_ = false;
}

JsonLine& JsonLine::BeginObject() {
    Separate();
    text_ += '{';
    return *this;
}

JsonLine& JsonLine::EndObject() {
    text_ += '}';
    needComma_ = true;
    return *this;
}

JsonLine& JsonLine::BeginArray(const char* key) {
    if (key) Key(key);
    Separate();
    text_ += '[';
    return *this;
}

JsonLine& JsonLine::EndArray() {
    text_ += ']';
    needComma_ = true;
    return *this;
}

// Leaves the flag clear, so the value after the colon gets no comma. The key is written as it
// stands, without escaping.
JsonLine& JsonLine::Key(const char* key) {
    Separate();
    text_ += '"';
    text_ += key;
    text_ += "\":";
    return *this;
}

JsonLine& JsonLine::Int(long long value) {
    Separate();
    text_ += std::to_string(value);
    needComma_ = true;
    return *this;
}

JsonLine& JsonLine::Number(double value) {
    Separate();
    // JSON has no NaN or infinity. Otherwise 17 digits let a double be read back exactly: 0.1
    // becomes 0.10000000000000001.
    if (!std::isfinite(value)) {
        text_ += "null";
    } else {
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, "%.17g", value);
        text_ += buffer;
    }
    needComma_ = true;
    return *this;
}

JsonLine& JsonLine::Bool(bool value) {
    Separate();
    text_ += value ? "true" : "false";
    needComma_ = true;
    return *this;
}

JsonLine& JsonLine::Null() {
    Separate();
    text_ += "null";
    needComma_ = true;
    return *this;
}

JsonLine& JsonLine::String(const std::string& value) {
    Separate();
    text_ += '"';
    // Unsigned, so that UTF-8 bytes from 0x80 up do not count as below 0x20 and pass through
    // unchanged.
    for (unsigned char c : value) {
        switch (c) {
            case '"':
                text_ += "\\\"";
                break;
            case '\\':
                text_ += "\\\\";
                break;
            case '\n':
                text_ += "\\n";
                break;
            case '\t':
                text_ += "\\t";
                break;
            case '\r':
                text_ += "\\r";
                break;
            default:
                if (c < 0x20) {
                    char buffer[8];
                    std::snprintf(buffer, sizeof buffer, "\\u%04x", c);
                    text_ += buffer;
                } else {
                    text_ += static_cast<char>(c);
                }
        }
    }
    text_ += '"';
    needComma_ = true;
    return *this;
}

}  // namespace simrun
