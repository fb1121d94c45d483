#include "world/QuadStreamDraw.h"

#include <GL/glew.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

#include "app/FrameStats.h"
#include "app/WindowRetry.h"
#include "render/Matrices.h"
#include "render/Shaders.h"
#include "render/UploadWatch.h"
#include "world/BatchOrder.h"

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

// Draws waiting to go out: between two flushes they share program,
// uniforms and every GL state but their texture and vertex array (and the
// wall test, which only reads). Where they are of more than one texture
// and array, the boxes around their vertices let draws which cannot touch
// a common pixel go out in another order, those of one key together.
struct QueuedDraw {
    GLenum mode;
    GLuint texture, array;
    GLint first;
    GLsizei count;
    int stencil;  // the wall test it is drawn under (see SetWorldStencilTest)
};
std::vector<QueuedDraw> Queued;
// Whether the order may change is the renderer's question: one that draws
// on the processor pays for every change of picture in its rasterizer and
// in a 64 KB block of its frame's record, and saves more than the order
// costs; a GPU's driver changes pictures for little, and there working out
// the order would cost the game's thread more than it saves. Asked of the
// renderer at the first world drawing unless a test chose.
bool Reordering = true;
bool ReorderingChosen = false;
// The wall test asked for the draws to come, and the one GL has now, as
// far as it was set here.
int RequestedStencil = StencilLeftAlone;
int GlStencil = StencilTestOff;
// Past this many the draws go out anyway: the order's cost grows faster
// than the list, and a frame's runs between two changes of program are
// shorter than this.
constexpr size_t MostQueued = 1024;

BatchOrder Orderer;
std::vector<BatchDraw> ToOrder;
std::vector<int> IssueOrder;
std::vector<GLint> IssueFirsts;
std::vector<GLsizei> IssueCounts;
DrawRecorder Recorder = nullptr;
std::unordered_map<unsigned, const std::vector<float>*> StaticVertices;
// The last array asked about, as the world's draws mostly come from one.
unsigned LastStaticArray = 0;
const std::vector<float>* LastStaticVertices = nullptr;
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

uint64_t KeyOf(GLuint texture, GLuint array, int stencil) {
    return (uint64_t(texture) << 32) | (uint64_t(array & 0xFFFFFFu) << 8) | uint64_t(uint8_t(stencil + 2));
}

void ApplyStencil(int stencil) {
    if (stencil == StencilLeftAlone || stencil == GlStencil) return;
    if (stencil == StencilTestOff) {
        glDisable(GL_STENCIL_TEST);
    } else {
        if (GlStencil == StencilTestOff) {
            glEnable(GL_STENCIL_TEST);
            glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
        }
        glStencilFunc(GL_GEQUAL, stencil, 0xFF);
    }
    GlStencil = stencil;
}

// The box around vertices [first, first + count) of an (x, y, u, v) list.
bool BoxOfVertices(const std::vector<float>& v, GLint first, GLsizei count, BatchBox& box) {
    if (first < 0 || count <= 0 || (size_t(first) + size_t(count)) * 4 > v.size()) return false;
    box = BatchBoxOf(v.data() + size_t(first) * 4, count, 4);
    return true;
}

// Where a draw's vertices lie, when they are known on this side: the
// frame stream's always, a static array's when it was noted.
bool BoxOfDraw(GLuint array, GLint first, GLsizei count, BatchBox& box) {
    if (array == StreamArray) return BoxOfVertices(Stream, first, count, box);
    if (array != LastStaticArray || LastStaticArray == 0) {
        auto it = StaticVertices.find(array);
        LastStaticArray = array;
        LastStaticVertices = it == StaticVertices.end() ? nullptr : it->second;
    }
    return LastStaticVertices != nullptr && BoxOfVertices(*LastStaticVertices, first, count, box);
}

// The larger side of a window pixel in the units of the matrices in
// force; not a number where they say nothing sound.
float PixelSize() {
    GLint viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, viewport);
    const double sx = std::fabs(double(ProjectionMatrix[0]) * double(ModelviewMatrix[0]));
    const double sy = std::fabs(double(ProjectionMatrix[5]) * double(ModelviewMatrix[5]));
    // Anything but a plain scale and shift would turn boxes around.
    const bool plain = ModelviewMatrix[1] == 0.0f && ModelviewMatrix[4] == 0.0f && ProjectionMatrix[1] == 0.0f &&
                       ProjectionMatrix[4] == 0.0f && ProjectionMatrix[3] == 0.0f && ProjectionMatrix[7] == 0.0f;
    if (!plain || viewport[2] <= 0 || viewport[3] <= 0 || !(sx > 0.0) || !(sy > 0.0)) return NAN;
    return float(std::max(2.0 / (sx * viewport[2]), 2.0 / (sy * viewport[3])));
}

void Queue(GLenum mode, GLuint texture, GLuint array, GLint first, GLsizei count) {
    if (!Queued.empty()) {
        QueuedDraw& last = Queued.back();
        const bool sameKey =
            mode == last.mode && texture == last.texture && array == last.array && RequestedStencil == last.stencil;
        if (!sameKey && !Reordering) {
            FlushDraws();
        } else if (sameKey && mode == GL_TRIANGLES && last.first + last.count == first) {
            // A range that continues the last one joins it.
            last.count += count;
            return;
        }
    }
    Queued.push_back({mode, texture, array, first, count, RequestedStencil});
    if (!Collecting) {
        BindingsKnown = false;
        FlushDraws();
    } else if (Queued.size() >= MostQueued) {
        FlushDraws();
    }
}

// Issues the queued draws in `order`: a stretch of one texture and array
// in one call, its adjoining ranges of triangles joined.
void Issue(const std::vector<int>* order) {
    const size_t n = Queued.size();
    size_t k = 0;
    while (k < n) {
        const QueuedDraw& head = Queued[order ? size_t((*order)[k]) : k];
        IssueFirsts.clear();
        IssueCounts.clear();
        for (; k < n; ++k) {
            const QueuedDraw& d = Queued[order ? size_t((*order)[k]) : k];
            if (d.mode != head.mode || d.texture != head.texture || d.array != head.array || d.stencil != head.stencil)
                break;
            if (d.mode == GL_TRIANGLES && !IssueFirsts.empty() && IssueFirsts.back() + IssueCounts.back() == d.first) {
                IssueCounts.back() += d.count;
                continue;
            }
            IssueFirsts.push_back(d.first);
            IssueCounts.push_back(d.count);
        }
        ApplyStencil(head.stencil);
        Bind(head.texture, head.array);
        if (IssueFirsts.size() == 1)
            glDrawArrays(head.mode, IssueFirsts[0], IssueCounts[0]);
        else
            glMultiDrawArrays(head.mode, IssueFirsts.data(), IssueCounts.data(), GLsizei(IssueFirsts.size()));
        CountDrawCall();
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
    if (Recorder) {
        if (first >= 0 && size_t(first + count) * 4 <= Stream.size())
            RecordStrip(texture, &Stream[size_t(first) * 4], count);
        return;
    }
    if (UploadPending) {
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
    LastStaticArray = 0;
}

void BeginCollectingDraws() {
    FlushDraws();
    if (!ReorderingChosen) {
        Reordering = IsSoftwareRenderer(reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
        ReorderingChosen = true;
    }
    BindingsKnown = false;
    Collecting = true;
}

void EndCollectingDraws() {
    FlushDraws();
    Collecting = false;
    BindingsKnown = false;
}

void FlushDraws() {
    if (Queued.empty()) {
        ApplyStencil(RequestedStencil);
        return;
    }
    // Whether the draws share one key only matters when they may be
    // reordered: kept in order they go out as asked either way.
    auto oneKey = [] {
        const QueuedDraw& head = Queued.front();
        for (const QueuedDraw& d : Queued)
            if (d.texture != head.texture || d.array != head.array || d.stencil != head.stencil) return false;
        return true;
    };
    if (!Reordering || oneKey()) {
        Issue(nullptr);
    } else {
        // Boxes less than two pixels apart count as meeting, so that
        // neither rounding nor the fill rules can make a pixel depend on
        // the order. The vertices are as GL will read them: the stream
        // is only emptied and static arrays only filled after a flush.
        const float slack = 2.0f * PixelSize();
        ToOrder.clear();
        for (const QueuedDraw& d : Queued) {
            BatchDraw b{KeyOf(d.texture, d.array, d.stencil), {}, false};
            b.known = BoxOfDraw(d.array, d.first, d.count, b.box);
            ToOrder.push_back(b);
        }
        const uint64_t current = BindingsKnown ? KeyOf(BoundTexture, BoundArray, GlStencil) : ~uint64_t(0);
        Orderer.Order(ToOrder.data(), int(ToOrder.size()), slack, current, IssueOrder);
        Issue(&IssueOrder);
    }
    Queued.clear();
    // Whoever draws next by itself draws under the test asked for.
    ApplyStencil(RequestedStencil);
}

void SetWorldStencilTest(int stencil) {
    if ((stencil == StencilLeftAlone) != (RequestedStencil == StencilLeftAlone)) {
        FlushDraws();
        // The world drawing has the test off around the pass that asks.
        if (stencil == StencilLeftAlone)
            ApplyStencil(StencilTestOff);
        else
            GlStencil = StencilTestOff;
    }
    RequestedStencil = stencil;
    if (!Collecting) ApplyStencil(stencil);
}

void SetDrawsReordered(bool reordered) {
    FlushDraws();
    Reordering = reordered;
    ReorderingChosen = true;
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

uint64_t FrameQuadDigest(uint64_t digest) { return DigestBytes(digest, Stream.data(), Stream.size() * sizeof(float)); }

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
