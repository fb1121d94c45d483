#include "ui/UiListDraw.h"

#include <GL/glew.h>

#include <map>
#include <utility>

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
        case UiShade::Normal: UseNormalFastScreen(); break;
        case UiShade::HalfAlpha: UseHalfAlphaScreen(); break;
        case UiShade::Highlight: UseHighlightScreen(item.param); break;
        case UiShade::Deselect: UseDeselectScreen(); break;
        case UiShade::Select: UseSelectScreen(); break;
        case UiShade::Alpha: UseAlphaScreen(item.param); break;
        case UiShade::Colour: UseDrawColor(item.colour); break;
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

void DrawUiList(UiDrawList& list) {
    for (const UiItem& item : list.items) {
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
        const unsigned texture = item.file.empty() ? item.texture : InterfacePicture(item.file, item.repeat);
        // A screen's picture not in yet is left out until it is.
        if (texture == 0 && !item.file.empty()) continue;
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, texture);
        glBindVertexArray(list.vertexArray);
        glDrawArrays(item.kind == UiKind::Fan ? GL_TRIANGLE_FAN : GL_TRIANGLE_STRIP, item.first, item.count);
    }
}

void ReleaseUiList(UiDrawList& list) { DeleteVertices(list.vertexArray, list.vertexBuffer); }
