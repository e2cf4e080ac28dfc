#pragma once

#include "gfx/Painter.h"

namespace gfx {

// Keeps the painter's pen, brush, font, text colour, background colour and
// mode and clip rectangle as they are on entering a block and puts them back
// when the block ends, however it ends, so a drawing function may select what
// it needs without selecting anything back by hand. The pen position and the
// bitmap are not part of it.
class PainterStateSaver {
public:
    explicit PainterStateSaver(Painter& painter)
        : m_painter(painter)
        , m_saved(painter.state())
    {
    }
    ~PainterStateSaver() { m_painter.restoreState(std::move(m_saved)); }

    PainterStateSaver(PainterStateSaver const&) = delete;
    PainterStateSaver& operator=(PainterStateSaver const&) = delete;

private:
    Painter& m_painter;
    Painter::State m_saved;
};

}
