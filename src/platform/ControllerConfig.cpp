/*
 * Checks that a controller mapping is well formed, without keeping what it maps. Reader cuts the
 * text into tokens on demand, and Checker walks the nested blocks with one recursive call per
 * level. CheckControllerConfig loads the file and passes its text to CheckControllerConfigText,
 * which tests what surrounds the root block and leaves the inside to Checker::Block. The first
 * problem ends the check, and its message travels back to the caller's error string.
 */
#include "platform/ControllerConfig.h"

#include <cstddef>
#include <iterator>

#include "platform/RegularFile.h"

namespace {
// A mapping file is a few kilobytes; anything far larger is not one.
constexpr size_t MaxConfigBytes = 1 << 20;
// Deeper nesting than any mapping needs is refused before it can exhaust
// the stack.
constexpr int MaxDepth = 32;

// For Bad, the token's text holds the reason instead of something read from the file.
enum class TokenKind { Text, Open, Close, End, Bad };

struct Token {
    TokenKind kind;
    std::string text;
};

class Reader {
public:
    explicit Reader(const std::string& text) : text(text) {}

    Token Next() {
        SkipBlanks();
        if (at >= text.size()) return {TokenKind::End, {}};
        char c = text[at];
        if (c == '{') return ++at, Token{TokenKind::Open, "{"};
        if (c == '}') return ++at, Token{TokenKind::Close, "}"};
        if (c == '"') return Quoted();
        // Reached when the character is no blank, brace or quote, so Bare takes at least one
        // character and the reader moves forward.
        return Bare();
    }

    // Counts from the start each time, which is cheap enough because it is needed just once, for a
    // failure message. The position is behind the last token read, so an unclosed block is
    // reported at the end of the file.
    int Line() const {
        int line = 1;
        for (size_t i = 0; i < at && i < text.size(); ++i)
            if (text[i] == '\n') ++line;
        return line;
    }

private:
    void SkipBlanks() {
        while (at < text.size()) {
            char c = text[at];
            if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
                ++at;
            } else if (c == '/' && at + 1 < text.size() && text[at + 1] == '/') {
                while (at < text.size() && text[at] != '\n') ++at;
            } else {
                return;
            }
        }
    }

    // A backslash makes the next character literal: \" does not end the text, and \n gives a plain
    // n, not a line break. Line breaks inside the quotes are kept.
    Token Quoted() {
        std::string value;
        ++at;
        while (at < text.size()) {
            char c = text[at++];
            if (c == '"') return {TokenKind::Text, value};
            if (c == '\\' && at < text.size()) c = text[at++];
            value += c;
        }
        return {TokenKind::Bad, "a text runs to the end of the file without its closing quote"};
    }

    // Comments are recognised between tokens, not within them, so a//b is one word.
    Token Bare() {
        std::string value;
        while (at < text.size()) {
            char c = text[at];
            if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '{' || c == '}' || c == '"') break;
            value += c;
            ++at;
        }
        return {TokenKind::Text, value};
    }

    // A reference, so the checked string must outlive the reader.
    const std::string& text;
    size_t at = 0;
};

struct Checker {
    explicit Checker(const std::string& text) : reader(text) {}

    Reader reader;
    std::string error;
    bool sawVersion = false;

    bool Fail(const std::string& why) {
        error = why + " (line " + std::to_string(reader.Line()) + ")";
        return false;
    }

    // Reads the members of a block up to its closing brace.
    bool Block(int depth, bool isRoot) {
        // The root block is depth 1, so 32 levels pass and the 33rd is refused.
        if (depth > MaxDepth) return Fail("the blocks are nested too deeply");
        for (;;) {
            Token key = reader.Next();
            if (key.kind == TokenKind::Close) return true;
            if (key.kind == TokenKind::End) return Fail("a block is not closed");
            if (key.kind == TokenKind::Bad) return Fail(key.text);
            if (key.kind != TokenKind::Text) return Fail("a key was expected");
            Token value = reader.Next();
            if (value.kind == TokenKind::Text) {
                // Counts just in the root block and with a non-empty text value; a "version"
                // deeper down, or one that opens a block, does not satisfy the check.
                if (isRoot && key.text == "version" && !value.text.empty()) sawVersion = true;
                continue;
            }
            if (value.kind == TokenKind::Open) {
                // The inner call has already stored its message with the line where it failed, so
                // it is passed up unchanged.
                if (!Block(depth + 1, false)) return false;
                continue;
            }
            if (value.kind == TokenKind::Bad) return Fail(value.text);
            // What is left is a closing brace or the end of the file right after a key.
            return Fail("the key \"" + key.text + "\" has no value");
        }
    }
};
}  // namespace

bool CheckControllerConfigText(const std::string& text, std::string* error) {
    Checker checker(text);
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    Token root = checker.reader.Next();
    if (root.kind != TokenKind::Text || root.text != "controller_mappings")
        return fail("the file does not begin with \"controller_mappings\"");
    if (checker.reader.Next().kind != TokenKind::Open) return fail("\"controller_mappings\" is not a block");
    // The opening brace was consumed just above and Block consumes the closing one, so the next
    // token must be the end. Blanks and comments may still follow, since the reader skips them.
    if (!checker.Block(1, true)) return fail(checker.error);
    if (checker.reader.Next().kind != TokenKind::End) return fail("text follows the \"controller_mappings\" block");
    if (!checker.sawVersion) return fail("\"controller_mappings\" has no \"version\"");
    return true;
}

// The error pointer may be null. Problems within the text get the path put in front, while the
// reader's own reason is handed on as it came.
bool CheckControllerConfig(const std::string& path, std::string* error) {
    std::string text, reason;
    switch (ReadRegularFile(path, MaxConfigBytes, text, &reason)) {
        case FileReadResult::Read:
            break;
        case FileReadResult::TooLarge:
            if (error) *error = path + " is not a controller configuration (wrong size)";
            return false;
        case FileReadResult::Missing:
            if (error) *error = path + " could not be opened";
            return false;
        default:
            if (error) *error = reason;
            return false;
    }
    std::string why;
    if (!CheckControllerConfigText(text, &why)) {
        if (error) *error = path + ": " + why;
        return false;
    }
    return true;
}
