#pragma once
// The opening movie shown before the main menu.

// Opens "OpenVideo.mp4"; after any failure the intro counts as ended.
void OpenIntroVideo();

// Advances the movie (decoding every second call); false once it has
// ended, failed, or was never opened.
bool NextVideoFrame();

void DrawVideoFrame();
