// build/bin/playback PROGRAM [SCRIPT]: plays a script of stylus actions,
// commands and answers on a program in the headless host (see Playback.h).

#include "Playback.h"
#include "Programs.h"
#include "ui/ProgramDescription.h"

#include <fstream>
#include <iostream>
#include <string>

int main(int argc, char** argv)
{
    auto usage = [] {
        std::cerr << "usage: playback PROGRAM [SCRIPT]\nprograms:";
        for (auto const& entry : playback::programs())
            std::cerr << ' ' << entry.name;
        std::cerr << '\n';
        return playback::scriptError;
    };
    if (argc < 2 || argc > 3)
        return usage();
    std::string const name = argv[1];
    for (auto const& entry : playback::programs()) {
        if (entry.name != name)
            continue;
        if (argc == 2)
            return playback::run(entry.description(), std::cin, std::cout, std::cerr);
        std::ifstream script(argv[2]);
        if (!script) {
            std::cerr << "playback: cannot read " << argv[2] << '\n';
            return playback::scriptError;
        }
        return playback::run(entry.description(), script, std::cout, std::cerr);
    }
    std::cerr << "playback: no program \"" << name << "\"\n";
    return usage();
}
