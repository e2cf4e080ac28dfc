#include "IconFiles.h"

#include "KestromIcon.h"
#include "KestromProgram.h"
#include "TarvelIcon.h"
#include "TarvelProgram.h"
#include "gfx/VectorIcon.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

std::vector<char> readFile(std::filesystem::path const& path)
{
    std::ifstream file(path, std::ios::binary);
    return { std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>() };
}

std::filesystem::path committedFolder(ProgramIcon const& icon)
{
    return std::filesystem::path(NAVKIT_RESOURCE_DIR) / icon.program / "icons";
}

// The committed icons are what the generator draws today, byte for byte; run
// `iconart resources` after changing a drawing.
TEST(IconFiles, CommittedIconsMatchTheGenerator)
{
    std::filesystem::path fresh = std::filesystem::path(::testing::TempDir()) / "navkit-icons";
    for (ProgramIcon const& icon : programIcons()) {
        std::filesystem::remove_all(fresh);
        std::filesystem::create_directories(fresh);
        ASSERT_TRUE(writeIconFiles(icon, fresh));
        std::vector<std::string> names { iconSvgName(icon.program) };
        for (int size : iconSizes)
            names.push_back(iconPngName(icon.program, size));
        for (std::string const& name : names) {
            std::vector<char> committed = readFile(committedFolder(icon) / name);
            ASSERT_FALSE(committed.empty()) << committedFolder(icon) / name;
            EXPECT_TRUE(committed == readFile(fresh / name)) << name << " differs from the generator's drawing";
        }
    }
    std::filesystem::remove_all(fresh);
}

// Every size keeps the drawing's outline, clear pixels around it, and at
// least a quarter of the square drawn: an icon that lost its transparency or
// its shapes at some size would pass the byte comparison once regenerated.
TEST(IconFiles, EverySizeKeepsClearPixelsAndDrawsSomething)
{
    for (ProgramIcon const& icon : programIcons()) {
        for (int size : iconSizes) {
            gfx::Bitmap bitmap = gfx::renderIcon(icon.draw(), size);
            int clear = 0;
            for (int y = 0; y < size; ++y)
                for (int x = 0; x < size; ++x)
                    clear += bitmap.pixel({ x, y }) == gfx::VectorIcon::clear;
            EXPECT_GT(clear, 0) << icon.program << " at " << size;
            EXPECT_LT(clear, size * size * 3 / 4) << icon.program << " at " << size;
        }
    }
}

// The window icon is the installed icon's drawing, not a copy that could drift.
TEST(IconFiles, EachProgramHandsItsIconToTheWindow)
{
    ASSERT_TRUE(kestromProgram().icon);
    ASSERT_TRUE(tarvelProgram().icon);
    EXPECT_EQ(gfx::renderIcon(kestromProgram().icon(), 64), gfx::renderIcon(kestromIcon(), 64));
    EXPECT_EQ(gfx::renderIcon(tarvelProgram().icon(), 64), gfx::renderIcon(tarvelIcon(), 64));
}

}
