/*
 * Turns a bitmap into a PNG through libpng, one scanline at a time: each 32-bit pixel word is
 * unpacked into a single reused row of three or four bytes, which the library then writes. libpng
 * reports a failure by jumping back to the setjmp in writePng, where it becomes an Error like the
 * others. The stream and the libpng structures belong to locals, so every return releases them.
 */
#include "gfx/PngWriter.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace gfx {

namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

struct WriteState {
    png_structp png { nullptr };
    png_infop info { nullptr };
    // Copes with a half-made state: either pointer may still be null when writePng returns early.
    ~WriteState() { png_destroy_write_struct(&png, &info); }
};

}

Result<void> writePng(Bitmap const& bitmap, std::filesystem::path const& path, std::optional<Color> transparent)
{
    // Refused before the fopen below, which would already have emptied an existing file.
    if (bitmap.isNull())
        return Error { "cannot write an empty bitmap to " + path.string() };

    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
    if (!file)
        return Error { "cannot open " + path.string() + ": " + std::strerror(errno) };

    // Everything the error jump may leave behind is made before setjmp, so the
    // jump skips no destructor.
    std::size_t channels = transparent ? 4 : 3;
    std::vector<png_byte> row(std::size_t(bitmap.width()) * channels);
    WriteState state;
    state.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!state.png)
        return Error { "libpng cannot start" };
    state.info = png_create_info_struct(state.png);
    if (!state.info)
        return Error { "libpng cannot start" };

    if (setjmp(png_jmpbuf(state.png)))
        return Error { "libpng failed writing " + path.string() };

    png_init_io(state.png, file.get());
    png_set_IHDR(state.png, state.info, png_uint_32(bitmap.width()), png_uint_32(bitmap.height()), 8,
        transparent ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB,
        PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(state.png, state.info);
    for (int y = 0; y < bitmap.height(); ++y) {
        std::uint32_t const* source = bitmap.scanline(y);
        for (int x = 0; x < bitmap.width(); ++x) {
            png_byte* pixel = row.data() + std::size_t(x) * channels;
            // Red sits in bits 16 to 23, green in 8 to 15, blue in 0 to 7, and the cast drops what
            // is above: 0x00FF8040 gives 255, 128, 64.
            pixel[0] = png_byte(source[x] >> 16);
            pixel[1] = png_byte(source[x] >> 8);
            pixel[2] = png_byte(source[x]);
            if (transparent)
                pixel[3] = Color::fromPixel(source[x]) == *transparent ? 0 : 255;
        }
        png_write_row(state.png, row.data());
    }
    png_write_end(state.png, nullptr);

    // stdio may still hold the last bytes in its buffer, so a full disk can show up only here.
    if (std::fflush(file.get()) != 0)
        return Error { "cannot write " + path.string() + ": " + std::strerror(errno) };
    return {};
}

}
