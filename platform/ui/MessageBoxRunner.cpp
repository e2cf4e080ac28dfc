#include "ui/MessageBoxRunner.h"

#include "base/Assert.h"
#include "ui/FocusFrame.h"
#include "ui/Host.h"
#include "ui/ShellState.h"
#include "ui/TextLayout.h"
#include "ui/Theme.h"

#include <algorithm>

namespace ui {

namespace {

constexpr int padding = 12;
constexpr int buttonGap = 10;

void drawFrame(gfx::Painter& painter, gfx::Rect rect, gfx::Color color)
{
    painter.fillRect({ rect.left(), rect.top(), rect.width(), 1 }, color);
    painter.fillRect({ rect.left(), rect.bottom() - 1, rect.width(), 1 }, color);
    painter.fillRect({ rect.left(), rect.top(), 1, rect.height() }, color);
    painter.fillRect({ rect.right() - 1, rect.top(), 1, rect.height() }, color);
}

// The lines of a text, page by page (one page where it all fits): a line of
// the text that wraps is kept on one page where it fits on one.
std::vector<std::vector<std::string>> pagesOf(std::string_view text, int width, int linesPerPage)
{
    std::vector<std::vector<std::string>> pages { {} };
    std::string_view rest = text;
    while (true) {
        std::size_t const end = rest.find('\n');
        std::vector<std::string> wrapped = wrapText(theme::uiFont(), rest.substr(0, end), width);
        NAVKIT_ASSERT(!wrapped.empty() && "an empty line of the text wraps to one empty line");
        std::vector<std::string>* page = &pages.back();
        if (!page->empty() && int(page->size() + wrapped.size()) > linesPerPage && int(wrapped.size()) <= linesPerPage)
            page = &pages.emplace_back();
        for (std::string& line : wrapped) {
            if (int(page->size()) == linesPerPage)
                page = &pages.emplace_back();
            page->push_back(std::move(line));
        }
        if (end == std::string_view::npos)
            break;
        rest.remove_prefix(end + 1);
    }
    return pages;
}

}

MessageBoxRunner::MessageBoxRunner(MessageBoxRequest request, Then then)
    : m_request(std::move(request))
    , m_then(std::move(then))
    , m_result(defaultAnswer(m_request.buttons))
{
    layOut();
}

void MessageBoxRunner::layOut()
{
    bool hasIcon = m_request.icon != MessageBoxIcon::None;
    int left = (Shell::clientSize.width - width) / 2;
    int textLeft = left + padding + (hasIcon ? iconSize + padding : 0);
    int textWidth = left + width - padding - textLeft;
    // A box is never taller than the client area: the lines beyond that go
    // on further pages, a line of the text that wraps kept on one page where
    // it fits on one.
    int maxLines = (Shell::clientSize.height - captionHeight - 3 * padding - buttonHeight - 8) / lineHeight;
    m_pages = pagesOf(m_request.text, textWidth, maxLines);
    int lineCount = int(m_pages.front().size());

    // Every page in the same box, so that "Назад" and "Далее" stay under the
    // stylus while it turns the pages.
    int textLines = m_pages.size() > 1 ? maxLines : lineCount;
    int bodyHeight = std::max(hasIcon ? iconSize : 0, textLines * lineHeight);
    int height = captionHeight + padding + bodyHeight + padding + buttonHeight + padding;
    int top = std::max(0, (Shell::clientSize.height - height) / 2);
    m_box = { left, top, width, height };
    int bodyTop = top + captionHeight + padding;
    m_icon = hasIcon ? gfx::Rect { left + padding, bodyTop, iconSize, iconSize } : gfx::Rect {};
    int textHeight = textLines * lineHeight;
    m_textOrigin = { textLeft, bodyTop + std::max(0, (bodyHeight - textHeight) / 2) };
    showPage(0);
}

void MessageBoxRunner::layOutButtons()
{
    m_buttons.clear();
    if (m_page > 0)
        m_buttons.push_back({ ButtonRole::PreviousPage, MessageBoxResult::Ok, "Назад", {} });
    if (m_page + 1 < pageCount())
        m_buttons.push_back({ ButtonRole::NextPage, MessageBoxResult::Ok, "Далее", {} });
    if (m_request.buttons == MessageBoxButtons::YesNo) {
        m_buttons.push_back({ ButtonRole::Answer, MessageBoxResult::Yes, "Да", {} });
        m_buttons.push_back({ ButtonRole::Answer, MessageBoxResult::No, "Нет", {} });
    } else {
        m_buttons.push_back({ ButtonRole::Answer, MessageBoxResult::Ok, "OK", {} });
    }
    int rowWidth = int(m_buttons.size()) * buttonWidth + (int(m_buttons.size()) - 1) * buttonGap;
    int x = m_box.left() + (width - rowWidth) / 2;
    int y = m_box.bottom() - padding - buttonHeight;
    for (Button& button : m_buttons) {
        button.rect = { x, y, buttonWidth, buttonHeight };
        x += buttonWidth + buttonGap;
    }
}

void MessageBoxRunner::showPage(int page)
{
    NAVKIT_ASSERT(page >= 0 && page < pageCount());
    m_page = page;
    m_pressed.reset();
    layOutButtons();
    auto next = std::find_if(m_buttons.begin(), m_buttons.end(), [](Button const& b) { return b.role == ButtonRole::NextPage; });
    auto answer = std::find_if(m_buttons.begin(), m_buttons.end(), [](Button const& b) { return b.role == ButtonRole::Answer; });
    m_focus = int((next != m_buttons.end() ? next : answer) - m_buttons.begin());
}

void MessageBoxRunner::pressButton(Button const& button)
{
    switch (button.role) {
    case ButtonRole::Answer:
        answer(button.result);
        break;
    case ButtonRole::PreviousPage:
        showPage(m_page - 1);
        break;
    case ButtonRole::NextPage:
        showPage(m_page + 1);
        break;
    }
}

void MessageBoxRunner::open(Shell& shell, MessageBoxRequest request, Then then)
{
    shell.m_state->openModal(std::make_unique<MessageBoxRunner>(std::move(request), std::move(then)));
}

void MessageBoxRunner::conclude()
{
    // A box that closed without an answer leaves the default one.
    if (m_then)
        m_then(m_result);
}

void MessageBoxRunner::answer(MessageBoxResult answer)
{
    NAVKIT_ASSERT(offers(m_request.buttons, answer) && "the box has no button for that answer");
    if (isFinished())
        return;
    m_result = offers(m_request.buttons, answer) ? answer : defaultAnswer(m_request.buttons);
    finish();
}

void MessageBoxRunner::cancel()
{
    if (isFinished())
        return;
    m_result = defaultAnswer(m_request.buttons);
    finish();
}

gfx::Rect MessageBoxRunner::buttonRect(MessageBoxResult answer) const
{
    for (Button const& button : m_buttons) {
        if (button.role == ButtonRole::Answer && button.result == answer)
            return button.rect;
    }
    return {};
}

std::optional<int> MessageBoxRunner::buttonAt(gfx::Point point) const
{
    for (int i = 0; i < int(m_buttons.size()); ++i) {
        if (m_buttons[std::size_t(i)].rect.contains(point))
            return i;
    }
    return std::nullopt;
}

void MessageBoxRunner::press(gfx::Point point)
{
    m_pressed = buttonAt(point);
}

void MessageBoxRunner::move(gfx::Point)
{
}

void MessageBoxRunner::release(gfx::Point point)
{
    std::optional<int> pressed = std::exchange(m_pressed, std::nullopt);
    if (pressed && buttonAt(point) == pressed) {
        Button const button = m_buttons[std::size_t(*pressed)];
        pressButton(button);
    }
}

void MessageBoxRunner::keyDown(KeyEvent const& key)
{
    if (isFinished())
        return;
    m_focusShown = true;
    int const count = int(m_buttons.size());
    if (key.is(keys::Return) || key.is(keys::KP_Enter) || key.is(keys::Space)) {
        Button const button = m_buttons[std::size_t(m_focus)];
        pressButton(button);
    } else if (key.is(keys::PageDown) && m_page + 1 < pageCount()) {
        showPage(m_page + 1);
    } else if (key.is(keys::PageUp) && m_page > 0) {
        showPage(m_page - 1);
    } else if (key.is(keys::Escape)) {
        cancel();
    } else if (key.is(keys::Tab) || key.is(keys::Right) || key.is(keys::Down)) {
        m_focus = (m_focus + 1) % count;
    } else if (key.is(keys::Tab, Modifiers::Shift) || key.is(keys::Left) || key.is(keys::Up)) {
        m_focus = (m_focus + count - 1) % count;
    }
}

void MessageBoxRunner::drawIcon(gfx::Painter& screen) const
{
    if (m_request.icon == MessageBoxIcon::None)
        return;
    gfx::Pen previousPen = screen.selectPen(gfx::Pen::solid(1, theme::frame));
    gfx::Font previousFont = screen.selectFont(theme::boldFont());
    gfx::BackgroundMode previousMode = screen.setBackgroundMode(gfx::BackgroundMode::Transparent);
    gfx::Brush previousBrush;
    gfx::Color markColor;
    if (m_request.icon == MessageBoxIcon::Question) {
        previousBrush = screen.selectBrush(gfx::Brush::solid({ 40, 90, 200 }));
        screen.selectPen(gfx::Pen::solid(1, { 20, 50, 140 }));
        screen.ellipse(m_icon);
        markColor = gfx::colors::white;
    } else {
        // A yellow warning triangle, drawn row by row.
        previousBrush = screen.brush();
        int cx = m_icon.left() + iconSize / 2;
        for (int row = 0; row < iconSize - 2; ++row) {
            int half = (row + 1) * (iconSize / 2) / (iconSize - 2);
            screen.fillRect({ cx - half, m_icon.top() + 1 + row, 2 * half + 1, 1 }, { 250, 200, 30 });
        }
        screen.fillRect({ cx - iconSize / 2, m_icon.bottom() - 2, iconSize + 1, 1 }, { 150, 110, 0 });
        markColor = gfx::colors::black;
    }
    screen.setTextColor(markColor);
    char const* mark = m_request.icon == MessageBoxIcon::Question ? "?" : "!";
    gfx::Rect markRect = m_request.icon == MessageBoxIcon::Question ? m_icon : m_icon.translated(0, 4);
    screen.drawText(markRect, mark, gfx::TextFlags::Center | gfx::TextFlags::VCenter | gfx::TextFlags::SingleLine);
    screen.selectBrush(previousBrush);
    screen.setBackgroundMode(previousMode);
    screen.selectFont(previousFont);
    screen.selectPen(previousPen);
}

void MessageBoxRunner::draw(gfx::Painter& screen) const
{
    screen.fillRect(m_box.translated(3, 3), theme::shadow);
    screen.fillRect(m_box, theme::window);
    drawFrame(screen, m_box, theme::frame);
    gfx::Rect caption { m_box.left(), m_box.top(), m_box.width(), captionHeight };
    screen.fillRect(caption, theme::captionFace);

    gfx::Font previousFont = screen.selectFont(theme::boldFont());
    gfx::BackgroundMode previousMode = screen.setBackgroundMode(gfx::BackgroundMode::Transparent);
    gfx::Color previousColor = screen.setTextColor(theme::captionText);
    std::string title = m_request.caption;
    if (pageCount() > 1)
        title += "  " + std::to_string(m_page + 1) + "/" + std::to_string(pageCount());
    screen.drawText(gfx::Rect { caption.left() + 6, caption.top(), caption.width() - 12, caption.height() }, title,
        gfx::TextFlags::Left | gfx::TextFlags::VCenter | gfx::TextFlags::SingleLine);

    drawIcon(screen);

    screen.selectFont(theme::uiFont());
    screen.setTextColor(theme::text);
    int y = m_textOrigin.y;
    for (std::string const& line : m_pages[std::size_t(m_page)]) {
        screen.drawText(gfx::Point { m_textOrigin.x, y }, line);
        y += lineHeight;
    }

    for (int i = 0; i < int(m_buttons.size()); ++i) {
        Button const& button = m_buttons[std::size_t(i)];
        bool pressed = m_pressed == i;
        screen.fillRect(button.rect, pressed ? theme::selection : theme::barFace);
        drawFrame(screen, button.rect, theme::frame);
        screen.setTextColor(pressed ? theme::selectionText : theme::text);
        screen.drawText(button.rect, button.label,
            gfx::TextFlags::Center | gfx::TextFlags::VCenter | gfx::TextFlags::SingleLine);
        if (m_focusShown && m_focus == i) {
            gfx::Rect inner = button.rect;
            drawFocusFrame(screen, { inner.left() + 3, inner.top() + 3, inner.width() - 6, inner.height() - 6 });
        }
    }
    screen.setTextColor(previousColor);
    screen.setBackgroundMode(previousMode);
    screen.selectFont(previousFont);
}

}
