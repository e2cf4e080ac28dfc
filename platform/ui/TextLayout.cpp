#include "ui/TextLayout.h"

namespace ui {

namespace {

void wrapParagraph(gfx::Font const& font, std::string_view paragraph, int width, std::vector<std::string>& lines)
{
    std::string line;
    std::size_t position = 0;
    while (position < paragraph.size()) {
        std::size_t end = paragraph.find(' ', position);
        if (end == std::string_view::npos)
            end = paragraph.size();
        std::string_view word = paragraph.substr(position, end - position);
        position = end + 1;
        if (word.empty())
            continue;
        std::string candidate = line.empty() ? std::string(word) : line + " " + std::string(word);
        if (line.empty() || font.textWidth(candidate) <= width) {
            line = std::move(candidate);
        } else {
            lines.push_back(std::move(line));
            line = std::string(word);
        }
    }
    lines.push_back(std::move(line));
}

}

std::vector<std::string> wrapText(gfx::Font const& font, std::string_view text, int width)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (;;) {
        std::size_t end = text.find('\n', start);
        std::string_view paragraph = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (!paragraph.empty() && paragraph.back() == '\r')
            paragraph.remove_suffix(1);
        wrapParagraph(font, paragraph, width, lines);
        if (end == std::string_view::npos)
            break;
        start = end + 1;
    }
    return lines;
}

}
