#pragma once
// A small framed box of a few lines of text beside a point of the screen,
// kept inside the view: the tooltips of the item and mode bars use it, and
// anything else of the interface that wants to explain itself can.
#include <string>
#include <vector>

#include "text/TextMesh.h"
#include "ui/UiList.h"

struct TooltipBox {
    std::vector<TextMesh> lines;  // the first line is the title
    UiRect frame;                 // where the box was laid out last
};

enum class TooltipSide { Above, Left };

// Lays the box out with its lines, its lower edge (Above) or right edge
// (Left) against the point, into the list.
void AddTooltipBox(UiDrawList& list, TooltipBox& box, const std::vector<std::string>& lines, double x, double y,
                   TooltipSide side);
