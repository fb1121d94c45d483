#pragma once
// The pictures only screens outside play show: the menu with the loading
// screen behind it, the credits, the help page and the game over. They are
// the largest pictures the game has, and a game being played shows none
// of them, so they are held only while their screen shows or may come
// next, and made again when it may.
#include <string>
#include <vector>

struct ScreenPictureName {
    const char* file;
    bool repeat;       // the wrap mode its quads draw it with
    bool placeholder;  // a picture that cannot be read shows the placeholder (else nothing)
};

// What the screen now shown needs, and what the next screen it may lead to
// needs: the menu also needs the credits (its button is in view), the
// credits the menu they go back to, an open options panel in a game the
// menu (its button leads there), a lost game its picture and the menu
// (its click leads there). The help page needs what the screen it came
// from needs; F1 can come at any moment, so nothing else holds it. A game
// being played needs none.
std::vector<ScreenPictureName> ScreenPicturesNeeded(int screenMode, int menuPanel, bool gameLost, int modeBeforeHelp);

// Whether the file is one of them (the interface asks for them through
// the pictures held for screens, not its own table).
bool IsScreenPicture(const std::string& file);

// The page the credits scroll through, and the lost game's picture.
inline constexpr const char* CreditsPageFile = "CreditScreen.png";
inline constexpr ScreenPictureName GameOverPictureName{"Gameover.png", false, true};
