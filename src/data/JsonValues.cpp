/*
 * Turns JSON text into property trees, and the text values in them into numbers, booleans and
 * lists. Number conversions report no errors: text that does not start with a number gives 0. Both
 * parse functions meet in ParseNamed, which checks the nesting before the recursive reader runs
 * and turns the reader's exceptions into a message. The caller's tree changes only on success.
 */
#include "data/JsonValues.h"

#include <boost/property_tree/json_parser.hpp>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <sstream>

#include "platform/RegularFile.h"

int TextToInt(const std::string& text) {
    // atoi is strtol without the range check; clamp rather than overflow.
    errno = 0;
    // Stops at the first character that does not belong to the integer: "12abc" gives 12, "3.9"
    // gives 3 and empty text gives 0. "3000000000" ends as INT_MAX, also where long has 32 bits,
    // since strtol clamps too.
    long value = std::strtol(text.c_str(), nullptr, 10);
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return int(value);
}

double TextToReal(const std::string& text) { return std::strtod(text.c_str(), nullptr); }

bool TextToBool(const std::string& text) { return text == "true"; }

std::vector<std::string> NodeTexts(const JsonTree& node) {
    std::vector<std::string> texts;
    texts.reserve(node.size());
    for (const auto& child : node) texts.push_back(child.second.data());
    return texts;
}

std::vector<int> NodeInts(const JsonTree& node) {
    std::vector<int> values;
    values.reserve(node.size());
    for (const auto& child : node) values.push_back(NodeInt(child.second));
    return values;
}

std::map<float, int> NodePairs(const JsonTree& node) {
    std::vector<std::string> texts = NodeTexts(node);
    std::map<float, int> pairs;
    // The texts 0.5, 3, 1, 4, 9 give 0.5 -> 3 and 1 -> 4; the 9 is left over.
    for (size_t i = 0; i + 1 < texts.size(); i += 2) pairs[float(TextToReal(texts[i]))] = TextToInt(texts[i + 1]);
    return pairs;
}

namespace {
// The reader descends recursively; a file nested deeper than any catalogue
// or atlas would ever be is refused before it can exhaust the stack.
constexpr int MaxJsonDepth = 256;
constexpr size_t MaxJsonBytes = size_t(64) << 20;

bool NestingFits(const std::string& text) {
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (inString) {
            // Skips the escaped character, so that an escaped quote does not end the string and
            // the brackets after it stay uncounted.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            // 256 open levels still pass; opening one more refuses the text.
            if (++depth > MaxJsonDepth) return false;
        } else if (c == '}' || c == ']') {
            --depth;
        }
    }
    return true;
}

bool ParseNamed(const std::string& text, const std::string& name, JsonTree& tree, std::string& errorText) {
    if (!NestingFits(text)) {
        errorText = name + ": nested more than " + std::to_string(MaxJsonDepth) + " levels deep";
        return false;
    }
    std::istringstream in(text);
    try {
        JsonTree parsed;
        boost::property_tree::read_json(in, parsed);
        tree.swap(parsed);
        return true;
    } catch (const boost::property_tree::json_parser_error& error) {
        // Caught ahead of std::exception, its base class, because only this type knows the line.
        errorText = name + "(" + std::to_string(error.line()) + "): " + error.message();
    } catch (const std::exception& error) {
        errorText = name + ": " + error.what();
    }
    return false;
}
}  // namespace

bool ParseJsonText(const std::string& text, JsonTree& tree, std::string& errorText) {
    return ParseNamed(text, "<text>", tree, errorText);
}

bool ParseJsonFile(const std::string& path, JsonTree& tree, std::string& errorText) {
    std::string text;
    // errorText goes along so that a failed read can explain itself; the parser is not reached
    // then.
    if (ReadRegularFile(path, MaxJsonBytes, text, &errorText) != FileReadResult::Read) return false;
    return ParseNamed(text, path, tree, errorText);
}
