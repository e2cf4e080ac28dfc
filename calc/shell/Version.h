#pragma once

#include <string_view>

namespace Kestrom {

// What the About box names in its last two lines.
inline constexpr std::string_view programName = "Улор (kestrom)";
inline constexpr std::string_view programVersion = "1.0";

}
