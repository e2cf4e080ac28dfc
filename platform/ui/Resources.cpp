#include "ui/Resources.h"

#include "ui/IntegerText.h"
#include "ui/PlatformActions.h"

namespace ui {

namespace {

struct Token {
    std::string text;
    bool quoted { false };
};

// Splits one line into words and quoted strings; a `#` outside quotes ends
// the line. An error for an unterminated string or an unknown escape.
gfx::Result<std::vector<Token>> tokenize(std::string_view line)
{
    std::vector<Token> tokens;
    std::size_t i = 0;
    while (i < line.size()) {
        char c = line[i];
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
            continue;
        }
        if (c == '#')
            break;
        if (c == '"') {
            Token token { {}, true };
            ++i;
            bool closed = false;
            while (i < line.size()) {
                char d = line[i++];
                if (d == '"') {
                    closed = true;
                    break;
                }
                if (d == '\\') {
                    if (i >= line.size())
                        break;
                    char e = line[i++];
                    if (e == '"' || e == '\\')
                        token.text.push_back(e);
                    else if (e == 'n')
                        token.text.push_back('\n');
                    else
                        return gfx::Error { std::string("unknown escape \\") + e };
                    continue;
                }
                token.text.push_back(d);
            }
            if (!closed)
                return gfx::Error { "a string is not closed" };
            tokens.push_back(std::move(token));
            continue;
        }
        Token token;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r' && line[i] != '"' && line[i] != '#')
            token.text.push_back(line[i++]);
        tokens.push_back(std::move(token));
    }
    return tokens;
}

std::optional<int> idNamed(std::vector<NamedId> const& names, std::string_view name)
{
    for (NamedId const& named : names) {
        if (named.name == name)
            return named.id;
    }
    return std::nullopt;
}

std::optional<int> parseNumber(Token const& token)
{
    if (token.quoted)
        return std::nullopt;
    auto value = parseInteger(token.text, IntegerBase::DecimalOrHex);
    if (!value)
        return std::nullopt;
    return int(*value);
}

}

class ResourceParser {
public:
    explicit ResourceParser(std::string_view text)
        : m_text(text) { }

    gfx::Result<Resources> run(gfx::ResourceTable const* bitmaps)
    {
        Resources resources;
        resources.m_bitmaps = bitmaps;
        // The platform's commands are known by their names in every
        // program's definitions and scripts.
        for (PlatformAction const& platform : platformActions())
            resources.m_tables.commandNames.push_back({ std::string(platform.name), platform.action.command });
        m_commandNames = &resources.m_tables.commandNames;
        m_controlNames = &resources.m_tables.controlNames;
        while (nextLine()) {
            if (m_tokens.empty())
                continue;
            std::string const& keyword = m_tokens[0].text;
            gfx::Result<void> result = gfx::Result<void>();
            if (isWord(0, "string"))
                result = parseString(resources);
            else if (isWord(0, "menu"))
                result = parseMenu(resources);
            else if (isWord(0, "toolbar"))
                result = parseToolbar(resources);
            else if (isWord(0, "dialog"))
                result = parseDialog(resources);
            else if (isWord(0, "command"))
                result = parseName(resources.m_tables.commandNames, "command");
            else if (isWord(0, "control"))
                result = parseName(resources.m_tables.controlNames, "control");
            else
                result = fail("unknown declaration \"" + keyword + "\"");
            if (!result)
                return result.error();
        }
        if (!m_error.empty())
            return gfx::Error { m_error };
        return resources;
    }

private:
    bool nextLine()
    {
        if (!m_error.empty() || m_position > m_text.size())
            return false;
        if (m_position == m_text.size()) {
            m_position++;
            return false;
        }
        std::size_t end = m_text.find('\n', m_position);
        if (end == std::string_view::npos)
            end = m_text.size();
        std::string_view line = m_text.substr(m_position, end - m_position);
        m_position = end + 1;
        ++m_line;
        auto tokens = tokenize(line);
        if (!tokens) {
            m_error = where() + tokens.error().message;
            return false;
        }
        m_tokens = std::move(tokens.value());
        return true;
    }

    // The next line that holds anything; an error at the end of the text.
    gfx::Result<void> nextContentLine(char const* inside)
    {
        while (nextLine()) {
            if (!m_tokens.empty())
                return {};
        }
        if (!m_error.empty())
            return gfx::Error { m_error };
        return fail(std::string("the text ends inside ") + inside + " without \"end\"");
    }

    std::string where() const { return "line " + std::to_string(m_line) + ": "; }
    gfx::Error fail(std::string const& message) const { return gfx::Error { where() + message }; }

    bool isWord(std::size_t index, char const* word) const
    {
        return index < m_tokens.size() && !m_tokens[index].quoted && m_tokens[index].text == word;
    }

    gfx::Result<int> number(std::size_t index, char const* what) const
    {
        if (index >= m_tokens.size())
            return fail(std::string("missing ") + what);
        auto value = parseNumber(m_tokens[index]);
        if (!value)
            return fail(std::string("\"") + m_tokens[index].text + "\" is not a number (" + what + ")");
        return *value;
    }

    // A command or control: its number, or a name a `command` or `control`
    // line has given it before.
    gfx::Result<int> identifier(std::size_t index, std::vector<NamedId> const& names, char const* what) const
    {
        if (index < m_tokens.size() && !m_tokens[index].quoted && isName(m_tokens[index].text)) {
            if (auto id = idNamed(names, m_tokens[index].text))
                return *id;
            return fail("no " + std::string(what) + " is named \"" + m_tokens[index].text + "\"");
        }
        return number(index, what);
    }

    // `command NAME NUMBER` or `control NAME NUMBER`: the name the code and
    // playback scripts know the number by.
    gfx::Result<void> parseName(std::vector<NamedId>& names, char const* what)
    {
        if (auto ok = expectCount(3); !ok)
            return ok;
        if (m_tokens[1].quoted || !isName(m_tokens[1].text))
            return fail("\"" + m_tokens[1].text + "\" is not a name (a letter, then letters and digits)");
        auto id = number(2, what);
        if (!id)
            return id.error();
        for (NamedId const& named : names) {
            if (named.name == m_tokens[1].text)
                return fail(std::string(what) + " \"" + named.name + "\" is named twice");
            if (named.id == id.value())
                return fail(std::string(what) + " " + std::to_string(id.value()) + " is already named \"" + named.name + "\"");
        }
        names.push_back({ m_tokens[1].text, id.value() });
        return {};
    }

    gfx::Result<std::string> quoted(std::size_t index, char const* what) const
    {
        if (index >= m_tokens.size() || !m_tokens[index].quoted)
            return fail(std::string("missing quoted ") + what);
        return m_tokens[index].text;
    }

    gfx::Result<void> expectCount(std::size_t count) const
    {
        if (m_tokens.size() != count)
            return fail("\"" + m_tokens[0].text + "\" takes " + std::to_string(count - 1) + " values");
        return {};
    }

    gfx::Result<void> parseString(Resources& resources)
    {
        if (auto ok = expectCount(3); !ok)
            return ok;
        auto id = number(1, "string identifier");
        if (!id)
            return id.error();
        auto text = quoted(2, "string text");
        if (!text)
            return text.error();
        if (resources.string(id.value()))
            return fail("string " + std::to_string(id.value()) + " is declared twice");
        resources.m_tables.strings.emplace_back(id.value(), std::move(text.value()));
        return {};
    }

    gfx::Result<void> parseMenu(Resources& resources)
    {
        if (auto ok = expectCount(2); !ok)
            return ok;
        auto id = number(1, "menu identifier");
        if (!id)
            return id.error();
        if (resources.menu(id.value()))
            return fail("menu " + std::to_string(id.value()) + " is declared twice");
        Menu menu { id.value(), {} };
        for (;;) {
            if (auto ok = nextContentLine("a menu"); !ok)
                return ok;
            if (isWord(0, "end")) {
                if (auto ok = expectCount(1); !ok)
                    return ok;
                break;
            }
            if (!isWord(0, "popup"))
                return fail("a menu holds only \"popup\" blocks");
            if (auto ok = expectCount(2); !ok)
                return ok;
            auto text = quoted(1, "pop-up text");
            if (!text)
                return text.error();
            MenuPopup popup { std::move(text.value()), {} };
            if (auto ok = parsePopupItems(popup); !ok)
                return ok;
            menu.popups.push_back(std::move(popup));
        }
        resources.m_tables.menus.push_back(std::move(menu));
        return {};
    }

    gfx::Result<void> parsePopupItems(MenuPopup& popup)
    {
        for (;;) {
            if (auto ok = nextContentLine("a pop-up"); !ok)
                return ok;
            if (isWord(0, "end"))
                return expectCount(1);
            if (isWord(0, "separator")) {
                if (auto ok = expectCount(1); !ok)
                    return ok;
                popup.items.push_back({ MenuItemKind::Separator, {}, 0 });
                continue;
            }
            if (!isWord(0, "item"))
                return fail("a pop-up holds \"item\" and \"separator\" lines");
            if (m_tokens.size() == 2 && !m_tokens[1].quoted) {
                auto item = platformItem(m_tokens[1].text);
                if (!item)
                    return item.error();
                popup.items.push_back(std::move(item.value()));
                continue;
            }
            if (m_tokens.size() < 3)
                return expectCount(3);
            if (m_tokens.size() % 2 == 0)
                return fail("write: item \"TEXT\" COMMAND [key NAME]...");
            auto text = quoted(1, "item text");
            if (!text)
                return text.error();
            auto command = identifier(2, *m_commandNames, "command");
            if (!command)
                return command.error();
            MenuItem item { MenuItemKind::Command, std::move(text.value()), command.value() };
            for (std::size_t i = 3; i < m_tokens.size(); i += 2) {
                if (!isWord(i, "key"))
                    return fail("write: item \"TEXT\" COMMAND [key NAME]...");
                auto key = m_tokens[i + 1].quoted ? std::nullopt : parseKeyName(m_tokens[i + 1].text);
                if (!key)
                    return fail("\"" + m_tokens[i + 1].text + "\" is not a key");
                item.accelerators.push_back(*key);
            }
            popup.items.push_back(std::move(item));
        }
    }

    // `item NAME` of a platform command: its text and keys are the
    // platform's (ui/PlatformActions.h), written there once for every
    // program.
    gfx::Result<MenuItem> platformItem(std::string const& name) const
    {
        PlatformAction const* platform = platformActionNamed(name);
        if (!platform)
            return fail("only the platform's commands take their text from it; write: item \"TEXT\" " + name);
        MenuItem item { MenuItemKind::Command, std::string(platform->text), platform->action.command };
        item.accelerators.assign(platform->keys.begin(), platform->keys.end());
        return item;
    }

    gfx::Result<void> parseToolbar(Resources& resources)
    {
        // toolbar ID bitmap ID image W H
        if (auto ok = expectCount(7); !ok)
            return ok;
        if (!isWord(2, "bitmap") || !isWord(4, "image"))
            return fail("write: toolbar ID bitmap ID image WIDTH HEIGHT");
        auto id = number(1, "toolbar identifier");
        auto bitmap = number(3, "bitmap identifier");
        auto width = number(5, "image width");
        auto height = number(6, "image height");
        for (auto const* value : { &id, &bitmap, &width, &height }) {
            if (!*value)
                return value->error();
        }
        if (width.value() <= 0 || height.value() <= 0 || width.value() > 64 || height.value() > 64)
            return fail("toolbar images are 1 to 64 pixels each way");
        if (resources.toolbar(id.value()))
            return fail("toolbar " + std::to_string(id.value()) + " is declared twice");
        Toolbar toolbar { id.value(), bitmap.value(), { width.value(), height.value() }, {} };
        int image = 0;
        for (;;) {
            if (auto ok = nextContentLine("a toolbar"); !ok)
                return ok;
            if (isWord(0, "end")) {
                if (auto ok = expectCount(1); !ok)
                    return ok;
                break;
            }
            if (isWord(0, "separator")) {
                if (auto ok = expectCount(1); !ok)
                    return ok;
                toolbar.items.push_back({ ToolbarItemKind::Separator, 0, 0 });
                continue;
            }
            if (!isWord(0, "button"))
                return fail("a toolbar holds \"button\" and \"separator\" lines");
            if (auto ok = expectCount(2); !ok)
                return ok;
            auto command = identifier(1, *m_commandNames, "command");
            if (!command)
                return command.error();
            toolbar.items.push_back({ ToolbarItemKind::Button, command.value(), image++ });
        }
        resources.m_tables.toolbars.push_back(std::move(toolbar));
        return {};
    }

    gfx::Result<void> parseDialog(Resources& resources)
    {
        // dialog ID caption "TEXT" font "FACE" POINTS size W H
        if (auto ok = expectCount(10); !ok)
            return ok;
        if (!isWord(2, "caption") || !isWord(4, "font") || !isWord(7, "size"))
            return fail("write: dialog ID caption \"TEXT\" font \"FACE\" POINTS size WIDTH HEIGHT");
        auto id = number(1, "dialog identifier");
        if (!id)
            return id.error();
        auto caption = quoted(3, "caption");
        if (!caption)
            return caption.error();
        auto face = quoted(5, "font name");
        if (!face)
            return face.error();
        auto points = number(6, "font size");
        auto width = number(8, "width");
        auto height = number(9, "height");
        for (auto const* value : { &points, &width, &height }) {
            if (!*value)
                return value->error();
        }
        if (points.value() <= 0 || points.value() > 30)
            return fail("font sizes are 1 to 30 points");
        if (width.value() <= 0 || height.value() <= 0 || width.value() > 1000 || height.value() > 1000)
            return fail("a dialog is 1 to 1000 units each way");
        if (resources.dialog(id.value()))
            return fail("dialog " + std::to_string(id.value()) + " is declared twice");
        DialogTemplate dialog;
        dialog.id = id.value();
        dialog.caption = std::move(caption.value());
        dialog.fontName = std::move(face.value());
        dialog.fontPoints = points.value();
        dialog.size = { width.value(), height.value() };
        for (;;) {
            if (auto ok = nextContentLine("a dialog"); !ok)
                return ok;
            if (isWord(0, "end")) {
                if (auto ok = expectCount(1); !ok)
                    return ok;
                break;
            }
            auto control = parseControl();
            if (!control)
                return control.error();
            for (DialogControl const& other : dialog.controls) {
                if (other.id == control.value().id && control.value().kind != ControlKind::StaticText)
                    return fail("control " + std::to_string(other.id) + " is declared twice");
            }
            dialog.controls.push_back(std::move(control.value()));
        }
        resources.m_tables.dialogs.push_back(std::move(dialog));
        return {};
    }

    gfx::Result<DialogControl> parseControl()
    {
        static constexpr std::pair<char const*, ControlKind> kinds[] = {
            { "radio", ControlKind::AutoRadioButton },
            { "checkbox", ControlKind::AutoCheckBox },
            { "groupbox", ControlKind::GroupBox },
            { "button", ControlKind::PushButton },
            { "text", ControlKind::StaticText },
        };
        DialogControl control;
        bool known = false;
        for (auto const& [word, kind] : kinds) {
            if (isWord(0, word)) {
                control.kind = kind;
                known = true;
            }
        }
        if (!known)
            return fail("\"" + m_tokens[0].text + "\" is not a control (radio, checkbox, groupbox, button, text)");
        if (m_tokens.size() < 7)
            return fail("write: " + m_tokens[0].text + " ID \"TEXT\" X Y WIDTH HEIGHT [group] [tabstop]");
        auto id = identifier(1, *m_controlNames, "control identifier");
        if (!id)
            return id.error();
        auto text = quoted(2, "control text");
        if (!text)
            return text.error();
        int values[4];
        for (int i = 0; i < 4; ++i) {
            auto value = number(std::size_t(3 + i), "position");
            if (!value)
                return value.error();
            values[i] = value.value();
        }
        if (values[2] < 0 || values[3] < 0 || values[2] > 1000 || values[3] > 1000 || values[0] < -1000
            || values[0] > 1000 || values[1] < -1000 || values[1] > 1000)
            return fail("a control lies within -1000 to 1000 units");
        control.id = id.value();
        control.text = std::move(text.value());
        control.rect = { values[0], values[1], values[2], values[3] };
        for (std::size_t i = 7; i < m_tokens.size(); ++i) {
            if (isWord(i, "group"))
                control.style = control.style | ControlStyle::Group;
            else if (isWord(i, "tabstop"))
                control.style = control.style | ControlStyle::TabStop;
            else
                return fail("\"" + m_tokens[i].text + "\" is not a control style (group, tabstop)");
        }
        return control;
    }

    std::string_view m_text;
    std::size_t m_position { 0 };
    int m_line { 0 };
    std::vector<Token> m_tokens;
    std::string m_error;
    std::vector<NamedId> const* m_commandNames { nullptr };
    std::vector<NamedId> const* m_controlNames { nullptr };
};

gfx::Result<Resources> Resources::parse(std::string_view definitions, gfx::ResourceTable const* bitmaps)
{
    return ResourceParser(definitions).run(bitmaps);
}

Menu const* Resources::menu(ResourceId id) const
{
    for (Menu const& menu : m_tables.menus) {
        if (menu.id == id)
            return &menu;
    }
    return nullptr;
}

Toolbar const* Resources::toolbar(ResourceId id) const
{
    for (Toolbar const& toolbar : m_tables.toolbars) {
        if (toolbar.id == id)
            return &toolbar;
    }
    return nullptr;
}

DialogTemplate const* Resources::dialog(ResourceId id) const
{
    for (DialogTemplate const& dialog : m_tables.dialogs) {
        if (dialog.id == id)
            return &dialog;
    }
    return nullptr;
}

std::optional<std::string_view> Resources::string(ResourceId id) const
{
    for (auto const& [stringId, text] : m_tables.strings) {
        if (stringId == id)
            return std::string_view(text);
    }
    return std::nullopt;
}

std::optional<CommandId> Resources::commandNamed(std::string_view name) const
{
    return idNamed(m_tables.commandNames, name);
}

std::optional<ControlId> Resources::controlNamed(std::string_view name) const
{
    return idNamed(m_tables.controlNames, name);
}

bool isName(std::string_view word)
{
    auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    auto digit = [](char c) { return c >= '0' && c <= '9'; };
    if (word.empty() || !letter(word[0]))
        return false;
    for (char c : word) {
        if (!letter(c) && !digit(c))
            return false;
    }
    return true;
}

std::string withoutAccessMarks(std::string_view text)
{
    std::string result;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '&') {
            if (i + 1 < text.size() && text[i + 1] == '&') {
                result.push_back('&');
                ++i;
            }
            continue;
        }
        result.push_back(text[i]);
    }
    return result;
}

}
