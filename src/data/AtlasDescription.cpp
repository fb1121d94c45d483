/*
 * Turns a JSON atlas description into two flat float arrays, four floats per frame, and reads
 * single frames back out of them. Both parse functions build a tree first and pass it to
 * ApplyDescription after the parse has succeeded, so a failed parse leaves the caller's atlas as
 * it was. Frame n takes floats 4n to 4n+3 in either array, and both arrays grow together, one row
 * per entry.
 */
#include "data/Atlas.h"
#include "data/JsonValues.h"
#include "data/PropertyNames.h"

// The sign is tested before the cast, since a negative n would become a huge size_t. Frame 2 needs
// 2 * 4 + 4 = 12 floats to be present.
bool AtlasFrames::HasFrame(int n) const { return n >= 0 && size_t(n) * 4 + 4 <= FrameRects.size(); }

AtlasFrame FrameAt(const AtlasFrames& atlas, int n) {
    AtlasFrame frame;
    if (atlas.HasFrame(n)) {
        const float* r = &atlas.FrameRects[size_t(n) * 4];
        frame.FrameX = r[0], frame.FrameY = r[1], frame.FrameW = r[2], frame.FrameH = r[3];
    }
    // The source rectangle has its own length check, so an atlas with too few of them still yields
    // the frame rectangle and leaves the source fields at their defaults.
    if (n >= 0 && size_t(n) * 4 + 4 <= atlas.SourceRects.size()) {
        const float* s = &atlas.SourceRects[size_t(n) * 4];
        frame.SourceX = s[0], frame.SourceY = s[1], frame.SourceW = s[2], frame.SourceH = s[3];
    }
    return frame;
}

// A short list is normal input: with Frames {7}, a door's ColOpenFrame asks for entry 1 and gets
// the closed frame 7 as the fallback.
int FrameNumber(const std::vector<int>& frames, int i, int fallback) {
    return i >= 0 && size_t(i) < frames.size() ? frames[size_t(i)] : fallback;
}

namespace {
// Keys that are absent leave their reference untouched, so callers put the default in each
// variable beforehand.
void ReadRect(const JsonTree& node, float& x, float& y, float& w, float& h) {
    for (const auto& [key, value] : node) {
        switch (LookupPropertyName(key)) {
            case PropX:
                x = NodeFloat(value);
                break;
            case PropY:
                y = NodeFloat(value);
                break;
            case PropW:
                w = NodeFloat(value);
                break;
            case PropH:
                h = NodeFloat(value);
                break;
            default:
                break;
        }
    }
}

void ApplyDescription(const JsonTree& root, AtlasFrames& atlas) {
    atlas.FrameRects.clear();
    atlas.SourceRects.clear();
    if (auto meta = root.get_child_optional("meta")) {
        if (auto size = meta->get_child_optional("size")) {
            float unused = 0;
            float w = atlas.AtlasWidth, h = atlas.AtlasHeight;
            ReadRect(*size, unused, unused, w, h);
            atlas.AtlasWidth = w;
            atlas.AtlasHeight = h;
        }
    }
    auto frames = root.get_child_optional("frames");
    // The arrays are already empty here, so a description without "frames" parses successfully and
    // gives an atlas with no frames.
    if (!frames) return;
    for (const auto& entry : *frames) {
        float fx = 0, fy = 0, fw = 0, fh = 0;
        float sx = 0, sy = 0, sw = 0, sh = 0;
        float unused = 0;
        // Starts from the size the previous entry left. If entry 0 says 64 by 64 and entry 1 has
        // no source size, the atlas stays at 64 by 64; otherwise the last one given wins.
        float uw = atlas.UntrimmedWidth, uh = atlas.UntrimmedHeight;
        for (const auto& [key, value] : entry.second) {
            switch (LookupPropertyName(key)) {
                case PropFrame:
                    ReadRect(value, fx, fy, fw, fh);
                    break;
                case PropSpriteSourceSize:
                    ReadRect(value, sx, sy, sw, sh);
                    break;
                case PropSourceSize:
                    ReadRect(value, unused, unused, uw, uh);
                    break;
                case PropRotated:
                    atlas.Rotated = NodeBool(value);
                    break;
                case PropTrimmed:
                    atlas.Trimmed = NodeBool(value);
                    break;
                default:
                    break;
            }
        }
        // An entry without a frame or source rectangle still adds a row of zeros. Skipping it
        // would shift the numbers of the later frames and break the equal lengths DecodeFrameCache
        // insists on.
        atlas.FrameRects.insert(atlas.FrameRects.end(), {fx, fy, fw, fh});
        atlas.SourceRects.insert(atlas.SourceRects.end(), {sx, sy, sw, sh});
        atlas.UntrimmedWidth = uw;
        atlas.UntrimmedHeight = uh;
    }
}
}  // namespace

bool ParseAtlasText(const std::string& text, AtlasFrames& atlas, std::string& errorText) {
    EnsurePropertyNames();
    JsonTree root;
    if (!ParseJsonText(text, root, errorText)) return false;
    ApplyDescription(root, atlas);
    return true;
}

bool ParseAtlasDescription(const std::string& path, AtlasFrames& atlas, std::string& errorText) {
    EnsurePropertyNames();
    JsonTree root;
    if (!ParseJsonFile(path, root, errorText)) return false;
    ApplyDescription(root, atlas);
    return true;
}
