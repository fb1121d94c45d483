#include "render/ScreenPictures.h"

#include <GL/glew.h>
#include <SDL2/SDL.h>

#include <algorithm>
#include <set>

#include "app/Files.h"
#include "app/FrameStats.h"
#include "platform/Counter.h"
#include "platform/CrashComment.h"
#include "platform/ProgramDirectory.h"
#include "render/PictureDecodeAhead.h"
#include "render/Texture.h"

namespace {

enum class Stage {
    Named,      // not handed to the worker yet
    Ahead,      // on the worker's list
    Decoded,    // its pixels here, waiting for the upload
    Uploading,  // its texture made, its rows going up a band at a time
    In,         // its texture whole (0 or the placeholder when unreadable)
};

struct Held {
    std::string file;
    bool repeat = false;
    bool placeholder = true;
    std::string where;  // where the asset directory has it
    std::string path;   // as AssetPath found it
    Stage stage = Stage::Named;
    SDL_Surface* surface = nullptr;
    unsigned texture = 0;
    int rowsDone = 0;
    size_t bytes = 0;
    uint64_t askedIn = 0;  // the round it was last asked for or named in
};

std::vector<Held> Pictures;
uint64_t Round = 1;  // each KeepScreenPictures begins a new one
bool MayWait = true;
// Where pictures were found missing or broken: said once for the run, and
// never read again, however often their screen comes back.
std::set<std::string> Unreadable;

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
    added.where = AssetDirectory() + name.file;
    Pictures.push_back(std::move(added));
    return Pictures.back();
}

size_t SurfaceBytes(const SDL_Surface* surface) {
    return surface == nullptr ? 0 : size_t(surface->w) * size_t(surface->h) * 4;
}

// The texture from the decoded pixels, which are freed then; null: the
// picture is unreadable (and was said to be).
void MakeTexture(Held& held, SDL_Surface* surface) {
    if (surface == nullptr) Unreadable.insert(held.where);
    SetLastLoadedFile(held.path);
    NoteTextureLoaded(held.path);
    held.texture = TextureFromSurface(surface, held.repeat, held.placeholder);
    held.bytes = held.texture == 0 ? 0 : surface != nullptr ? SurfaceBytes(surface) : 32 * 32 * 4;
    if (surface != nullptr) SDL_FreeSurface(surface);
    held.surface = nullptr;
    held.stage = Stage::In;
}

// Rows of a band: about a megabyte.
int BandRows(const SDL_Surface* surface) { return std::max(16, (1 << 20) / std::max(1, surface->pitch)); }

// Uploads bands of the decoded pixels until they are all in (true) or the
// pass's share is spent. Making the texture counts against the share: the
// renderer clears its room at once, some 8 ms for the credits' 12 MB, so
// their rows go up in the passes after.
bool UploadSomeRows(Held& held, uint64_t start, double countsPerMs, bool all) {
    if (held.stage == Stage::Decoded) {
        SetLastLoadedFile(held.path);
        NoteTextureLoaded(held.path);
        held.texture = StartTextureInBands(held.surface, held.repeat);
        held.rowsDone = 0;
        held.stage = Stage::Uploading;
        if (held.texture == 0) {  // not in a form GL takes
            SDL_FreeSurface(held.surface);
            held.surface = nullptr;
            MakeTexture(held, nullptr);
            return true;
        }
    }
    for (;;) {
        if (!all && double(PlatformCounter() - start) > ScreenPictureUploadMilliseconds * countsPerMs) return false;
        if (UploadTextureBand(held.texture, held.surface, held.rowsDone, BandRows(held.surface))) {
            held.bytes = SurfaceBytes(held.surface);
            SDL_FreeSurface(held.surface);
            held.surface = nullptr;
            held.stage = Stage::In;
            return true;
        }
    }
}

// Decoded here, and said why when it cannot be.
void DecodeHere(Held& held) {
    SetLastLoadedFile(held.path);
    MakeTexture(held, DecodePictureNow(held.path));
}

// Finds the file (a missing one is said to be missing and why it cannot
// be read, as any picture is); false when it is settled already, as
// unreadable.
bool Locate(Held& held) {
    if (Unreadable.count(held.where) != 0) {
        held.texture = TextureFromSurface(nullptr, held.repeat, held.placeholder);
        held.bytes = held.texture == 0 ? 0 : 32 * 32 * 4;
        held.stage = Stage::In;
        return false;
    }
    held.path = AssetPath(held.file);
    if (held.path == "null") {  // AssetPath's answer for a missing file
        DecodeHere(held);
        return false;
    }
    return true;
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
        // The worker could not decode it; decoding it again here says why.
        // Once: it is not read again for the rest of the run.
        DecodeHere(held);
        return;
    }
    held.surface = surface;
    held.stage = Stage::Decoded;
}

}  // namespace

unsigned ScreenPicture(const ScreenPictureName& name) {
    Held& held = FindOrAdd(name);
    held.askedIn = Round;
    if (held.stage == Stage::In) return held.texture;
    if (held.stage == Stage::Named && !Locate(held)) return held.texture;
    if (MayWait) {
        // The worker's pixels if it has them, waiting for it if it is
        // decoding them; else decoded here.
        if (held.stage == Stage::Ahead) {
            held.surface = TakeDecodedPicture(held.path);
            if (held.surface != nullptr) held.stage = Stage::Decoded;
        }
        if (held.stage == Stage::Decoded || held.stage == Stage::Uploading)
            UploadSomeRows(held, PlatformCounter(), 1.0, true);
        else
            DecodeHere(held);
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
            if (Locate(held)) {
                handed.push_back(held.path);
                held.stage = Stage::Ahead;
            } else {
                changed = true;
            }
        } else if (held.stage == Stage::Ahead) {
            Collect(held);
            changed = changed || held.stage == Stage::In;
        }
    }
    if (!handed.empty()) DecodeAhead(handed);
    // The uploads, while the pass's share lasts.
    const uint64_t start = PlatformCounter();
    const double countsPerMs = double(PlatformCounterFrequency()) / 1000.0;
    for (Held& held : Pictures) {
        if (held.stage != Stage::Decoded && held.stage != Stage::Uploading) continue;
        if (double(PlatformCounter() - start) > ScreenPictureUploadMilliseconds * countsPerMs) break;
        changed = true;
        if (!UploadSomeRows(held, start, countsPerMs, false)) break;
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
