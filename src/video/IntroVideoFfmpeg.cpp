#include "video/IntroVideo.h"

// Until the decoder is in, there is no movie: the intro ends at once and the
// main menu follows.
void OpenIntroVideo() {}

bool NextVideoFrame() { return false; }

void DrawVideoFrame() {}
