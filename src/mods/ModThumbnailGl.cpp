#include <cstdio>

#include "mods/Mods.h"
#include "render/Texture.h"

unsigned ModThumbnail(ModRecord& record) {
    if (record.thumbnail != 0 || record.thumbnailRefused) return record.thumbnail;
    const std::string path = record.folder + "/Thumbnail.png";
    std::string why;
    const ThumbnailCheck check = ThumbnailProblem(record.folder, why);
    if (check == ThumbnailCheck::Refused) {
        std::fprintf(stderr, "The thumbnail of the mod %s is not shown: %s\n", record.folder.c_str(), why.c_str());
        record.thumbnailRefused = true;
        return 0;
    }
    // A missing picture is looked for again next time (the loader says so
    // each time); one that is there and still will not decode is given up.
    int width = 0, height = 0;
    record.thumbnail = LoadScreenImage(path, width, height);
    if (record.thumbnail == 0 && check == ThumbnailCheck::Usable) {
        std::fprintf(stderr, "The thumbnail of the mod %s is not shown: it could not be decoded\n",
                     record.folder.c_str());
        record.thumbnailRefused = true;
    }
    return record.thumbnail;
}
