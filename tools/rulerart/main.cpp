// Writes every bitmap of the slide rule into a folder, normally resources/tarvel.
//
//     rulerart <folder>

#include "BmpFile.h"
#include "RulerArtwork.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

// Draws, encodes and writes one bitmap at a time; the first failure ends the run with 1, leaving
// files already written in place.
int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: rulerart <folder>\n");
        return 2;
    }
    std::filesystem::path folder = argv[1];
    std::error_code error;
    // The error_code overload reports failure without throwing; a missing folder then surfaces
    // when the first file fails to open.
    std::filesystem::create_directories(folder, error);
    for (int32_t id : tarvel::rulerBitmapIds()) {
        std::vector<uint8_t> bytes = tarvel::encodeBmp4(tarvel::drawRulerBitmap(id));
        std::filesystem::path path = folder / tarvel::rulerBitmapFileName(id);
        // Binary mode prevents newline translation from altering the bitmap bytes.
        std::ofstream file(path, std::ios::binary);
        file.write(reinterpret_cast<char const*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // A failed open also lands here, since write does nothing on a failed stream.
        if (!file) {
            std::fprintf(stderr, "rulerart: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
