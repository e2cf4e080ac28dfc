#pragma once

#include <cstdint>

namespace Kestrom {

// The pixel box of the wind diagram's dial, right and bottom exclusive. The
// model keeps it beside the arrows' layout and knows nothing of drawing, so
// it is four numbers rather than a drawing rectangle.
struct DialBox {
    std::int32_t left;
    std::int32_t top;
    std::int32_t right;
    std::int32_t bottom;
};

}
