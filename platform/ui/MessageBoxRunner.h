#pragma once

#include "gfx/Rect.h"
#include "ui/MessageBox.h"
#include "ui/ModalOverlay.h"
#include "ui/ModalSession.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace ui {

class Shell;

// A message box on the screen while it waits for its answer: the session the
// host sees and the overlay the shell draws and hands the stylus to. Internal
// to the framework; programs call FrameWindow::messageBox.
class MessageBoxRunner final : public MessageBoxSession, public ModalOverlay {
public:
    using Then = std::function<void(MessageBoxResult)>;

    MessageBoxRunner(MessageBoxRequest request, Then then);

    // Shows a box over the shell's screen; `then` hears its answer.
    static void open(Shell& shell, MessageBoxRequest request, Then then);

    ModalSession& session() override { return *this; }
    bool hasEnded() const override { return isFinished(); }
    void conclude() override;

    MessageBoxRequest const& request() const override { return m_request; }
    MessageBoxResult result() const override { return m_result; }
    gfx::Rect buttonRect(MessageBoxResult answer) const override;
    void answer(MessageBoxResult answer) override;
    void cancel() override;

    void draw(gfx::Painter& screen) const override;
    void press(gfx::Point point) override;
    void move(gfx::Point point) override;
    void release(gfx::Point point) override;
    // Return and Space press the focused button, Escape closes the box
    // without a choice, Tab, Shift+Tab and the arrows move the focus over the
    // buttons, PageDown and PageUp turn the pages of a long text. The focus
    // starts on "Далее" where a page has it, else on the first button.
    void keyDown(KeyEvent const& key) override;

    static constexpr int width = 220;
    static constexpr int captionHeight = 20;
    static constexpr int iconSize = 32;
    static constexpr int buttonWidth = 60;
    static constexpr int buttonHeight = 22;
    static constexpr int lineHeight = 15;

    gfx::Rect boxRect() const { return m_box; }
    // A text longer than the box can show goes on pages, each with the same
    // box, "Назад" and "Далее" before the box's own buttons.
    int pageCount() const { return int(m_pages.size()); }
    int page() const { return m_page; }

private:
    enum class ButtonRole {
        Answer,
        PreviousPage,
        NextPage,
    };

    struct Button {
        ButtonRole role;
        MessageBoxResult result;
        char const* label;
        gfx::Rect rect;
    };

    void layOut();
    void layOutButtons();
    void showPage(int page);
    void pressButton(Button const& button);
    std::optional<int> buttonAt(gfx::Point point) const;
    void drawIcon(gfx::Painter& screen) const;

    MessageBoxRequest m_request;
    Then m_then;
    MessageBoxResult m_result;
    std::vector<std::vector<std::string>> m_pages;
    int m_page { 0 };
    gfx::Rect m_box {};
    gfx::Rect m_icon {};
    gfx::Point m_textOrigin {};
    std::vector<Button> m_buttons;
    std::optional<int> m_pressed;
    int m_focus { 0 };
    // The focus shows only once a key has been used in the box.
    bool m_focusShown { false };
};

}
