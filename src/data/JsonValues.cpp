#include "data/JsonValues.h"

#include <boost/property_tree/json_parser.hpp>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <sstream>

int TextToInt(const std::string& text) {
    // atoi is strtol without the range check; clamp rather than overflow.
    errno = 0;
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
    for (size_t i = 0; i + 1 < texts.size(); i += 2)
        pairs[float(TextToReal(texts[i]))] = TextToInt(texts[i + 1]);
    return pairs;
}

bool ParseJsonText(const std::string& text, JsonTree& tree, std::string& errorText) {
    std::istringstream in(text);
    try {
        JsonTree parsed;
        boost::property_tree::read_json(in, parsed);
        tree.swap(parsed);
        return true;
    } catch (const boost::property_tree::json_parser_error& error) {
        errorText = error.what();
    } catch (const std::exception& error) {
        errorText = error.what();
    }
    return false;
}

bool ParseJsonFile(const std::string& path, JsonTree& tree, std::string& errorText) {
    try {
        JsonTree parsed;
        boost::property_tree::read_json(path, parsed);
        tree.swap(parsed);
        return true;
    } catch (const boost::property_tree::json_parser_error& error) {
        errorText = error.what();
    } catch (const std::exception& error) {
        errorText = error.what();
    }
    return false;
}
