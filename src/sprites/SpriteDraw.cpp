#include "sprites/SpriteDraw.h"

#include <algorithm>
#include <map>
#include <string>

#include "app/Files.h"
#include "app/FrameStats.h"
#include "data/SpriteType.h"
#include "haunting/Ghost.h"
#include "haunting/Placement.h"
#include "render/DrawHelpers.h"
#include "render/Texture.h"
#include "sprites/PlacementPreview.h"
#include "sprites/Registries.h"
#include "text/TextMeshDraw.h"
#include "world/QuadStreamDraw.h"

namespace {
std::map<int, unsigned> StatusIcons;

const char* IconFile(int slot) {
    switch (slot) {
        case EventDisabled:
            return "Police_Shield.png";
        case EventHunted:
            return "GhostHunterIcon.png";
        case EventHealed:
            return "DoctorAura.png";
        default:
            return nullptr;
    }
}

unsigned SpriteTexture(const Sprite& s) { return s.type != nullptr ? s.type->Texture : 0; }

// A sprite not prepared this frame still holds old positions; the generation check stops it from
// drawing whatever now lies there.
bool QuadThisFrame(const Sprite& s, int slot) {
    return s.drawBuffers[DrawSlotGeneration] == FrameQuadGeneration() && s.drawBuffers[slot] != 0;
}

void DrawSlot(const Sprite& s, int slot, unsigned texture) {
    if (QuadThisFrame(s, slot)) DrawFrameQuad(texture, int(s.drawBuffers[slot]) - 1, 4);
}

// The picture cut to what it can show, unless the program in force lights
// up a rim around it and needs the whole rectangle.
void DrawPicture(const Sprite& s) {
    if (!ProgramKeepsToPicture() || !QuadThisFrame(s, DrawSlotCutPicture)) {
        DrawSlot(s, DrawSlotPicture, SpriteTexture(s));
        return;
    }
    // A cut that left nothing has a count of 0 and draws nothing, without falling back to the
    // whole picture.
    const int count = int(s.drawBuffers[DrawSlotCutPictureCount]);
    if (count > 0) DrawFrameQuad(SpriteTexture(s), int(s.drawBuffers[DrawSlotCutPicture]) - 1, count);
}

// The frame's rising numbers, one after another, and the GL names they go
// to: a buffer of their own for each cost an upload apiece whenever one
// rose, and a change of vertex array around each draw.
std::vector<float> TextTriangles;
uint32_t TextFrame = 0;
bool TextsSent = false;
unsigned TextArray = 0, TextBuffer = 0;

bool SendTexts() {
    if (!TextsSent) {
        // The upload binds the texts' array: what waits to be drawn goes
        // first, with its own.
        ForgetDrawBindings();
        UploadTexturedVertices(TextArray, TextBuffer, TextTriangles.data(), TextTriangles.size());
        TextsSent = true;
    }
    return TextArray != 0;
}

// Each number in its colour, over the program in force; two numbers of
// one colour go out together.
void DrawTexts(const Sprite& s) {
    for (const auto& text : s.floatingTexts) {
        // Only a number laid out for this frame: one kept from a frame
        // when its person was last in view would stand still where it was.
        if (text->streamFrame != FrameQuadGeneration() || text->streamCount <= 0) continue;
        if (!SendTexts()) return;
        SelectTint({text->red, text->green, text->blue, 1.0f});
        DrawStaticTriangles(FontTexture(), TextArray, text->streamFirst, text->streamCount);
    }
}

void DrawFloatingTexts(Sprite& s) {
    DrawTexts(s);
    SelectNormalFast();
}
}  // namespace

void AddFloatingTextTriangles(FloatingText& text, const std::vector<float>& xyuv) {
    const uint32_t frame = FrameQuadGeneration();
    if (TextFrame != frame) {
        TextTriangles.clear();
        TextFrame = frame;
    }
    text.streamFirst = int(TextTriangles.size() / 4);
    text.streamCount = int(xyuv.size() / 4);
    text.streamFrame = frame;
    TextTriangles.insert(TextTriangles.end(), xyuv.begin(), xyuv.end());
    TextsSent = false;
}

unsigned StatusIconTexture(int slot) {
    auto it = StatusIcons.find(slot);
    if (it != StatusIcons.end()) return it->second;
    // The three icons are loaded together, the first time any is asked for.
    for (int s : {int(EventDisabled), int(EventHunted), int(EventHealed)})
        StatusIcons[s] = LoadTextureClamp(AssetPath(IconFile(s)));
    it = StatusIcons.find(slot);
    return it != StatusIcons.end() ? it->second : 0;
}

bool DrawsStatusIcon(const Sprite& s) {
    return int(s.drawBuffers[DrawSlotIconKind]) - 1 >= 0 && QuadThisFrame(s, DrawSlotIcon);
}

void DrawSprite(Sprite& s) {
    if (&s == Ghost.get()) {
        DrawPicture(s);
        return;
    }
    if (&s == PlacementPreview.get()) {
        if (PlacementTooExpensive)
            SelectGlow(true);
        else
            SelectNormalFast();
        DrawPicture(s);
        if (PlacementTooExpensive) SelectNormalFast();
        return;
    }
    // The dead fade out during their last moments in the world.
    const bool fading = s.dieTimer < 1.0f;
    if (fading) SelectFade(std::max(0.0f, s.dieTimer));
    DrawPicture(s);
    if (fading) SelectNormalFast();
    DrawFloatingTexts(s);
    if (DrawsStatusIcon(s)) DrawSlot(s, DrawSlotIcon, StatusIconTexture(int(s.drawBuffers[DrawSlotIconKind]) - 1));
}

StreamRange ShadowQuadRange(const Sprite& s) {
    if (!QuadThisFrame(s, DrawSlotShadow)) return {};
    return {int(s.drawBuffers[DrawSlotShadow]) - 1, int(s.drawBuffers[DrawSlotShadowCount])};
}

void DrawShadow(Sprite& s) {
    // Capped at 1, so the shadow changes only in the last stretch, in step with the picture's
    // fade.
    SelectShadow(std::min(s.dieTimer, 1.0f));
    const StreamRange shadow = ShadowQuadRange(s);
    if (shadow.first >= 0 && shadow.count > 0) DrawFrameQuad(SpriteTexture(s), shadow.first, shadow.count);
}

void DrawHostileOverlay() {
    // Half seen through the walls, one after another in the same program
    // unless a rising number asks for its colour in between.
    bool drewAny = false;
    for (auto& entry : HostileSprites) {
        Sprite* s = entry.second;
        if (s == nullptr || s == Ghost.get() || s == PlacementPreview.get()) continue;
        SelectHalfAlpha();
        DrawPicture(*s);
        DrawTexts(*s);
        drewAny = true;
    }
    if (drewAny) SelectNormalFast();
}
