/*
 * Gathers the frame's moving quads in a CPU-side vertex list, uploads them on the first draw that
 * needs them and joins neighbouring draws into fewer GL calls. AddFrameQuad appends and returns a
 * place, DrawFrameQuad uploads if needed and passes the range to Queue, and FlushDraws binds and
 * issues what is pending. Pending draws use whatever program is current at the flush, so the
 * Select functions flush ahead of a program change. While a Recorder is set, draws go to it from
 * the CPU copies and no GL call is made for them.
 */
#include "world/QuadStreamDraw.h"

#include <GL/glew.h>

#include <unordered_map>
#include <vector>

#include "app/FrameStats.h"
#include "render/Matrices.h"
#include "render/Shaders.h"
#include "render/UploadWatch.h"

namespace {
std::vector<float> Stream;
uint32_t Generation = 0;
// Set by each append too, so a quad added after the first draw causes another upload.
bool UploadPending = false;
GLuint StreamArray = 0;
GLuint StreamBuffer = 0;
size_t StreamCapacity = 0;  // bytes the GL buffer holds

// What Bind last bound; these two mean something only while BindingsKnown is true.
GLuint BoundTexture = 0;
GLuint BoundArray = 0;
bool BindingsKnown = false;

// Draws waiting to go out together: same mode, texture and vertex array,
// issued in the order they were asked for.
struct PendingDraws {
    GLenum mode = GL_TRIANGLES;
    GLuint texture = 0;
    GLuint array = 0;
    std::vector<GLint> firsts;
    std::vector<GLsizei> counts;
};
PendingDraws Pending;
DrawRecorder Recorder = nullptr;
// Borrowed pointers: the vectors belong to the callers that noted them.
std::unordered_map<unsigned, const std::vector<float>*> StaticVertices;
std::vector<float> Recorded;  // a strip's triangles, for the recorder

// Each three successive vertices make a triangle, so a strip of four gives 0 1 2 and 1 2 3, six
// vertices. The recorder gets a pointer into Recorded, which the next strip overwrites.
void RecordStrip(unsigned texture, const float* strip, int count) {
    Recorded.clear();
    for (int k = 0; k + 2 < count; ++k) Recorded.insert(Recorded.end(), strip + k * 4, strip + (k + 3) * 4);
    if (!Recorded.empty()) Recorder(texture, Recorded.data(), int(Recorded.size() / 4));
}

// Ranges that run past the noted vertices are skipped whole, and a count that is no multiple of
// three is cut down: 7 becomes 6.
void RecordStatic(unsigned texture, unsigned vertexArray, int first, int count) {
    auto it = StaticVertices.find(vertexArray);
    if (it == StaticVertices.end() || it->second == nullptr || first < 0 || count < 3) return;
    const std::vector<float>& v = *it->second;
    if ((size_t(first) + size_t(count)) * 4 > v.size()) return;
    Recorder(texture, v.data() + size_t(first) * 4, count - count % 3);
}

// Only the world drawing collects draws; anyone else calling in (the save
// picture, tests) gets each draw at once, with its bindings made afresh.
bool Collecting = false;

void Bind(GLuint texture, GLuint vertexArray) {
    if (!BindingsKnown || texture != BoundTexture) {
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, texture);
        BoundTexture = texture;
    }
    if (!BindingsKnown || vertexArray != BoundArray) {
        glBindVertexArray(vertexArray);
        BoundArray = vertexArray;
    }
    BindingsKnown = true;
}

void UploadStream() {
    UploadPending = false;
    if (!StreamArray) {
        glGenVertexArrays(1, &StreamArray);
        glBindVertexArray(StreamArray);
        glGenBuffers(1, &StreamBuffer);
        glBindBuffer(GL_ARRAY_BUFFER, StreamBuffer);
        glEnableVertexAttribArray(PositionAttribute);
        glVertexAttribPointer(PositionAttribute, 2, GL_FLOAT, GL_FALSE, TexturedVertexStride, nullptr);
        glEnableVertexAttribArray(TexCoordAttribute);
        glVertexAttribPointer(TexCoordAttribute, 2, GL_FLOAT, GL_FALSE, TexturedVertexStride,
                              reinterpret_cast<const void*>(TexCoordOffset));
        // The vertex array was bound here without going through Bind, so its record no longer
        // holds.
        BindingsKnown = false;
    }
    if (Stream.empty()) return;
    const size_t bytes = Stream.size() * sizeof(float);
    glBindBuffer(GL_ARRAY_BUFFER, StreamBuffer);
    // Grow with room to spare, so a crowd walking into view does not
    // reallocate every frame; a fresh store each frame, because the driver
    // may still be drawing from the last one.
    if (bytes > StreamCapacity) StreamCapacity = bytes * 2;
    // Passing null replaces the store but keeps the buffer's name, so the attribute pointers set
    // up once stay valid. A stream of 4096 bytes that exceeds the old capacity reserves 8192.
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(StreamCapacity), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(bytes), Stream.data());
}

void Queue(GLenum mode, GLuint texture, GLuint array, GLint first, GLsizei count) {
    if (!Pending.firsts.empty() && (mode != Pending.mode || texture != Pending.texture || array != Pending.array))
        FlushDraws();
    // Tested again because the flush above empties the list; only the first draw of a batch sets
    // its mode and bindings.
    if (Pending.firsts.empty()) {
        Pending.mode = mode;
        Pending.texture = texture;
        Pending.array = array;
    }
    // A range that continues the last one joins it.
    if (mode == GL_TRIANGLES && !Pending.firsts.empty() && Pending.firsts.back() + Pending.counts.back() == first) {
        // Draws of 6 vertices from 0 and 12 from 6 become one of 18 from 0. Strips are kept apart,
        // since joining them would add triangles between the quads.
        Pending.counts.back() += count;
        return;
    }
    Pending.firsts.push_back(first);
    Pending.counts.push_back(count);
    if (!Collecting) {
        BindingsKnown = false;
        FlushDraws();
    }
}
}  // namespace

void BeginFrameQuads() {
    FlushDraws();
    Stream.clear();
    ++Generation;
    UploadPending = true;
}

int AddFrameQuad(const float* xyuv, int vertexCount) {
    // A place counts vertices, not floats: after one quad of four the next starts at 4.
    const int first = int(Stream.size() / 4);
    Stream.insert(Stream.end(), xyuv, xyuv + vertexCount * 4);
    UploadPending = true;
    return first;
}

uint32_t FrameQuadGeneration() { return Generation; }

// Nothing is drawn without a picture: an unbound texture samples as
// solid black in a core context.
void DrawFrameQuad(unsigned texture, int first, int count) {
    if (texture == 0) return;
    // The recorder reads straight from Stream, so no upload is needed.
    if (Recorder) {
        if (first >= 0 && size_t(first + count) * 4 <= Stream.size()) RecordStrip(texture, &Stream[size_t(first) * 4], count);
        return;
    }
    if (UploadPending) {
        // What is queued was asked for against the buffer's present contents, so it is issued
        // before the upload changes them.
        FlushDraws();
        UploadStream();
    }
    if (!StreamArray || first < 0 || size_t(first + count) * 4 > Stream.size()) return;
    Queue(GL_TRIANGLE_STRIP, texture, StreamArray, first, count);
}

void DrawStaticTriangles(unsigned texture, unsigned vertexArray, int first, int count) {
    if (!vertexArray || count <= 0 || texture == 0) return;
    if (Recorder) {
        RecordStatic(texture, vertexArray, first, count);
        return;
    }
    Queue(GL_TRIANGLES, texture, vertexArray, first, count);
}

void DrawStaticTriangleRanges(unsigned texture, unsigned vertexArray, const int* firsts, const int* counts,
                              int rangeCount) {
    if (!vertexArray || texture == 0) return;
    for (int i = 0; i < rangeCount; ++i)
        if (counts[i] > 0) DrawStaticTriangles(texture, vertexArray, firsts[i], counts[i]);
}

void BeginRecordingDraws(DrawRecorder recorder) {
    // Draws asked for before recording still belong to the GPU.
    FlushDraws();
    Recorder = recorder;
}

void EndRecordingDraws() { Recorder = nullptr; }

void NoteStaticVertices(unsigned vertexArray, const std::vector<float>* vertices) {
    StaticVertices[vertexArray] = vertices;
}

void BeginCollectingDraws() {
    FlushDraws();
    BindingsKnown = false;
    Collecting = true;
}

void EndCollectingDraws() {
    FlushDraws();
    Collecting = false;
    BindingsKnown = false;
}

void FlushDraws() {
    if (Pending.firsts.empty()) return;
    Bind(Pending.texture, Pending.array);
    if (Pending.firsts.size() == 1)
        glDrawArrays(Pending.mode, Pending.firsts[0], Pending.counts[0]);
    else
        glMultiDrawArrays(Pending.mode, Pending.firsts.data(), Pending.counts.data(), GLsizei(Pending.firsts.size()));
    // A batch counts as one call, however many ranges it holds.
    CountDrawCall();
    Pending.firsts.clear();
    Pending.counts.clear();
}

void ForgetDrawBindings() {
    FlushDraws();
    BindingsKnown = false;
}

bool ProgramKeepsToPicture() {
    return ActiveProgramState == StateNormalFastWorld || ActiveProgramState == StateHalfAlphaWorld ||
           ActiveProgramState == StateAlphaWorld || ActiveProgramState == StateShadowWorld;
}

int FrameQuadBytes() { return int(Stream.size() * sizeof(float)); }

uint64_t FrameQuadDigest(uint64_t digest) {
    return DigestBytes(digest, Stream.data(), Stream.size() * sizeof(float));
}

void SelectNormalFast() {
    // Flushed before the program changes, or the queued quads would be drawn with the new one.
    if (ActiveProgramState != StateNormalFastWorld) FlushDraws();
    UseNormalFastWorld();
}

void SelectHalfAlpha() {
    if (ActiveProgramState != StateHalfAlphaWorld) FlushDraws();
    UseHalfAlphaWorld();
}

void SelectGlow(bool selected) {
    // The glow program takes its setting anew at every selection.
    FlushDraws();
    UseSelectWorld(selected);
}

void SelectShadow(float alpha) {
    if (ActiveProgramState != StateShadowWorld) FlushDraws();
    UseShadowWorld(alpha);
}

void SelectFade(float alpha) {
    if (ActiveProgramState != StateAlphaWorld) FlushDraws();
    UseAlphaWorld(alpha);
}

void SelectHighlight(const Rgba& colour, float size) {
    if (ActiveProgramState != StateHighlightColorWorld) FlushDraws();
    UseHighlightColorWorld(colour, size);
}

void SelectTint(const Rgba& colour) {
    // The tint colour is compared as well, so quads queued under one colour go out before another
    // is set.
    if (ActiveProgramState != StateColorShift || !(colour == LastColorShift)) FlushDraws();
    UseColorShiftWorld(colour);
}
