#pragma once

#include "gfx/Result.h"
#include "gfx/VectorIcon.h"

#include <array>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

// The icon files of each program, as the desktop and the packages want them:
// one PNG for each size of the hicolor theme and one SVG.
struct ProgramIcon {
    std::string_view program;
    gfx::VectorIcon (*draw)();
};

inline constexpr std::array iconSizes { 16, 22, 24, 32, 48, 64, 128, 192, 256, 512 };

std::span<ProgramIcon const> programIcons();

std::string iconPngName(std::string_view program, int size);
std::string iconSvgName(std::string_view program);

// Writes every file of the program's icon into `folder`, replacing what is there.
gfx::Result<void> writeIconFiles(ProgramIcon const& icon, std::filesystem::path const& folder);
