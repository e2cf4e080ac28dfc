// Turns playback scripts into the byte form of the fuzz targets, one seed
// file for each script:
//
//     play_to_actions OUTPUT-FOLDER SCRIPT.play...

#include "ActionCoding.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::cerr << "usage: play_to_actions OUTPUT-FOLDER SCRIPT.play...\n";
        return 2;
    }
    std::filesystem::path folder = argv[1];
    std::filesystem::create_directories(folder);
    for (int i = 2; i < argc; ++i) {
        std::filesystem::path script = argv[i];
        std::ifstream in(script);
        if (!in) {
            std::cerr << "play_to_actions: cannot read " << script << '\n';
            return 1;
        }
        std::vector<std::uint8_t> bytes = navkit::soak::encodeActions(navkit::soak::seedActions(in));
        // Scripts of different folders may share a name.
        std::filesystem::path parent = script.parent_path();
        std::string name = parent.parent_path().filename().string() + "_" + parent.filename().string() + "_"
            + script.stem().string();
        std::ofstream out(folder / name, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<char const*>(bytes.data()), std::streamsize(bytes.size()));
    }
    return 0;
}
