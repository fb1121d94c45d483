#pragma once
// The credits and help pages: one tall picture the player scrolls with
// the mouse.

// The page's quad as four (x, y, u, v) vertices for a triangle strip, for a
// view of the given half extents. The page is as wide as the view and
// heightFactor times its half width tall (half-height), starting with its
// top at the top of the view; it scrolls by scroll x scrollFactor units,
// never above its top and never past its bottom.
void ScrollingPageVertices(float out[16], double halfWidth, double halfHeight, double heightFactor, double scrollFactor,
                           double scroll);

// GL side (ScrollingPageDraw.cpp). The page picture is loaded once per visit
// and dropped by a screen switch; the scroll is the pointer's page scroll.
void PrepareScrollingPage(const char* fileName, double heightFactor, double scrollFactor);
void DrawScrollingPage();
void DropPageTexture();
