// Families not drawn yet: their tables are empty, so every name they would
// draw is listed as a gap by the generator.
#include "world/WorldArt.h"

namespace assetgen::world {
std::unique_ptr<AtlasBuilder> BuildBulldozerAtlas(const SpriteEntry&) { return nullptr; }
const std::map<std::string, PropPainter>& FurnitureTable() { static std::map<std::string, PropPainter> t; return t; }
const std::map<std::string, PropPainter>& TreeTable() { static std::map<std::string, PropPainter> t; return t; }
}  // namespace assetgen::world
