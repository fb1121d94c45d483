#include "ui/Phrases.h"

#include <cstdio>

#include "data/DataCatalogue.h"

std::string LookupPhrase(const std::string& key) {
    if (const std::string* text = FindTranslation(key)) return *text;
    std::printf("\n\nNo Such Phrase for %s \n\n", key.c_str());
    std::fflush(stdout);
    return "No Such Phrase for " + key;
}

namespace {

// The texts are the data file's, so a phrase may hold fewer placeholders
// than we pass (harmless) but must never hold one that reads a string or a
// pointer, nor more placeholders than numbers: such a phrase is shown as
// written instead.
bool SafeIntegerFormat(const std::string& format, int argumentCount) {
    int conversions = 0;
    for (size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%') continue;
        ++i;
        if (i < format.size() && format[i] == '%') continue;
        while (i < format.size() && std::string("-+ #0123456789.hlL").find(format[i]) != std::string::npos) ++i;
        if (i >= format.size()) return false;
        if (std::string("diuxXoc").find(format[i]) == std::string::npos) return false;
        ++conversions;
    }
    return conversions <= argumentCount;
}

template <typename... Args>
std::string FormatInts(const std::string& key, Args... args) {
    std::string format = LookupPhrase(key);
    if (!SafeIntegerFormat(format, int(sizeof...(args)))) return format;
    char buffer[400];
    std::snprintf(buffer, sizeof buffer, format.c_str(), args...);
    return buffer;
}

}  // namespace

std::string FormatPhrase(const std::string& key, int a) { return FormatInts(key, a); }
std::string FormatPhrase(const std::string& key, int a, int b) { return FormatInts(key, a, b); }
std::string FormatPhrase(const std::string& key, int a, int b, int c) { return FormatInts(key, a, b, c); }
