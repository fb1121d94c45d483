#pragma once
// Every sentence shown during play is looked up by its phrase key in the
// catalogue's translation table.
#include <string>

// The text of a key. A missing key is never fatal: a console line names
// it, and the player sees "No Such Phrase for " and the key.
std::string LookupPhrase(const std::string& key);

// A phrase used as a printf format with integer arguments (the room size
// and price, the hint line's numbers).
std::string FormatPhrase(const std::string& key, int a);
std::string FormatPhrase(const std::string& key, int a, int b);
std::string FormatPhrase(const std::string& key, int a, int b, int c);
