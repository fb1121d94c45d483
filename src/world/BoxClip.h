#pragma once
// Textured triangles cut down to an upright box of the world: the part of
// a drawing that can matter where only the box is ever read.
#include <vector>

struct WorldBox {
    double left, bottom, right, top;
};

// A convex drawing given as triangles (x, y, u, v a vertex), its texture
// laid on evenly across all of them (a wall, a door or half of one), cut
// to the box and appended to out as a fan of triangles: every point keeps
// the texture coordinates it had. Answers the vertices appended (none when
// the drawing misses the box or has no area).
int ClipConvexToBox(const float* vertices, int count, const WorldBox& box, std::vector<float>& out);
