#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace navkit::test {

struct ProcessOutcome {
    // The exit status, or 128 + the signal that ended it; -1 when it could
    // not be started.
    int status { -1 };
    std::string out;
};

// Runs build/bin/playback with `arguments` as a user does: in `workdir`, with
// the settings store in `config` (XDG_CONFIG_HOME) and its standard output in
// the file `out`, which the outcome also holds.
ProcessOutcome runPlaybackProcess(std::filesystem::path const& playback, std::vector<std::string> const& arguments,
    std::filesystem::path const& workdir, std::filesystem::path const& config, std::filesystem::path const& out);

std::string readText(std::filesystem::path const& path);
// Whether two outputs are the same; when not, says on standard error at
// which line they part and shows the whole of `actual`.
bool sameOutput(std::string const& actual, std::string const& expected);
std::vector<std::string> linesOf(std::string const& text);

}
