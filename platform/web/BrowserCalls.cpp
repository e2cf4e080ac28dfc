#include "web/BrowserCalls.h"

#include <emscripten.h>

#if defined(__wasm_simd128__)
#include <wasm_simd128.h>
#endif

#include <cstdlib>
#include <vector>

// The page's side of each call is in site/page.js, under Module.navkit.
// The bodies are JavaScript, which clang-format would take for C++.
// clang-format off

EM_JS(int, navkit_take_input, (std::int32_t * fields, char* text, int textCapacity), {
    const input = Module.navkit.queue.shift();
    if (!input)
        return 0;
    for (let i = 0; i < 4; ++i)
        HEAP32[(fields >> 2) + i] = input.fields[i] | 0;
    let typed = input.text || "";
    if (lengthBytesUTF8(typed) + 1 > textCapacity)
        typed = "";
    stringToUTF8(typed, text, textCapacity);
    return input.kind;
});

EM_JS(void, navkit_schedule_wake, (double timeoutMs), {
    Module.navkit.scheduleWake(timeoutMs);
});

EM_JS(int, navkit_wants_virtual_clock, (), {
    return Module.navkit.virtualClock ? 1 : 0;
});

EM_JS(int, navkit_checked_files_by_hash, (), {
    return Module.navkit.checkedByHash ? 1 : 0;
});

EM_JS(int, navkit_glyph_atlas_size, (), {
    return Module.navkit.glyphAtlasSize();
});

EM_JS(void, navkit_take_glyph_atlas, (std::uint8_t* into), {
    HEAPU8.set(Module.navkit.takeGlyphAtlas(), into);
});

EM_JS(void, navkit_present, (std::uint8_t const* rgba, int width, int height), {
    Module.navkit.present(HEAPU8.subarray(rgba, rgba + width * height * 4), width, height);
});

EM_JS(void, navkit_set_title, (char const* title), {
    document.title = UTF8ToString(title);
});

EM_JS(void, navkit_set_clipboard, (char const* text), {
    Module.navkit.setClipboard(UTF8ToString(text));
});

EM_JS(void, navkit_answer_dump, (int request, char const* state), {
    Module.navkit.answerDump(request, UTF8ToString(state));
});

EM_JS(void, navkit_answer_repaint, (int request, double milliseconds), {
    Module.navkit.answerRepaint(request, milliseconds);
});

EM_JS(void, navkit_program_ended, (), {
    Module.navkit.programEnded();
});

// A malloc'd copy of the item, or 0; the caller frees it.
EM_JS(char*, navkit_read_local_storage, (char const* key), {
    let value = null;
    try {
        value = window.localStorage.getItem(UTF8ToString(key));
    } catch (e) {
        // Storage turned off for the page: nothing is kept.
    }
    if (typeof value !== "string")
        return 0;
    const size = lengthBytesUTF8(value) + 1;
    const copy = _malloc(size);
    stringToUTF8(value, copy, size);
    return copy;
});

EM_JS(void, navkit_write_local_storage, (char const* key, char const* value), {
    try {
        window.localStorage.setItem(UTF8ToString(key), UTF8ToString(value));
    } catch (e) {
        console.warn("navkit: the settings cannot be kept: " + e);
    }
});

// clang-format on

namespace web {

namespace {

constexpr int textCapacity = 64 * 1024;

}

Input takeInput()
{
    static std::vector<char> text(textCapacity + 1);
    Input input;
    int const kind = navkit_take_input(input.fields, text.data(), textCapacity + 1);
    input.kind = InputKind(kind);
    input.text = text.data();
    return input;
}

void scheduleWake(std::optional<double> timeoutMs)
{
    navkit_schedule_wake(timeoutMs ? *timeoutMs : -1.0);
}

double monotonicMilliseconds() { return emscripten_get_now(); }

bool pageWantsVirtualClock() { return navkit_wants_virtual_clock() != 0; }
bool pageCheckedFilesByHash() { return navkit_checked_files_by_hash() != 0; }

std::vector<std::uint8_t> takeGlyphAtlas()
{
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(navkit_glyph_atlas_size()));
    navkit_take_glyph_atlas(bytes.data());
    return bytes;
}

void present(std::uint32_t const* pixels, int width, int height, int pitchInWords)
{
    // The canvas takes bytes R, G, B, A; a pixel word is 0x00RRGGBB.
    // Words of the little-endian wasm memory: 0xAABBGGRR is R, G, B, A.
    static std::vector<std::uint32_t> rgba;
    rgba.resize(std::size_t(width) * std::size_t(height));
    std::uint32_t* out = rgba.data();
    for (int y = 0; y < height; ++y) {
        std::uint32_t const* row = pixels + std::size_t(y) * std::size_t(pitchInWords);
        int x = 0;
#if defined(__wasm_simd128__)
        // Four pixels at a time: the bytes B, G, R, 0 of each become R, G, B, FF.
        v128_t const opaque = wasm_i32x4_splat(int(0xFF000000u));
        for (; x + 4 <= width; x += 4) {
            v128_t const four = wasm_v128_load(row + x);
            wasm_v128_store(out + x, wasm_v128_or(wasm_i8x16_shuffle(four, four, 2, 1, 0, 3, 6, 5, 4, 7, 10, 9, 8, 11, 14, 13, 12, 15), opaque));
        }
#endif
        for (; x < width; ++x) {
            std::uint32_t const word = row[x];
            out[x] = 0xFF000000u | ((word & 0xFF) << 16) | (word & 0xFF00) | ((word >> 16) & 0xFF);
        }
        out += width;
    }
    navkit_present(reinterpret_cast<std::uint8_t const*>(rgba.data()), width, height);
}

void setDocumentTitle(std::string const& title) { navkit_set_title(title.c_str()); }
void setClipboard(std::string const& text) { navkit_set_clipboard(text.c_str()); }
void answerDump(int request, std::string const& state) { navkit_answer_dump(request, state.c_str()); }
void answerRepaint(int request, double milliseconds) { navkit_answer_repaint(request, milliseconds); }
void programEnded() { navkit_program_ended(); }

std::optional<std::string> readLocalStorage(std::string const& key)
{
    char* copy = navkit_read_local_storage(key.c_str());
    if (!copy)
        return std::nullopt;
    std::string value(copy);
    std::free(copy);
    return value;
}

void writeLocalStorage(std::string const& key, std::string const& value)
{
    navkit_write_local_storage(key.c_str(), value.c_str());
}

}
