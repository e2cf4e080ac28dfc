#include "gfx/ResourceTable.h"
#include "gfx/BmpDecoder.h"

#include <string>

namespace gfx {

Result<Bitmap> loadBitmap(ResourceTable const& table, int id)
{
    ResourceEntry const* entry = table.find(id);
    if (!entry)
        return Error { "no bitmap " + std::to_string(id) + " in " + std::string(table.name()) };
    auto decoded = decodeBmp4(entry->bytes);
    if (!decoded)
        return Error { std::string(entry->sourceFile) + ": " + decoded.error().message };
    return decoded;
}

}
