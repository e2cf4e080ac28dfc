#include "ui/Key.h"

#include "ui/IntegerText.h"

#include <array>
#include <cctype>

namespace ui {

namespace {

struct NamedKey {
    std::string_view name;
    KeySym key;
};

// The X names of the keys that are not one Latin-1 character. The first name
// of a key is the one keyName writes.
constexpr NamedKey namedKeys[] = {
    { "space", keys::Space },
    { "BackSpace", keys::BackSpace },
    { "Tab", keys::Tab },
    { "ISO_Left_Tab", keys::Tab },
    { "Return", keys::Return },
    { "Escape", keys::Escape },
    { "Home", keys::Home },
    { "Left", keys::Left },
    { "Up", keys::Up },
    { "Right", keys::Right },
    { "Down", keys::Down },
    { "Prior", keys::PageUp },
    { "Page_Up", keys::PageUp },
    { "Next", keys::PageDown },
    { "Page_Down", keys::PageDown },
    { "End", keys::End },
    { "KP_Enter", keys::KP_Enter },
    { "KP_Add", keys::KP_Add },
    { "KP_Separator", keys::KP_Separator },
    { "KP_Subtract", keys::KP_Subtract },
    { "KP_Decimal", keys::KP_Decimal },
    { "Shift_L", keys::Shift_L },
    { "Shift_R", keys::Shift_R },
    { "Control_L", keys::Control_L },
    { "Control_R", keys::Control_R },
    { "Alt_L", keys::Alt_L },
    { "Alt_R", keys::Alt_R },
    { "Delete", keys::Delete },
    { "plus", '+' },
    { "minus", '-' },
    { "comma", ',' },
    { "period", '.' },
    { "equal", '=' },
    { "slash", '/' },
    { "numbersign", '#' },
};

bool equalsIgnoringCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

constexpr int functionKeyCount = 12;
constexpr int keypadDigitCount = 10;

std::optional<KeySym> keyOfName(std::string_view name)
{
    for (NamedKey const& named : namedKeys) {
        if (named.name == name)
            return named.key;
    }
    if (name.size() == 1 && static_cast<unsigned char>(name[0]) > 0x20 && static_cast<unsigned char>(name[0]) < 0x7f)
        return KeySym(static_cast<unsigned char>(name[0]));
    if (name.size() >= 2 && name[0] == 'F') {
        int number = 0;
        for (char c : name.substr(1)) {
            if (c < '0' || c > '9')
                return std::nullopt;
            number = number * 10 + (c - '0');
            if (number > functionKeyCount)
                return std::nullopt;
        }
        if (number >= 1)
            return keys::F1 + KeySym(number - 1);
    }
    if (name.size() == 4 && name.starts_with("KP_") && name[3] >= '0' && name[3] <= '9')
        return keys::KP_0 + KeySym(name[3] - '0');
    return std::nullopt;
}

std::string nameOfKey(KeySym key)
{
    for (NamedKey const& named : namedKeys) {
        if (named.key == key)
            return std::string(named.name);
    }
    if (key > 0x20 && key < 0x7f)
        return std::string(1, char(key));
    if (key >= keys::F1 && key < keys::F1 + functionKeyCount)
        return "F" + std::to_string(key - keys::F1 + 1);
    if (key >= keys::KP_0 && key < keys::KP_0 + keypadDigitCount)
        return "KP_" + std::to_string(key - keys::KP_0);
    return hexText(unsigned(key));
}

struct NamedModifier {
    std::string_view name;
    Modifiers flag;
};

constexpr std::array<NamedModifier, 3> namedModifiers { {
    { "ctrl", Modifiers::Ctrl },
    { "shift", Modifiers::Shift },
    { "alt", Modifiers::Alt },
} };

}

std::optional<KeyEvent> parseKeyName(std::string_view text)
{
    KeyEvent event;
    while (true) {
        auto const plus = text.find('+');
        // A lone "+" or a trailing one is the plus key itself.
        if (plus == std::string_view::npos || plus + 1 == text.size())
            break;
        std::string_view const part = text.substr(0, plus);
        bool known = false;
        for (NamedModifier const& modifier : namedModifiers) {
            if (equalsIgnoringCase(part, modifier.name)) {
                event.modifiers = event.modifiers | modifier.flag;
                known = true;
            }
        }
        if (!known)
            return std::nullopt;
        text.remove_prefix(plus + 1);
    }
    auto key = keyOfName(text);
    if (!key)
        return std::nullopt;
    event.key = *key;
    return event;
}

std::string keyName(KeyEvent const& key)
{
    std::string name;
    for (NamedModifier const& modifier : namedModifiers) {
        if (has(key.modifiers, modifier.flag))
            name += std::string(modifier.name) + "+";
    }
    return name + nameOfKey(key.key);
}

std::string acceleratorText(KeyEvent const& key)
{
    // The order a menu writes them in, which is not the order of the names.
    constexpr std::array<NamedModifier, 3> shownModifiers { {
        { "Ctrl", Modifiers::Ctrl },
        { "Alt", Modifiers::Alt },
        { "Shift", Modifiers::Shift },
    } };
    std::string text;
    for (NamedModifier const& modifier : shownModifiers) {
        if (has(key.modifiers, modifier.flag))
            text += std::string(modifier.name) + "+";
    }
    KeySym const k = key.key;
    if (k > 0x20 && k < 0x7f)
        return text + char(std::toupper(int(k)));
    if (k == keys::Space)
        return text + "Space";
    return text + nameOfKey(k);
}

std::string typedText(KeyEvent const& key)
{
    if (has(key.modifiers, Modifiers::Ctrl) || has(key.modifiers, Modifiers::Alt))
        return {};
    KeySym const k = key.key;
    if (k >= 0x20 && k < 0x7f)
        return std::string(1, char(k));
    if (k >= 0xa0 && k <= 0xff)
        return { char(0xc0 | (k >> 6)), char(0x80 | (k & 0x3f)) };
    if (k >= keys::KP_0 && k < keys::KP_0 + keypadDigitCount)
        return std::string(1, char('0' + (k - keys::KP_0)));
    if (k == keys::KP_Decimal)
        return ".";
    if (k == keys::KP_Separator)
        return ",";
    if (k == keys::KP_Subtract)
        return "-";
    if (k == keys::KP_Add)
        return "+";
    return {};
}

}
