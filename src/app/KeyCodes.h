#pragma once
// Key symbols as the window library reports them. Printable keys are their
// character; the others carry bit 30 over their scan code. Kept here so
// the commands can be read and tested without the window library.

namespace Keys {
constexpr int ScanBit = 1 << 30;
constexpr int Tab = 9;
constexpr int Escape = 27;
constexpr int Space = 32;
constexpr int Minus = '-';
constexpr int Equals = '=';
constexpr int LeftBracket = '[';
constexpr int RightBracket = ']';
constexpr int Delete = 127;
constexpr int F1 = 58 | ScanBit;
constexpr int F3 = 60 | ScanBit;
constexpr int F5 = 62 | ScanBit;
constexpr int F7 = 64 | ScanBit;
constexpr int Right = 79 | ScanBit;
constexpr int Left = 80 | ScanBit;
constexpr int Down = 81 | ScanBit;
constexpr int Up = 82 | ScanBit;
}  // namespace Keys
