// Checks a program's resource definitions and turns them into a C++ source
// that hands them to the framework as the tables they parse into
// (ui::Resources::Tables), so that the program reads no text at its start,
// beside the images that navkit_embed_resources embeds. A mistake in the definitions, or a toolbar
// whose strip is missing or too small, stops the build with the line at fault.
//
//   navkit_compile_resources <function> <images function> <definitions> <out.cpp> <out.h>
//       [--commands=<namespace>] [--controls=<namespace>] <id>=<file.bmp>...
//
// With --commands the header declares, in that namespace, a constant for
// every command the definitions name (`command settings 0x8012` becomes
// `settings`), the platform's own left out; --controls does the same for the
// controls. Code that names a command the definitions do not declare then
// fails to compile.

#include "gfx/BmpDecoder.h"
#include "ui/IntegerText.h"
#include "ui/PlatformActions.h"
#include "ui/Resources.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

int fail(std::string const& message)
{
    std::fprintf(stderr, "navkit_compile_resources: %s\n", message.c_str());
    return 1;
}

bool readFile(std::string const& path, std::string& content)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return false;
    content.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    return true;
}

bool writeIfChanged(std::string const& path, std::string const& content)
{
    std::string old;
    if (readFile(path, old) && old == content)
        return true;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << content;
    return bool(out);
}

void writeNames(std::ostream& header, std::string const& nameSpace, char const* type, std::vector<ui::NamedId> const& names)
{
    if (nameSpace.empty())
        return;
    header << "\nnamespace " << nameSpace << " {\n";
    for (ui::NamedId const& named : names) {
        if (std::string_view(type) == "ui::CommandId" && ui::isPlatformCommand(named.id))
            continue;
        header << "inline constexpr " << type << ' ' << named.name << " = "
               << (std::string_view(type) == "ui::CommandId" ? ui::hexText(unsigned(named.id)) : std::to_string(named.id)) << ";\n";
    }
    header << "}\n";
}

// A C++ string literal of the text's bytes: printable ASCII as it is, every
// other byte (the UTF-8 of the Russian texts) as an octal escape, which
// takes at most three digits and so never runs into the next character.
std::string literal(std::string_view text)
{
    std::string out = "\"";
    for (char c : text) {
        unsigned char const byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7f && c != '"' && c != '\\' && c != '?') {
            out.push_back(c);
            continue;
        }
        char escaped[8];
        std::snprintf(escaped, sizeof escaped, "\\%03o", unsigned(byte));
        out += escaped;
    }
    return out + "\"";
}

// Each of the items written by `write`, between braces, separated by commas.
template<typename Item, typename Write>
void writeList(std::ostream& out, std::vector<Item> const& items, Write write)
{
    out << "{ ";
    for (Item const& item : items) {
        write(out, item);
        out << ", ";
    }
    out << "}";
}

void writeKey(std::ostream& out, ui::KeyEvent const& key)
{
    out << "ui::KeyEvent { .key = " << ui::hexText(unsigned(key.key)) << ", .modifiers = ui::Modifiers(" << int(key.modifiers)
        << "), .repeat = ui::KeyRepeat(" << int(key.repeat) << ") }";
}

void writeMenu(std::ostream& out, ui::Menu const& menu)
{
    out << "ui::Menu { .id = " << menu.id << ", .popups = ";
    writeList(out, menu.popups, [](std::ostream& out, ui::MenuPopup const& popup) {
        out << "\n            ui::MenuPopup { .text = " << literal(popup.text) << ", .items = ";
        writeList(out, popup.items, [](std::ostream& out, ui::MenuItem const& item) {
            out << "\n                ui::MenuItem { .kind = ui::MenuItemKind(" << int(item.kind) << "), .text = " << literal(item.text)
                << ", .command = " << ui::hexText(unsigned(item.command)) << ", .accelerators = ";
            writeList(out, item.accelerators, writeKey);
            out << " }";
        });
        out << " }";
    });
    out << " }";
}

void writeToolbar(std::ostream& out, ui::Toolbar const& toolbar)
{
    out << "ui::Toolbar { .id = " << toolbar.id << ", .bitmap = " << toolbar.bitmap << ", .imageSize = { "
        << toolbar.imageSize.width << ", " << toolbar.imageSize.height << " }, .items = ";
    writeList(out, toolbar.items, [](std::ostream& out, ui::ToolbarItem const& item) {
        out << "\n            ui::ToolbarItem { .kind = ui::ToolbarItemKind(" << int(item.kind) << "), .command = " << ui::hexText(unsigned(item.command))
            << ", .image = " << item.image << " }";
    });
    out << " }";
}

void writeDialog(std::ostream& out, ui::DialogTemplate const& dialog)
{
    out << "ui::DialogTemplate { .id = " << dialog.id << ", .caption = " << literal(dialog.caption)
        << ", .fontName = " << literal(dialog.fontName) << ", .fontPoints = " << dialog.fontPoints << ", .size = { "
        << dialog.size.width << ", " << dialog.size.height << " }, .controls = ";
    writeList(out, dialog.controls, [](std::ostream& out, ui::DialogControl const& control) {
        out << "\n            ui::DialogControl { .kind = ui::ControlKind(" << int(control.kind) << "), .id = " << control.id
            << ", .text = " << literal(control.text) << ", .rect = gfx::Rect(" << control.rect.left() << ", "
            << control.rect.top() << ", " << control.rect.width() << ", " << control.rect.height()
            << "), .style = ui::ControlStyle(" << unsigned(control.style) << ") }";
    });
    out << " }";
}

void writeNamedIds(std::ostream& out, std::vector<ui::NamedId> const& names)
{
    writeList(out, names, [](std::ostream& out, ui::NamedId const& named) {
        out << "\n        ui::NamedId { " << literal(named.name) << ", " << ui::hexText(unsigned(named.id)) << " }";
    });
}

// The tables parse() makes of the definitions, as an initializer of
// ui::Resources::Tables.
void writeTables(std::ostream& out, ui::Resources::Tables const& tables)
{
    out << "ui::Resources::Tables {\n    .menus = ";
    writeList(out, tables.menus, [](std::ostream& out, ui::Menu const& menu) {
        out << "\n        ";
        writeMenu(out, menu);
    });
    out << ",\n    .toolbars = ";
    writeList(out, tables.toolbars, [](std::ostream& out, ui::Toolbar const& toolbar) {
        out << "\n        ";
        writeToolbar(out, toolbar);
    });
    out << ",\n    .dialogs = ";
    writeList(out, tables.dialogs, [](std::ostream& out, ui::DialogTemplate const& dialog) {
        out << "\n        ";
        writeDialog(out, dialog);
    });
    out << ",\n    .strings = ";
    writeList(out, tables.strings, [](std::ostream& out, std::pair<ui::ResourceId, std::string> const& string) {
        out << "\n        std::pair<ui::ResourceId, std::string> { " << string.first << ", " << literal(string.second) << " }";
    });
    out << ",\n    .commandNames = ";
    writeNamedIds(out, tables.commandNames);
    out << ",\n    .controlNames = ";
    writeNamedIds(out, tables.controlNames);
    out << ",\n}";
}

}

int main(int argc, char** argv)
{
    if (argc < 6)
        return fail("usage: navkit_compile_resources <function> <images function> <definitions> <out.cpp> <out.h> <id>=<file.bmp>...");
    std::string const function = argv[1];
    std::string const imagesFunction = argv[2];
    std::string const definitionsPath = argv[3];
    std::string const cppPath = argv[4];
    std::string const headerPath = argv[5];

    std::string definitions;
    if (!readFile(definitionsPath, definitions))
        return fail("cannot read " + definitionsPath);
    auto parsed = ui::Resources::parse(definitions, nullptr);
    if (!parsed)
        return fail(definitionsPath + ": " + parsed.error().message);

    std::string commandsNamespace;
    std::string controlsNamespace;
    std::map<int, gfx::Size> bitmapSizes;
    for (int i = 6; i < argc; ++i) {
        std::string argument = argv[i];
        if (argument.starts_with("--commands=")) {
            commandsNamespace = argument.substr(std::string_view("--commands=").size());
            continue;
        }
        if (argument.starts_with("--controls=")) {
            controlsNamespace = argument.substr(std::string_view("--controls=").size());
            continue;
        }
        auto equals = argument.find('=');
        if (equals == std::string::npos)
            return fail("\"" + argument + "\" is not <id>=<file>");
        std::string bytes;
        std::string path = argument.substr(equals + 1);
        if (!readFile(path, bytes))
            return fail("cannot read " + path);
        auto decoded = gfx::decodeBmp4({ reinterpret_cast<std::uint8_t const*>(bytes.data()), bytes.size() });
        if (!decoded)
            return fail(path + ": " + decoded.error().message);
        bitmapSizes[std::stoi(argument.substr(0, equals))] = decoded.value().size();
    }
    for (ui::Toolbar const& toolbar : parsed.value().toolbars()) {
        auto found = bitmapSizes.find(toolbar.bitmap);
        std::string name = definitionsPath + ": toolbar " + std::to_string(toolbar.id);
        if (found == bitmapSizes.end())
            return fail(name + " takes its images from bitmap " + std::to_string(toolbar.bitmap) + ", which is not embedded");
        int images = 0;
        for (ui::ToolbarItem const& item : toolbar.items)
            images += item.kind == ui::ToolbarItemKind::Button ? 1 : 0;
        gfx::Size size = found->second;
        if (size.width < images * toolbar.imageSize.width || size.height < toolbar.imageSize.height)
            return fail(name + " needs a strip of " + std::to_string(images * toolbar.imageSize.width) + " × "
                + std::to_string(toolbar.imageSize.height) + " pixels; bitmap " + std::to_string(toolbar.bitmap) + " is "
                + std::to_string(size.width) + " × " + std::to_string(size.height));
    }

    std::ostringstream header;
    header << "// Generated by navkit_compile_resources; do not edit.\n#pragma once\n\n"
           << "#include \"ui/Resources.h\"\n\n"
           << "ui::Resources const& " << function << "();\n";
    writeNames(header, commandsNamespace, "ui::CommandId", parsed.value().commandNames());
    writeNames(header, controlsNamespace, "ui::ControlId", parsed.value().controlNames());

    // The definitions as the tables they parse into: the program builds them
    // at its start with no text to read.
    std::ostringstream source;
    source << "// Generated by navkit_compile_resources from " << definitionsPath << "; do not edit.\n"
           << "#include \"" << function << ".h\"\n#include \"" << imagesFunction << ".h\"\n\n"
           << "#include <string>\n#include <utility>\n\n"
           << "ui::Resources const& " << function << "()\n{\n"
           << "    static ui::Resources const resources(";
    writeTables(source, parsed.value().tables());
    source << ", &" << imagesFunction << "());\n"
           << "    return resources;\n}\n";

    if (!writeIfChanged(headerPath, header.str()) || !writeIfChanged(cppPath, source.str()))
        return fail("cannot write " + cppPath + " or " + headerPath);
    return 0;
}
