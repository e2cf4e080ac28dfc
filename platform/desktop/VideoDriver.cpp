#include "desktop/VideoDriver.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace desktop {

namespace {

bool sameName(std::string_view a, std::string_view b)
{
    auto const lower = [](char c) { return char(std::tolower(static_cast<unsigned char>(c))); };
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return lower(x) == lower(y); });
}

bool showsNothing(std::string_view driver)
{
    constexpr std::array<std::string_view, 3> unseen { "offscreen", "dummy", "evdev" };
    return std::any_of(unseen.begin(), unseen.end(), [&](std::string_view name) { return sameName(driver, name); });
}

}

WaylandReach waylandReach(char const* waylandDisplay, char const* runtimeDir)
{
    bool const absoluteSocket = waylandDisplay && waylandDisplay[0] == '/';
    bool const runtimeFolder = runtimeDir && runtimeDir[0] != '\0';
    return absoluteSocket || runtimeFolder ? WaylandReach::Possible : WaylandReach::Impossible;
}

std::string windowDriverList(std::span<std::string_view const> available, WaylandReach wayland)
{
    std::string list;
    for (std::string_view driver : available) {
        if (showsNothing(driver) || (wayland == WaylandReach::Impossible && sameName(driver, "wayland")))
            continue;
        if (!list.empty())
            list += ',';
        list += driver;
    }
    return list;
}

}
