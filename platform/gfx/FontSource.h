#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace gfx {

// Whether the atlas's own checksum is to be checked when it is read, or the
// host has checked the file's bytes already, and more strongly (the web page
// checks them against the SHA-256 in the build's manifest).
enum class AtlasChecksum {
    Check,
    CheckedByHost,
};

// Where the faces come from, as the host chooses before the first
// Font::create. A build that draws with FreeType (FontBackend.h) takes the
// system's fonts and ignores it; a build with the atlas backend reads every
// face from this atlas file, once, at the first Font::create.
void useFontAtlasFile(std::filesystem::path file, AtlasChecksum checksum = AtlasChecksum::Check);
// The same with the atlas's bytes, where the host has them already in memory
// (the web page fetched them): indexed at the first Font::create, with no
// file between.
void useFontAtlasBytes(std::vector<std::uint8_t> bytes, AtlasChecksum checksum = AtlasChecksum::Check);

// Where the font files that the system's font matching chose are remembered
// from run to run (FontChoices.h), as the host chooses before the first
// Font::create; without it every run asks the font matching. A build with the
// atlas backend ignores it.
void rememberFontChoicesIn(std::filesystem::path file);

}
