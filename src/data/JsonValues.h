#pragma once
// The catalogue keeps every JSON value as text and converts it where it is
// used, the way the C library would: integers like atoi, reals like atof,
// booleans true only for the text "true".
#include <boost/property_tree/ptree.hpp>
#include <map>
#include <string>
#include <vector>

using JsonTree = boost::property_tree::ptree;

int TextToInt(const std::string& text);
double TextToReal(const std::string& text);
bool TextToBool(const std::string& text);

inline int NodeInt(const JsonTree& node) { return TextToInt(node.data()); }
inline double NodeReal(const JsonTree& node) { return TextToReal(node.data()); }
inline float NodeFloat(const JsonTree& node) { return float(TextToReal(node.data())); }
inline bool NodeBool(const JsonTree& node) { return TextToBool(node.data()); }

// The values of a node's children in document order: an array and an
// object read the same (member names are ignored). A plain value has no
// children and gives an empty list.
std::vector<std::string> NodeTexts(const JsonTree& node);
std::vector<int> NodeInts(const JsonTree& node);

// A list read in pairs: (threshold, Index), (threshold, Index), ... An odd
// last value has no partner and is dropped; a repeated threshold replaces
// the earlier Index.
std::map<float, int> NodePairs(const JsonTree& node);

// Every JSON file the game reads goes through these two: the text is
// refused when it nests deeper than any of our files does (the reader
// descends recursively and would run out of stack), and a file is read only
// when it is a regular file of a sensible size.
//
// Parses JSON text whole. False (and the reader's message) on a syntax error.
bool ParseJsonText(const std::string& text, JsonTree& tree, std::string& errorText);
// Reads and parses a file whole; the message names the file on failure
// (missing, not a regular file, too large, or the syntax error).
bool ParseJsonFile(const std::string& path, JsonTree& tree, std::string& errorText);
