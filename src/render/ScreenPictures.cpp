#include "render/ScreenPictures.h"

#include <GL/glew.h>
#include <SDL2/SDL.h>

#include <cstring>

#include "app/Files.h"
#include "app/FrameStats.h"
#include "platform/Counter.h"
#include "platform/CrashComment.h"
#include "render/PictureDecodeAhead.h"
#include "render/Texture.h"

namespace {

enum class Stage {
    Named,    // not handed to the worker yet
    Ahead,    // on the worker's list
    Decoded,  // its pixels here, waiting for the upload
    In,       // its texture made (0 or the placeholder when unreadable)
};

struct Held {
    std::string file;
    bool repeat = false;
    bool placeholder = true;
    std::string path;
    Stage stage = Stage::Named;
    SDL_Surface* surface = nullptr;
    unsigned texture = 0;
    size_t bytes = 0;
    uint64_t askedIn = 0;  // the round it was last asked for or named in
};

std::vector<Held> Pictures;
uint64_t Round = 1;  // each KeepScreenPictures begins a new one
bool MayWait = true;

bool Same(const Held& held, const ScreenPictureName& name) {
    return held.repeat == name.repeat && held.file == name.file;
}

Held* Find(const ScreenPictureName& name) {
    for (Held& held : Pictures)
        if (Same(held, name)) return &held;
    return nullptr;
}

Held& FindOrAdd(const ScreenPictureName& name) {
    if (Held* held = Find(name)) return *held;
    Held added;
    added.file = name.file;
    added.repeat = name.repeat;
    added.placeholder = name.placeholder;
    added.path = AssetPath(name.file);
    Pictures.push_back(std::move(added));
    return Pictures.back();
}

size_t SurfaceBytes(const SDL_Surface* surface) {
    return surface == nullptr ? 0 : size_t(surface->w) * size_t(surface->h) * 4;
}

// The texture from the decoded pixels (null: unreadable, already said
// why), which are freed then.
void MakeTexture(Held& held, SDL_Surface* surface) {
    SetLastLoadedFile(held.path);
    NoteTextureLoaded(held.path);
    held.texture = TextureFromSurface(surface, held.repeat, held.placeholder);
    held.bytes = held.texture == 0 ? 0 : surface != nullptr ? SurfaceBytes(surface) : 32 * 32 * 4;
    if (surface != nullptr) SDL_FreeSurface(surface);
    held.surface = nullptr;
    held.stage = Stage::In;
}

// Read on the spot: the worker's pixels if it has them (waiting for it if
// it is decoding them), else decoded here.
void ReadNow(Held& held) {
    SDL_Surface* surface = held.surface;
    held.surface = nullptr;
    if (surface == nullptr) {
        SetLastLoadedFile(held.path);
        surface = DecodePictureNow(held.path);
    }
    MakeTexture(held, surface);
}

void LetGo(Held& held) {
    if (held.texture != 0) glDeleteTextures(1, &held.texture);
    if (held.surface != nullptr) SDL_FreeSurface(held.surface);
    if (held.stage == Stage::Ahead) DropDecodedAhead(held.path);
    held.texture = 0;
    held.surface = nullptr;
}

// What the worker has done with a picture handed to it.
void Collect(Held& held) {
    switch (PictureAheadState(held.path)) {
        case AheadState::Waiting:
            return;
        case AheadState::NotListed:
            // The list was stopped (the loading's end): hand it over again.
            DecodeAhead({held.path});
            return;
        case AheadState::Decoded:
            break;
    }
    SDL_Surface* surface = TakeDecodedPicture(held.path);
    if (surface == nullptr) {
        // The worker could not decode it; decoding it again here says why
        // (a missing file fails at once).
        SetLastLoadedFile(held.path);
        surface = DecodePictureNow(held.path);
        if (surface == nullptr) {
            MakeTexture(held, nullptr);  // the placeholder, if any, is tiny: made at once
            return;
        }
    }
    held.surface = surface;
    held.stage = Stage::Decoded;
}

}  // namespace

unsigned ScreenPicture(const ScreenPictureName& name) {
    Held& held = FindOrAdd(name);
    held.askedIn = Round;
    if (held.stage == Stage::In) return held.texture;
    if (MayWait) {
        if (held.stage == Stage::Ahead) held.surface = TakeDecodedPicture(held.path);
        ReadNow(held);
        return held.texture;
    }
    if (held.stage == Stage::Named) {
        DecodeAhead({held.path});
        held.stage = Stage::Ahead;
    }
    return 0;
}

bool ScreenPictureIn(const ScreenPictureName& name) {
    const Held* held = Find(name);
    return held != nullptr && held->stage == Stage::In;
}

unsigned HeldScreenPicture(const ScreenPictureName& name) {
    const Held* held = Find(name);
    return held != nullptr && held->stage == Stage::In ? held->texture : 0;
}

bool KeepScreenPictures(const std::vector<ScreenPictureName>& needed) {
    const uint64_t previous = Round++;
    bool changed = false;
    for (const ScreenPictureName& name : needed) FindOrAdd(name).askedIn = Round;
    // Let go of what neither this round names nor the last one asked for.
    for (size_t k = 0; k < Pictures.size();) {
        if (Pictures[k].askedIn >= previous) {
            ++k;
            continue;
        }
        changed = changed || Pictures[k].texture != 0;
        LetGo(Pictures[k]);
        Pictures.erase(Pictures.begin() + std::ptrdiff_t(k));
    }
    std::vector<std::string> handed;
    for (Held& held : Pictures) {
        if (held.stage == Stage::Named) {
            handed.push_back(held.path);
            held.stage = Stage::Ahead;
        } else if (held.stage == Stage::Ahead) {
            Collect(held);
            changed = changed || held.stage == Stage::In;
        }
    }
    if (!handed.empty()) DecodeAhead(handed);
    // The uploads: the first one whatever it costs, more while the pass's
    // share lasts.
    const uint64_t start = PlatformCounter();
    const double countsPerMs = double(PlatformCounterFrequency()) / 1000.0;
    for (Held& held : Pictures) {
        if (held.stage != Stage::Decoded) continue;
        if (double(PlatformCounter() - start) > ScreenPictureUploadMilliseconds * countsPerMs) break;
        MakeTexture(held, held.surface);
        changed = true;
    }
    return changed;
}

void SetScreenPicturesMayWait(bool mayWait) { MayWait = mayWait; }

void LetScreenPictureGo(const ScreenPictureName& name) {
    for (size_t k = 0; k < Pictures.size(); ++k)
        if (Same(Pictures[k], name)) {
            LetGo(Pictures[k]);
            Pictures.erase(Pictures.begin() + std::ptrdiff_t(k));
            return;
        }
}

size_t ScreenPictureBytesHeld() {
    size_t bytes = 0;
    for (const Held& held : Pictures) bytes += held.bytes + SurfaceBytes(held.surface);
    return bytes;
}
