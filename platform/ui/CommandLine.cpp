#include "ui/CommandLine.h"

#include <algorithm>

namespace ui {

namespace {

CommandLineOption const* findOption(std::span<CommandLineOption const> options, std::string_view name)
{
    auto const found = std::find_if(options.begin(), options.end(), [&](auto const& option) { return option.name == name; });
    return found == options.end() ? nullptr : &*found;
}

gfx::Error optionError(std::string_view name, std::string_view what)
{
    return { "option " + std::string(name) + ": " + std::string(what) };
}

std::string rangeText(IntegerRange range)
{
    return std::to_string(range.lowest) + "–" + std::to_string(range.highest);
}

std::string operandError(std::size_t count, int minOperands, int maxOperands)
{
    if (int(count) > maxOperands)
        return maxOperands == 0 ? "unexpected argument" : "too many arguments";
    return minOperands == 1 ? "missing argument" : "missing arguments";
}

}

bool ParsedCommandLine::has(std::string_view name) const
{
    return std::any_of(options.begin(), options.end(), [&](auto const& given) { return given.name == name; });
}

std::optional<long long> ParsedCommandLine::value(std::string_view name) const
{
    std::optional<long long> last;
    for (auto const& given : options) {
        if (given.name == name)
            last = given.value;
    }
    return last;
}

gfx::Result<ParsedCommandLine> parseCommandLine(std::span<char const* const> arguments,
    std::span<CommandLineOption const> options, int minOperands, int maxOperands)
{
    ParsedCommandLine parsed;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        std::string_view const argument = arguments[i];
        if (optionsEnded || argument.size() < 2 || argument[0] != '-') {
            parsed.operands.emplace_back(argument);
            continue;
        }
        if (argument == "--") {
            optionsEnded = true;
            continue;
        }
        auto const equals = argument.find('=');
        std::string_view const name = argument.substr(0, equals);
        CommandLineOption const* option = findOption(options, name);
        if (!option)
            return gfx::Error { "unknown option " + std::string(name) };
        if (!option->valueRange) {
            if (equals != std::string_view::npos)
                return optionError(name, "takes no value");
            parsed.options.push_back({ option->name, std::nullopt });
            continue;
        }
        std::string_view text;
        if (equals != std::string_view::npos) {
            text = argument.substr(equals + 1);
        } else if (i + 1 < arguments.size()) {
            text = arguments[++i];
        } else {
            return optionError(name, "needs a value " + std::string(option->valueName));
        }
        auto const value = parseInteger(text, IntegerBase::Decimal, *option->valueRange);
        if (!value)
            return optionError(name, "\"" + std::string(text) + "\" is not a whole number in " + rangeText(*option->valueRange));
        parsed.options.push_back({ option->name, *value });
    }
    if (int(parsed.operands.size()) < minOperands || int(parsed.operands.size()) > maxOperands)
        return gfx::Error { operandError(parsed.operands.size(), minOperands, maxOperands) };
    return parsed;
}

std::string optionTable(std::span<CommandLineOption const> options)
{
    auto label = [](CommandLineOption const& option) {
        std::string text(option.name);
        if (option.valueRange)
            text += " " + std::string(option.valueName);
        return text;
    };
    std::size_t width = 0;
    for (auto const& option : options)
        width = std::max(width, label(option).size());
    std::string table;
    for (auto const& option : options) {
        std::string const text = label(option);
        table += "  " + text + std::string(width - text.size() + 2, ' ') + std::string(option.help) + '\n';
    }
    return table;
}

std::string usageError(std::string_view program, std::string_view message)
{
    std::string const name(program);
    return name + ": " + std::string(message) + "\nTry '" + name + " --help' for more information.\n";
}

}
