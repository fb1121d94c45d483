#pragma once
// Reading back what a GL test drew and keeping it as a PNG to look at.
#include <GL/glew.h>
#include <SDL.h>
#include <SDL_image.h>

#include <string>
#include <vector>

// The window's pixels as GL holds them: RGBA, bottom row first.
inline std::vector<unsigned char> ReadWindowPixels(int width, int height) {
    std::vector<unsigned char> rgba(size_t(width) * size_t(height) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    return rgba;
}

// Writes bottom-row-first RGBA as an upright, opaque PNG.
inline void SaveWindowPixels(const std::vector<unsigned char>& rgba, int width, int height, const std::string& path) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (s == nullptr) return;
    auto* pixels = static_cast<unsigned char*>(s->pixels);
    for (int y = 0; y < height; ++y) {
        const unsigned char* from = rgba.data() + size_t(height - 1 - y) * size_t(width) * 4;
        unsigned char* to = pixels + size_t(y) * size_t(s->pitch);
        for (int x = 0; x < width * 4; x += 4) {
            to[x] = from[x];
            to[x + 1] = from[x + 1];
            to[x + 2] = from[x + 2];
            to[x + 3] = 255;
        }
    }
    IMG_SavePNG(s, path.c_str());
    SDL_FreeSurface(s);
}
