/*
 * Loads a mod's picture on first demand and caches the texture in its record.
 */
#include "mods/Mods.h"
#include "render/Texture.h"

unsigned ModThumbnail(ModRecord& record) {
    if (record.thumbnail == 0) {
        int width = 0, height = 0;
        record.thumbnail = LoadScreenImage(record.folder + "/Thumbnail.png", width, height);
    }
    return record.thumbnail;
}
