#include "ui/FocusFrame.h"

#include "ui/Theme.h"

namespace ui {

void drawFocusFrame(gfx::Painter& painter, gfx::Rect rect)
{
    if (rect.isEmpty())
        return;
    // The dots run round the frame on even coordinates, so that the corners
    // and both ends of each edge agree.
    auto dot = [&](int x, int y) {
        if ((x + y) % 2 == 0)
            painter.fillRect({ x, y, 1, 1 }, theme::text);
    };
    for (int x = rect.left(); x < rect.right(); ++x) {
        dot(x, rect.top());
        dot(x, rect.bottom() - 1);
    }
    for (int y = rect.top() + 1; y < rect.bottom() - 1; ++y) {
        dot(rect.left(), y);
        dot(rect.right() - 1, y);
    }
}

}
