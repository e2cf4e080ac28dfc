#pragma once

#include "framedemoResources.h"
#include "gfx/Point.h"
#include "gfx/Rect.h"
#include "ui/FrameWindow.h"
#include "ui/ListBox.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace framedemo {

// The commands are command::toggleGrid and the others framedemo.res names;
// the build declares them in "framedemoResources.h".

inline constexpr ui::TimerId tickTimer = 1;
inline constexpr ui::TimerId oneShotTimer = 2;
inline constexpr ui::ControlId listId = 1;
inline constexpr gfx::Rect listRect = gfx::Rect::fromEdges(15, 30, 225, 200);

// The five values the settings dialog edits, as identifiers of its buttons.
struct DemoSettings {
    int speed { 1001 };
    int wind { 1004 };
    int distance { 1006 };
    int time { 1011 };
    int clear { 0 };

    bool operator==(DemoSettings const&) const = default;
};

class DemoFrame final : public ui::FrameWindow {
public:
    explicit DemoFrame(ui::Shell& shell);

    std::string dumpState() const;

    // What the tests look at.
    std::vector<std::string> const& log() const { return m_log; }
    void clearLog() { m_log.clear(); }
    int taps() const { return m_taps; }
    int contextMenus() const { return m_contextMenus; }
    int ticks() const { return m_ticks; }
    int paints() const { return m_paints; }
    bool grid() const { return m_grid; }
    gfx::Point square() const { return m_square; }
    DemoSettings const& settings() const { return m_settings; }
    std::string const& lastAnswer() const { return m_lastAnswer; }
    std::string const& lastDialog() const { return m_lastDialog; }
    int gridRuleAsks() const { return m_gridRuleAsks; }
    ui::ListBox const& list() const { return m_list; }

private:
    static std::span<ui::MessageEntry const> messageTable();
    static std::span<ui::Action const> actions();

    ui::CreateResult OnCreate();
    void OnPaint(gfx::Painter& window);
    ui::EraseResult OnEraseBackground(gfx::Painter& window);
    void OnStylusDown(gfx::Point point);
    void OnStylusMove(gfx::Point point);
    void OnStylusUp(gfx::Point point);
    void OnDoubleTap(gfx::Point point);
    void OnContextMenu(gfx::Point point);
    void OnTimer(ui::TimerId id);
    ui::KeyResult OnTextInput(std::string_view utf8);

    void OnExit();
    void OnSettings();
    void OnReset();
    void OnAbout();
    void OnToggleTimer();
    void OnToggleGrid();
    void OnOnlyWithGrid();
    void OnShowList();
    void OnHideList();
    void OnOneShot();
    void OnClearLog();

    bool IsTimerRunning() const;
    bool HasGrid() const;
    // The enable rule of "Только с сеткой"; it counts how often it is asked.
    bool AsksForGrid() const;
    bool CanShowList() const;
    bool CanHideList() const;

    void record(std::string event);
    void record(char const* what, gfx::Point point);
    gfx::Rect squareRect() const;

    std::vector<std::string> m_log;
    int m_taps { 0 };
    int m_contextMenus { 0 };
    int m_ticks { 0 };
    int m_paints { 0 };
    bool m_timerRunning { false };
    bool m_grid { false };
    std::optional<gfx::Point> m_lastTap;
    gfx::Point m_square { 150, 210 };
    std::optional<gfx::Point> m_dragOffset;
    DemoSettings m_settings;
    std::string m_lastAnswer;
    std::string m_lastDialog;
    ui::ListBox m_list;
    // How often the enable rule of "Только с сеткой" was asked. The command
    // has no toolbar button, so only an opening menu and a chosen command
    // ask it. Asking changes nothing the user sees, hence mutable.
    mutable int m_gridRuleAsks { 0 };
};

}
