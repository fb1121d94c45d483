#include "text/TextMeshDraw.h"

#include <GL/glew.h>

#include <vector>

#include "render/DrawHelpers.h"
#include "render/Shaders.h"
#include "text/BitmapFont.h"

namespace {
GLuint FontTextureName = 0;
int FontTextureGeneration = 0;

void ReleaseMesh(unsigned& vertexArray, unsigned& vertexBuffer) { DeleteVertices(vertexArray, vertexBuffer); }

void UploadFontPicture() {
    const BitmapFont& f = Font;
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (f.bitsPerPixel == 32) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, f.imageWidth, f.imageHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     f.pixels.data());
    } else if (f.bitsPerPixel == 24) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB8, f.imageWidth, f.imageHeight, 0, GL_RGB, GL_UNSIGNED_BYTE,
                     f.pixels.data());
    } else {
        // Luminance textures are gone from core GL: grey levels are spread
        // over RGB with full alpha, which samples the same.
        std::vector<uint8_t> rgba(f.pixels.size() * 4);
        for (size_t i = 0; i < f.pixels.size(); ++i) {
            rgba[i * 4 + 0] = rgba[i * 4 + 1] = rgba[i * 4 + 2] = f.pixels[i];
            rgba[i * 4 + 3] = 255;
        }
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, f.imageWidth, f.imageHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     rgba.data());
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
}
}  // namespace

unsigned FontTexture() {
    if (!FontLoaded) return 0;
    if (FontTextureName && FontTextureGeneration == FontGeneration) return FontTextureName;
    if (FontTextureName) glDeleteTextures(1, &FontTextureName);
    glGenTextures(1, &FontTextureName);
    glBindTexture(GL_TEXTURE_2D, FontTextureName);
    // Labels and messages are drawn far smaller than the font's cells: a few
    // mipmap levels keep small text from sparkling. Three levels stop while
    // a cell is still eight pixels, before neighbouring cells run together.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 3);
    UploadFontPicture();
    glGenerateMipmap(GL_TEXTURE_2D);
    // The renderer has its own copy now, and the picture is only uploaded
    // again after a fresh load brings new pixels: the 4 MB go.
    Font.pixels = std::vector<uint8_t>();
    FontTextureGeneration = FontGeneration;
    return FontTextureName;
}

void UploadTextMesh(TextMesh& mesh) {
    if (!mesh.uploadPending) return;
    mesh.uploadPending = false;
    // An empty layout keeps whatever buffer the mesh has: nothing is drawn
    // from it while the vertex count is 0.
    if (mesh.vertices.empty()) return;
    ReleaseTextMeshGl = ReleaseMesh;
    UploadTexturedVertices(mesh.vertexArray, mesh.vertexBuffer, mesh.vertices.data(), mesh.vertices.size());
}

void DrawTextMesh(TextMesh& mesh) {
    UploadTextMesh(mesh);
    if (mesh.vertexCount == 0 || !mesh.vertexArray) return;
    DrawTexturedTriangles(FontTexture(), mesh.vertexArray, mesh.vertexCount);
}

void DrawTextMeshColored(TextMesh& mesh) {
    UseColorShiftScreen(mesh.colour);
    DrawTextMesh(mesh);
}

void DrawTextMeshScrolled(TextMesh& mesh) {
    UseNormalFastScreenAt(0.0f, -mesh.verticalScroll);
    DrawTextMesh(mesh);
}
