// Checks a program's resource definitions and turns them into a C++ source
// that hands them to the framework, beside the images that
// navkit_embed_resources embeds. A mistake in the definitions, or a toolbar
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

    std::ostringstream source;
    source << "// Generated by navkit_compile_resources from " << definitionsPath << "; do not edit.\n"
           << "#include \"" << function << ".h\"\n#include \"" << imagesFunction << ".h\"\n\n"
           << "#include <cstdio>\n#include <cstdlib>\n#include <string_view>\n\nnamespace {\n\n"
           << "constexpr char definitions[] = {";
    for (std::size_t i = 0; i < definitions.size(); ++i) {
        if (i % 24 == 0)
            source << "\n   ";
        source << ' ' << int(static_cast<signed char>(definitions[i])) << ',';
    }
    source << "\n    0,\n};\n\n}\n\n"
           << "ui::Resources const& " << function << "()\n{\n"
           << "    static ui::Resources const resources = [] {\n"
           << "        auto parsed = ui::Resources::parse(std::string_view(definitions, sizeof definitions - 1), &"
           << imagesFunction << "());\n"
           << "        // The build checked these very definitions, so this cannot fail.\n"
           << "        if (!parsed) {\n"
           << "            std::fprintf(stderr, \"%s\\n\", parsed.error().message.c_str());\n"
           << "            std::abort();\n"
           << "        }\n"
           << "        return std::move(parsed.value());\n"
           << "    }();\n"
           << "    return resources;\n}\n";

    if (!writeIfChanged(headerPath, header.str()) || !writeIfChanged(cppPath, source.str()))
        return fail("cannot write " + cppPath + " or " + headerPath);
    return 0;
}
