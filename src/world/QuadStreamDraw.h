#pragma once
// Everything that moves from frame to frame (people, props and their
// shadows and icons, doors, the placement preview, the bulldozers) is
// written into one vertex stream while the frame is prepared and reaches
// the GPU in a single upload the first time the frame is drawn; each quad
// is then drawn from its place in the stream. On a software renderer a
// buffer of its own per quad, re-uploaded every frame, costs many times
// more than the drawing itself.
#include <cstdint>
#include <vector>

#include "render/ProgramState.h"

// A new frame: the quads of the last one are forgotten.
void BeginFrameQuads();

// Appends vertexCount (x, y, u, v) vertices; answers the first one's
// place in the stream.
int AddFrameQuad(const float* xyuv, int vertexCount);

// Counts the frames prepared; a quad is only drawn in the frame that
// wrote it.
uint32_t FrameQuadGeneration();

// Draws count vertices of the stream from first as a triangle strip with
// the texture on unit 0 and the program the caller selected.
void DrawFrameQuad(unsigned texture, int first, int count = 4);

// The same for a static vertex array (the grid), as triangles.
void DrawStaticTriangles(unsigned texture, unsigned vertexArray, int first, int count);

// Several ranges of a static vertex array with one texture in one call.
void DrawStaticTriangleRanges(unsigned texture, unsigned vertexArray, const int* firsts, const int* counts,
                              int rangeCount);

// While collecting, draws wait until FlushDraws; every change of program
// or GL state must be preceded by it. The waiting draws then go out with
// those of one texture and vertex array together, in one call each run:
// a draw only moves past others whose vertices lie two pixels or more
// away from its own (a draw whose vertices are not known here moves past
// nothing), so the picture is the same as with one call each in the order
// asked for. The drawing keeps the last texture and vertex array it bound
// and skips binding them again; after other code has drawn, forget them
// (this flushes too).
void FlushDraws();
void ForgetDrawBindings();
// The wall test of the main pass, where the stencil is only read: the
// draws asked for from now on are drawn with the stencil test off
// (StencilTestOff) or passing where the stencil holds at most `stencil`,
// set as they go out; since the test writes nothing, draws under
// different tests may go out in another order too. StencilLeftAlone (as
// everywhere else) leaves the stencil as the caller set it; the test is
// assumed off when a pass takes it over, and is off when it hands it back.
constexpr int StencilLeftAlone = -2, StencilTestOff = -1;
void SetWorldStencilTest(int stencil);
// Off: the draws go out in the order asked for, a call for each change of
// texture or array. Unless set, it is on exactly for a renderer that draws
// on the processor (Mesa's llvmpipe or softpipe), asked at the first world
// drawing; the tests that compare the two set it.
void SetDrawsReordered(bool reordered);

// The world drawing collects between these; outside them every draw goes
// out at once, so other callers may bind and draw as they please.
void BeginCollectingDraws();
void EndCollectingDraws();

// While recording, the draws asked for go to the recorder instead of the
// GPU, as the triangles they would draw (x, y, u, v a vertex). A static
// vertex array is only recorded when its vertices were noted.
using DrawRecorder = void (*)(unsigned texture, const float* triangles, int vertexCount);
void BeginRecordingDraws(DrawRecorder recorder);
void EndRecordingDraws();
// The vertices a static array was filled with, kept by the caller for as
// long as the array may be drawn (null forgets them).
void NoteStaticVertices(unsigned vertexArray, const std::vector<float>* vertices);

// The world programs, selected after flushing what was drawn with the
// program in force (only when the selection changes anything).
void SelectNormalFast();
void SelectHalfAlpha();
void SelectGlow(bool selected);  // UseSelectWorld
void SelectShadow(float alpha);
void SelectFade(float alpha);  // UseAlphaWorld
void SelectHighlight(const Rgba& colour, float size);
void SelectTint(const Rgba& colour);  // UseColorShiftWorld

// Whether the program in force shows nothing where a picture's alpha is
// at most 0.05, so a picture may be drawn cut to what it can show; the
// glow and the highlight light up a rim beyond it.
bool ProgramKeepsToPicture();

// Bytes in the stream of the current frame (measurements and tests).
int FrameQuadBytes();

// The stream's contents folded into a digest (see UploadWatch.h).
uint64_t FrameQuadDigest(uint64_t digest);
