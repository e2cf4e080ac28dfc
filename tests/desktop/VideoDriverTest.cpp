#include "desktop/VideoDriver.h"

#include <gtest/gtest.h>

#include <array>

namespace {

using desktop::WaylandReach;
using desktop::waylandReach;
using desktop::windowDriverList;

// SDL 2.26's own order on Linux.
constexpr std::array<std::string_view, 6> sdlDrivers { "x11", "wayland", "KMSDRM", "offscreen", "dummy", "evdev" };

TEST(VideoDriverTest, TheHostsListKeepsOnlyDriversThatShowAWindowInSdlsOrder)
{
    EXPECT_EQ(windowDriverList(sdlDrivers, WaylandReach::Possible), "x11,wayland,KMSDRM");
    EXPECT_EQ(windowDriverList(sdlDrivers, WaylandReach::Impossible), "x11,KMSDRM");
    // SDL names drivers in either case.
    constexpr std::array<std::string_view, 3> shouting { "OFFSCREEN", "Wayland", "Dummy" };
    EXPECT_EQ(windowDriverList(shouting, WaylandReach::Possible), "Wayland");
    EXPECT_EQ(windowDriverList(shouting, WaylandReach::Impossible), "");
    // A build with nothing but the drivers that show nothing: no list at
    // all, for an empty SDL_VIDEODRIVER would let SDL fall back to them.
    constexpr std::array<std::string_view, 2> unseen { "offscreen", "dummy" };
    EXPECT_EQ(windowDriverList(unseen, WaylandReach::Possible), "");
}

TEST(VideoDriverTest, WaylandIsOutOfReachOnlyWithoutASocketPathOrARuntimeFolder)
{
    struct Case {
        char const* waylandDisplay;
        char const* runtimeDir;
        WaylandReach reach;
    };
    for (auto const& c : {
             Case { nullptr, nullptr, WaylandReach::Impossible },
             Case { "wayland-0", nullptr, WaylandReach::Impossible },
             Case { nullptr, "", WaylandReach::Impossible },
             Case { "", "", WaylandReach::Impossible },
             Case { "/run/user/1000/wayland-0", nullptr, WaylandReach::Possible },
             // libwayland tries "wayland-0" there when WAYLAND_DISPLAY is unset.
             Case { nullptr, "/run/user/1000", WaylandReach::Possible },
             Case { "wayland-1", "/run/user/1000", WaylandReach::Possible },
         }) {
        EXPECT_EQ(waylandReach(c.waylandDisplay, c.runtimeDir), c.reach)
            << (c.waylandDisplay ? c.waylandDisplay : "(unset)") << " in " << (c.runtimeDir ? c.runtimeDir : "(unset)");
    }
}

}
