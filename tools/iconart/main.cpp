// Draws the icon of each program into the resources folder, as
// resources/<program>/icons/.
//
//     iconart <resources folder>

#include "IconFiles.h"

#include <cstdio>
#include <filesystem>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: iconart <resources folder>\n");
        return 2;
    }
    for (ProgramIcon const& icon : programIcons()) {
        std::filesystem::path folder = std::filesystem::path(argv[1]) / icon.program / "icons";
        std::error_code error;
        std::filesystem::create_directories(folder, error);
        auto written = writeIconFiles(icon, folder);
        if (!written) {
            std::fprintf(stderr, "iconart: %s\n", written.error().message.c_str());
            return 1;
        }
    }
    return 0;
}
