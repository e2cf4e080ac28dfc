#pragma once

#include <string>
#include <string_view>

namespace gfx {

// Face names compare without regard to the case of their Latin letters, as
// the system's font requests do ("ARIAL" is "Arial"); other bytes stay.
inline std::string lowercaseAscii(std::string_view text)
{
    std::string result(text);
    for (char& c : result) {
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    }
    return result;
}

}
