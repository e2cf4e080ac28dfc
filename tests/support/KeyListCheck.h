#pragma once

#include "PlaybackRun.h"

#include "ui/Key.h"
#include "ui/ProgramDescription.h"
#include "ui/Resources.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace navkit::test {

// The lines of the key list a script's first message box showed, read back
// from playback's "msgbox CAPTION | TEXT | ..." line.
inline std::vector<std::string> keyListShownBy(ui::ProgramDescription const& program, std::string const& script)
{
    PlaybackRun run = runPlayback(program, script);
    EXPECT_EQ(run.status, 0) << run.err;
    constexpr std::string_view prefix = "msgbox Клавиши | ";
    std::size_t start = run.out.find(prefix);
    if (start == std::string::npos) {
        ADD_FAILURE() << "no key list in:\n"
                      << run.out;
        return {};
    }
    start += prefix.size();
    std::string_view text(run.out.data() + start, run.out.find(" | ", start) - start);
    std::vector<std::string> lines;
    while (true) {
        std::size_t end = text.find("\\n");
        lines.emplace_back(text.substr(0, end));
        if (end == std::string_view::npos)
            break;
        text.remove_prefix(end + 2);
    }
    return lines;
}

// Whether a line of the list names `keys` as its keys ("Ctrl+Z: …").
inline bool namesKeys(std::string const& line, std::string const& keys) { return line.starts_with(keys + ": "); }

// Every accelerator a menu shows stands in the key list, with the words of
// its item (the caption but for its first letter, which the list writes
// small, and the "..." of a box); the further keys of an item, which its menu
// does not show, stand nowhere in the list, so that the list never names
// another key than the menu does. Each line is "keys: meaning".
inline void expectKeyListAgreesWithMenus(ui::ProgramDescription const& program, std::vector<std::string> const& list)
{
    for (std::string const& line : list)
        EXPECT_NE(line.find(": "), std::string::npos) << line;
    int shown = 0;
    for (ui::Menu const& menu : program.resources().menus()) {
        for (ui::MenuPopup const& popup : menu.popups) {
            for (ui::MenuItem const& item : popup.items) {
                if (item.kind != ui::MenuItemKind::Command || item.accelerators.empty())
                    continue;
                ++shown;
                std::string keys = ui::acceleratorText(item.accelerators.front());
                std::string words = ui::withoutAccessMarks(item.text);
                if (words.ends_with("..."))
                    words.resize(words.size() - 3);
                // The first letter is one byte (a Latin look-alike) or two.
                words.erase(0, static_cast<unsigned char>(words[0]) < 0x80 ? 1 : 2);
                bool found = false;
                for (std::string const& line : list)
                    found = found || (namesKeys(line, keys) && line.find(words) != std::string::npos);
                EXPECT_TRUE(found) << keys << " (" << item.text << ") is not in the key list";
                for (std::size_t i = 1; i < item.accelerators.size(); ++i) {
                    std::string hidden = ui::acceleratorText(item.accelerators[i]);
                    for (std::string const& line : list)
                        EXPECT_EQ(line.find(hidden + ":"), std::string::npos) << hidden << " in " << line;
                }
            }
        }
    }
    EXPECT_GT(shown, 0);
}

// Whether the list has a line for keys the platform answers in every
// program: the list's own line, or that of a menu item carrying them.
inline bool listsKeys(std::vector<std::string> const& list, std::string_view keys)
{
    for (std::string const& line : list) {
        if (line.find(keys) != std::string::npos)
            return true;
    }
    return false;
}

// The keys every key list names: the night palette, the way out, the list
// itself, the menus' Alt, and the scale (its own line, or the menu items
// that carry its keys).
inline void expectPlatformKeysListed(ui::ProgramDescription const& program, std::vector<std::string> const& list)
{
    for (char const* keys : { "Ctrl+Shift+N", "Ctrl+Q", "F1", "Alt" }) {
        bool found = false;
        for (std::string const& line : list)
            found = found || namesKeys(line, keys);
        EXPECT_TRUE(found) << keys << " is not in the key list";
    }
    bool scaleInMenus = true;
    for (ui::KeySym key : { ui::KeySym('+'), ui::KeySym('-'), ui::KeySym('0') }) {
        bool carried = false;
        for (ui::Menu const& menu : program.resources().menus()) {
            for (ui::MenuPopup const& popup : menu.popups) {
                for (ui::MenuItem const& item : popup.items)
                    carried = carried || (!item.accelerators.empty() && item.accelerators.front().key == key);
            }
        }
        scaleInMenus = scaleInMenus && carried;
    }
    EXPECT_TRUE(scaleInMenus || listsKeys(list, "Ctrl+плюс, минус, 0: масштаб"));
}

}
