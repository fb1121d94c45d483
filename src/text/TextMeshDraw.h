#pragma once
// Drawing text meshes (needs the GL context).
#include "text/TextMesh.h"

// The font picture as a GL texture, made on first use from the loaded font
// (0 while no font is loaded).
unsigned FontTexture();

// Puts the mesh's latest layout into its GL buffer when it changed since the
// last upload, creating the vertex array and buffer on first use.
void UploadTextMesh(TextMesh& mesh);

// Draws with whatever program is current: the font on texture unit 0, the
// mesh's triangles.
void DrawTextMesh(TextMesh& mesh);
// UseColorShiftScreen(mesh.colour), then draws.
void DrawTextMeshColored(TextMesh& mesh);
// UseNormalFastScreenAt(0, -mesh.verticalScroll), then draws.
void DrawTextMeshScrolled(TextMesh& mesh);
