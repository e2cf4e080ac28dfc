#pragma once

#include "gfx/Painter.h"
#include "gfx/Point.h"
#include "ui/Key.h"

namespace ui {

// What lies over the screen while a modal session runs (a message box, a
// dialog): it draws itself on the composed screen and takes every stylus
// event, at screen pixels, and every key. Internal to the shell.
class ModalOverlay {
public:
    virtual ~ModalOverlay() = default;
    virtual void draw(gfx::Painter& screen) const = 0;
    virtual void press(gfx::Point point) = 0;
    virtual void move(gfx::Point point) = 0;
    virtual void release(gfx::Point point) = 0;
    virtual void keyDown(KeyEvent const& key) = 0;
};

}
