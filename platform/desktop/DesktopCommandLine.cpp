#include "desktop/DesktopCommandLine.h"

#include "ui/CommandLine.h"
#include "ui/ProgramDescription.h"

#include <array>

namespace desktop {

namespace {

constexpr std::array<ui::CommandLineOption, 4> desktopOptions { {
    { "--help", std::nullopt, "", "эта справка / this help" },
    { "--version", std::nullopt, "", "версия программы / the program's version" },
    { "--scale", ui::IntegerRange { smallestScale, largestScale }, "N",
        "масштаб окна, 1–8 (Ctrl+плюс, Ctrl+минус, Ctrl+0) / the window's scale, 1–8" },
    { "--night", std::nullopt, "", "ночная палитра, красное на чёрном / the night palette, red on black" },
} };

std::string helpText(ui::ProgramDescription const& program)
{
    std::string const name(program.name);
    return std::string(program.summary) + "\n\nЗапуск / usage: " + name + " [ПАРАМЕТРЫ / OPTIONS]\n\n"
        + ui::optionTable(desktopOptions);
}

}

CommandLineOutcome readDesktopCommandLine(ui::ProgramDescription const& program, std::span<char const* const> arguments)
{
    auto parsed = ui::parseCommandLine(arguments, desktopOptions, 0, 0);
    if (!parsed)
        return { std::nullopt, ui::usageErrorStatus, {}, ui::usageError(program.name, parsed.error().message) };
    auto const& line = parsed.value();
    if (line.has("--help"))
        return { std::nullopt, 0, helpText(program), {} };
    if (line.has("--version"))
        return { std::nullopt, 0, std::string(program.name) + " " + std::string(program.version) + "\n", {} };
    DesktopOptions options;
    if (auto scale = line.value("--scale"))
        options.scale = int(*scale);
    options.night = line.has("--night");
    return { options, 0, {}, {} };
}

}
