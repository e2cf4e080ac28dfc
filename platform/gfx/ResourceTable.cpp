/*
 * Finds an embedded image by its number and decodes it, to a Bitmap or an IndexedBitmap; both
 * loaders share one template and differ only in the decoder they pass.
 */
#include "gfx/ResourceTable.h"
#include "gfx/BmpDecoder.h"

#include <string>

namespace gfx {

namespace {

template<typename Image, typename Decode>
Result<Image> load(ResourceTable const& table, int id, Decode decode)
{
    ResourceEntry const* entry = table.find(id);
    if (!entry)
        return Error { "no bitmap " + std::to_string(id) + " in " + std::string(table.name()) };
    Result<Image> decoded = decode(entry->bytes);
    // The decoder sees bytes alone, so the image's file name is added here.
    if (!decoded)
        return Error { std::string(entry->sourceFile) + ": " + decoded.error().message };
    return decoded;
}

}

Result<Bitmap> loadBitmap(ResourceTable const& table, int id) { return load<Bitmap>(table, id, decodeBmp4); }

Result<IndexedBitmap> loadIndexedBitmap(ResourceTable const& table, int id)
{
    return load<IndexedBitmap>(table, id, decodeBmp4Indexed);
}

}
