#include "ui/UiListDraw.h"

#include <GL/glew.h>

#include <map>
#include <utility>
#include <vector>

#include "app/Files.h"
#include "platform/ProgramDirectory.h"
#include "render/DrawHelpers.h"
#include "render/ScreenPictures.h"
#include "render/Shaders.h"
#include "render/Texture.h"
#include "text/TextMeshDraw.h"

namespace {

// Interface pictures by file name and wrap mode, loaded once for the run.
std::map<std::pair<std::string, bool>, unsigned> Pictures;

void Select(const UiItem& item) {
    switch (item.shade) {
        case UiShade::Normal:
            UseNormalFastScreen();
            break;
        case UiShade::HalfAlpha:
            UseHalfAlphaScreen();
            break;
        case UiShade::Highlight:
            UseHighlightScreen(item.param);
            break;
        case UiShade::Deselect:
            UseDeselectScreen();
            break;
        case UiShade::Select:
            UseSelectScreen();
            break;
        case UiShade::Alpha:
            UseAlphaScreen(item.param);
            break;
        case UiShade::Colour:
            UseDrawColor(item.colour);
            break;
    }
}

}  // namespace

unsigned InterfacePicture(const std::string& file, bool repeat) {
    if (IsScreenPicture(file)) return ScreenPicture({file.c_str(), repeat, true});
    auto key = std::make_pair(file, repeat);
    auto it = Pictures.find(key);
    if (it != Pictures.end()) return it->second;
    int width = 0, height = 0;
    const unsigned texture = LoadTexture(AssetPath(file), repeat, width, height);
    Pictures[key] = texture;
    return texture;
}

namespace {
const char* const FirstFramePictures[] = {
    "GhostButton.png",    "TrapButton.png",     "PropButton.png",       "TileChangeButton.png",
    "DoorButton.png",     "SpriteButton.png",   "EnergyButtonIcon.png", "AwarenessButtonIcon.png",
    "TrapButtonIcon.png", "TileButtonIcon.png", "OptionEND.png",        "IconPlace.png",
    "ArrowL.png",         "ArrowR.png",         "HeaderUIBar.png",      "OptionButton.png",
    "MoveSpriteIcon.png", "DeleteButton.png",   "overlayForText.png",   "CircleToFindThings.png",
};
constexpr size_t FirstFrameCount = sizeof FirstFramePictures / sizeof FirstFramePictures[0];
size_t NextPreloaded = 0;
}  // namespace

ReadStep PreloadInterfacePicturesStep(bool waitForDecoding) {
    if (NextPreloaded >= FirstFrameCount) return ReadStep::AllIn;
    const char* file = FirstFramePictures[NextPreloaded];
    if (!waitForDecoding && PictureWaitsAhead(AssetDirectory() + file)) return ReadStep::Later;
    InterfacePicture(file);
    ++NextPreloaded;
    return NextPreloaded >= FirstFrameCount ? ReadStep::AllIn : ReadStep::Read;
}

std::vector<std::string> InterfacePicturePaths() {
    std::vector<std::string> paths;
    for (size_t k = NextPreloaded; k < FirstFrameCount; ++k) paths.push_back(AssetDirectory() + FirstFramePictures[k]);
    return paths;
}

void UploadUiList(UiDrawList& list) {
    if (list.vertices.empty()) return;
    UploadTexturedVertices(list.vertexArray, list.vertexBuffer, list.vertices.data(), list.vertices.size());
}

namespace {
// A list is drawn every pass but built only when the frame is prepared:
// each item looks its picture up by name once, at its first draw, and
// keeps the texture for as long as it lives. The interface's pictures are
// kept for the run, so the name stays good; those of the screens outside
// play come and go, and are asked for at every draw.
unsigned TextureOf(UiItem& item) {
    if (item.file.empty()) return item.texture;
    if (item.picture != 0) return item.picture;
    if (IsScreenPicture(item.file)) return InterfacePicture(item.file, item.repeat);
    item.picture = InterfacePicture(item.file, item.repeat);
    return item.picture;
}

// Whether b draws with a's program, settings and picture, so that it can go
// out in a's call.
bool DrawnAlike(const UiItem& a, unsigned aTexture, const UiItem& b, unsigned bTexture) {
    return a.kind == b.kind && a.shade == b.shade && aTexture == bTexture && a.param == b.param &&
           (a.shade != UiShade::Colour || a.colour == b.colour);
}

// The ranges of one call; kept, so that drawing asks for no memory.
std::vector<GLint> Firsts;
std::vector<GLsizei> Counts;
}  // namespace

void DrawUiList(UiDrawList& list) {
    const size_t n = list.items.size();
    for (size_t k = 0; k < n; ++k) {
        UiItem& item = list.items[k];
        if (item.kind == UiKind::Text) {
            if (item.text == nullptr) continue;
            if (item.tinted) {
                item.text->colour = item.colour;
                DrawTextMeshColored(*item.text);
            } else {
                UseNormalFastScreen();
                DrawTextMesh(*item.text);
            }
            continue;
        }
        if (list.vertexArray == 0 || item.count <= 0) continue;
        Select(item);
        const unsigned texture = TextureOf(item);
        // A screen's picture not in yet is left out until it is.
        if (texture == 0 && !item.file.empty()) continue;
        // A row of items drawn alike (the item bar's empty places, the
        // counters' backs) goes out in one call; GL draws its ranges in
        // order, as one call each would, so the picture is the same.
        Firsts.assign(1, item.first);
        Counts.assign(1, item.count);
        size_t next = k + 1;
        for (; next < n; ++next) {
            UiItem& other = list.items[next];
            if (other.kind == UiKind::Text) break;
            if (other.count <= 0) continue;
            if (!DrawnAlike(item, texture, other, TextureOf(other))) break;
            Firsts.push_back(other.first);
            Counts.push_back(other.count);
        }
        k = next - 1;
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, texture);
        glBindVertexArray(list.vertexArray);
        const GLenum mode = item.kind == UiKind::Fan ? GL_TRIANGLE_FAN : GL_TRIANGLE_STRIP;
        if (Firsts.size() == 1)
            glDrawArrays(mode, Firsts[0], Counts[0]);
        else
            glMultiDrawArrays(mode, Firsts.data(), Counts.data(), GLsizei(Firsts.size()));
    }
}

void ReleaseUiList(UiDrawList& list) { DeleteVertices(list.vertexArray, list.vertexBuffer); }
