#include "IconFiles.h"

#include "KestromIcon.h"
#include "TarvelIcon.h"
#include "gfx/PngWriter.h"

#include <fstream>

namespace {

constexpr ProgramIcon icons[] {
    { "kestrom", &kestromIcon },
    { "tarvel", &tarvelIcon },
};

gfx::Result<void> writeText(std::filesystem::path const& path, std::string const& text)
{
    std::ofstream file(path, std::ios::binary);
    file << text;
    if (!file)
        return gfx::Error { "cannot write " + path.string() };
    return {};
}

}

std::span<ProgramIcon const> programIcons() { return icons; }

std::string iconPngName(std::string_view program, int size)
{
    return std::string(program) + "-" + std::to_string(size) + ".png";
}

std::string iconSvgName(std::string_view program) { return std::string(program) + ".svg"; }

gfx::Result<void> writeIconFiles(ProgramIcon const& icon, std::filesystem::path const& folder)
{
    gfx::VectorIcon drawing = icon.draw();
    for (int size : iconSizes) {
        auto written = gfx::writePng(gfx::renderIcon(drawing, size), folder / iconPngName(icon.program, size), gfx::VectorIcon::clear);
        if (!written)
            return written;
    }
    return writeText(folder / iconSvgName(icon.program), gfx::iconSvg(drawing));
}
