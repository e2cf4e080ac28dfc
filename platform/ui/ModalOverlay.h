#pragma once

#include "gfx/Painter.h"
#include "gfx/Point.h"
#include "ui/Key.h"

#include <functional>

namespace ui {

class ModalSession;

// What lies over the screen while a modal session runs (a message box, a
// dialog): it draws itself on the composed screen and takes every stylus
// event, at screen pixels, and every key. Internal to the shell, which owns
// it from the moment it opens: once the session has finished and the input
// that finished it has been carried out, the shell takes it off the screen
// and concludes it, which hands the answer to the program.
class ModalOverlay {
public:
    virtual ~ModalOverlay() = default;
    virtual ModalSession& session() = 0;
    virtual bool hasEnded() const = 0;
    // Hands the answer on; called once, after the overlay left the screen.
    virtual void conclude() = 0;
    virtual void draw(gfx::Painter& screen) const = 0;
    virtual void press(gfx::Point point) = 0;
    virtual void move(gfx::Point point) = 0;
    virtual void release(gfx::Point point) = 0;
    virtual void keyDown(KeyEvent const& key) = 0;

    // While the host looks at a session that has just opened, it stays on
    // the screen even once finished: the host still holds it.
    bool heldByHost { false };
};

}
