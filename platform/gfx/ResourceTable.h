#pragma once

#include "gfx/Bitmap.h"
#include "gfx/IndexedBitmap.h"
#include "gfx/Result.h"

#include <cstdint>
#include <span>
#include <string_view>

namespace gfx {

// One image embedded in a program: the bytes of its BMP file under the
// numeric identifier the program loads it by.
struct ResourceEntry {
    int id;
    std::span<std::uint8_t const> bytes;
    std::string_view sourceFile;
};

// The images of one program, generated at build time by the CMake function
// navkit_embed_resources. Each program has its own table, so identifiers only
// need to be unique within it.
class ResourceTable {
public:
    constexpr ResourceTable(std::string_view name, std::span<ResourceEntry const> entries)
        : m_name(name), m_entries(entries) { }

    std::string_view name() const { return m_name; }
    std::span<ResourceEntry const> entries() const { return m_entries; }

    ResourceEntry const* find(int id) const
    {
        for (ResourceEntry const& entry : m_entries) {
            if (entry.id == id)
                return &entry;
        }
        return nullptr;
    }

private:
    std::string_view m_name;
    std::span<ResourceEntry const> m_entries;
};

// Decodes the image embedded under `id`; an unknown identifier is an Error.
Result<Bitmap> loadBitmap(ResourceTable const& table, int id);
// The same image kept as its palette numbers (IndexedBitmap.h).
Result<IndexedBitmap> loadIndexedBitmap(ResourceTable const& table, int id);

}
