#pragma once
// The credits and help pages: one tall picture the player scrolls with
// the mouse.
#include "ui/UiList.h"

// The page's quad as four (x, y, u, v) vertices for a triangle strip, for a
// view of the given half extents. The page is as wide as the view and
// heightFactor times its half width tall (half-height), starting with its
// top at the top of the view; it scrolls by scroll x scrollFactor units,
// never above its top and never past its bottom.
void ScrollingPageVertices(float out[16], double halfWidth, double halfHeight, double heightFactor, double scrollFactor,
                           double scroll);

// The help page's picture and proportions: twice the view's half width
// tall, scrolled 5.5 units a step of the page scroll.
constexpr const char* HelpPageFile = "HelpScreenScroll.png";
constexpr double HelpPageHeight = 2.0;
constexpr double HelpPageScrollFactor = 5.5;

// The largest page scroll that still shows page: beyond it the page's
// bottom edge is at the bottom of the view (0 for a page that fits).
double PageScrollLimit(double halfWidth, double halfHeight, double heightFactor, double scrollFactor);

// The help page scrolled by whole steps of a wheel notch or an arrow key
// (a tenth of the view's height each; positive steps go down the page),
// and kept between its top and its bottom. The pointer's own scrolling
// is kept in the same bounds, so the way back is never longer than the
// way there.
void ScrollHelpPage(int steps);
void KeepHelpScrollOnPage();

// Where the help page's scroll bar stands: the track along the right edge
// and the thumb, as long as the share of the page in view and as far down
// as the view is.
struct PageScrollBar {
    UiRect track;
    UiRect thumb;
};
PageScrollBar HelpScrollBar(double halfWidth, double halfHeight, double scroll);

// The scroll bar and the line that says how to scroll and how to leave,
// drawn over the help page.
void BuildHelpPageExtras(UiDrawList& list, double halfWidth, double halfHeight, double scroll);

// GL side (ScrollingPageDraw.cpp). The page picture is one of those held
// for the screens (render/ScreenPictures.h): decoded ahead while its screen
// may come, and let go by a screen switch to a screen that cannot lead
// back to it soon; the scroll is the pointer's page scroll.
void PrepareScrollingPage(const char* fileName, double heightFactor, double scrollFactor);
void DrawScrollingPage();
void DropPageTexture();
