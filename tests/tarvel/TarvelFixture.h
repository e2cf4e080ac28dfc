#pragma once

#include "MainFrame.h"
#include "TarvelProgram.h"

#include "ConfigFolder.h"

#include "gfx/Bitmap.h"
#include "ui/HeadlessHost.h"

#include <gtest/gtest.h>

namespace tarvel::test {

// The program in the headless host, with a stylus that waits long enough
// between taps for none of them to become a double tap.
class TarvelFixture : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(host.start()); }

    CMainFrame const& frame() { return static_cast<CMainFrame const&>(*host.shell().mainWindow()); }
    RulerState const& rule() { return frame().rule(); }

    void tap(gfx::Point point)
    {
        host.tap(point);
        host.wait(ui::Milliseconds(600));
    }

    // A press, one move and a release: the grabbed part follows by `dx`.
    void drag(gfx::Point from, int dx)
    {
        host.press(from);
        host.move({ from.x + dx, from.y });
        host.release({ from.x + dx, from.y });
        host.wait(ui::Milliseconds(600));
    }

    gfx::Bitmap client() { return host.shell().clientArea(); }

    // Made before the host, so the rule starts on a store of its own.
    navkit::test::ConfigFolder config { "tarvel" };
    ui::HeadlessHost host { tarvelProgram() };
};

}
