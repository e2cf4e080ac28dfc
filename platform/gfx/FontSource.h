#pragma once

#include <filesystem>

namespace gfx {

// Where the faces come from, as the host chooses before the first
// Font::create. A build that draws with FreeType (FontBackend.h) takes the
// system's fonts and ignores it; a build with the atlas backend reads every
// face from this atlas file, once, at the first Font::create.
void useFontAtlasFile(std::filesystem::path file);

}
