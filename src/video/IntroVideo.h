#pragma once
// The opening movie shown before the main menu.

// Opens "OpenVideo.mp4"; after any failure the intro counts as ended.
// Opening again starts the movie over (tests play several movies).
void OpenIntroVideo();

// Advances the movie (decoding every second call); false once it has
// ended, failed, or was never opened.
bool NextVideoFrame();

// Draws the current picture; the caller has selected the screen program.
void DrawVideoFrame();

// The GL texture holding the current picture; 0 before the first one.
unsigned IntroVideoTexture();
