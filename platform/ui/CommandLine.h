#pragma once

#include "gfx/Result.h"
#include "ui/IntegerText.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ui {

// One option a command line may hold: a switch ("--night") or an option with
// a whole number in a range ("--scale 3" or "--scale=3").
struct CommandLineOption {
    std::string_view name;
    // Nothing for a switch.
    std::optional<IntegerRange> valueRange;
    // How the help names the value, e.g. "N".
    std::string_view valueName;
    // The help's line for the option, Russian and English.
    std::string_view help;
};

// What a command line held: the options given, in order (a later value of an
// option wins), and the other arguments.
struct ParsedCommandLine {
    struct Given {
        std::string_view name;
        std::optional<long long> value;
    };
    std::vector<Given> options;
    std::vector<std::string> operands;

    bool has(std::string_view name) const;
    std::optional<long long> value(std::string_view name) const;
};

// Reads the arguments after the program's name. An unknown option, a missing
// or bad value, a value given to a switch, or a number of operands outside
// [minOperands, maxOperands] is an error with a one-line message. "--" ends
// the options; "-" alone is an operand (standard input).
gfx::Result<ParsedCommandLine> parseCommandLine(std::span<char const* const> arguments,
    std::span<CommandLineOption const> options, int minOperands, int maxOperands);

// The help's table of options, one line each, the names in one column.
std::string optionTable(std::span<CommandLineOption const> options);

// What a program prints on standard error for a bad command line: the
// message, then the hint where to find the help.
std::string usageError(std::string_view program, std::string_view message);

// The exit status of a bad command line.
inline constexpr int usageErrorStatus = 2;

}
