#include "gfx/PixelRows.h"

#include "base/Assert.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#elif defined(__wasm_simd128__)
#include <wasm_simd128.h>
#endif

#include <cstring>

namespace gfx {

namespace {

bool rowIsAll(std::uint32_t const* row, int count, std::uint32_t word)
{
    int x = 0;
#if defined(__SSE2__)
    __m128i const four = _mm_set1_epi32(int(word));
    for (; x + 4 <= count; x += 4) {
        __m128i const pixels = _mm_loadu_si128(reinterpret_cast<__m128i const*>(row + x));
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(pixels, four)) != 0xFFFF)
            return false;
    }
#elif defined(__wasm_simd128__)
    v128_t const four = wasm_i32x4_splat(int(word));
    for (; x + 4 <= count; x += 4) {
        if (!wasm_i32x4_all_true(wasm_i32x4_eq(wasm_v128_load(row + x), four)))
            return false;
    }
#endif
    for (; x < count; ++x) {
        if (row[x] != word)
            return false;
    }
    return true;
}

// In place of the library's compare, which in the browser goes byte by byte.
bool rowsMatch(std::uint32_t const* a, std::uint32_t const* b, int count)
{
    int x = 0;
#if defined(__SSE2__)
    for (; x + 4 <= count; x += 4) {
        __m128i const left = _mm_loadu_si128(reinterpret_cast<__m128i const*>(a + x));
        __m128i const right = _mm_loadu_si128(reinterpret_cast<__m128i const*>(b + x));
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(left, right)) != 0xFFFF)
            return false;
    }
#elif defined(__wasm_simd128__)
    for (; x + 4 <= count; x += 4) {
        if (!wasm_i32x4_all_true(wasm_i32x4_eq(wasm_v128_load(a + x), wasm_v128_load(b + x))))
            return false;
    }
#endif
    for (; x < count; ++x) {
        if (a[x] != b[x])
            return false;
    }
    return true;
}

// Rows up to this many pixels are copied by the loop below: a text run's rows
// are mostly a few dozen pixels, where the library's copy costs more in its
// call than in its stores.
constexpr int shortRow = 64;

void copyShortRow(std::uint32_t const* source, std::uint32_t* target, int count)
{
    int x = 0;
#if defined(__SSE2__)
    for (; x + 4 <= count; x += 4)
        _mm_storeu_si128(reinterpret_cast<__m128i*>(target + x), _mm_loadu_si128(reinterpret_cast<__m128i const*>(source + x)));
#elif defined(__wasm_simd128__)
    for (; x + 4 <= count; x += 4)
        wasm_v128_store(target + x, wasm_v128_load(source + x));
#endif
    for (; x < count; ++x)
        target[x] = source[x];
}

}

bool allPixelsAre(ConstPixelRows rows, std::uint32_t word)
{
    for (int y = 0; y < rows.height; ++y) {
        if (!rowIsAll(rows.pixels + y * rows.pitch, rows.width, word))
            return false;
    }
    return true;
}

bool samePixelRows(ConstPixelRows a, ConstPixelRows b)
{
    NAVKIT_ASSERT(a.width == b.width && a.height == b.height);
    for (int y = 0; y < a.height; ++y) {
        if (!rowsMatch(a.pixels + y * a.pitch, b.pixels + y * b.pitch, a.width))
            return false;
    }
    return true;
}

void copyPixelRows(ConstPixelRows source, PixelRows target)
{
    NAVKIT_ASSERT(source.width == target.width && source.height == target.height);
    if (target.width <= shortRow) {
        for (int y = 0; y < target.height; ++y)
            copyShortRow(source.pixels + y * source.pitch, target.pixels + y * target.pitch, target.width);
        return;
    }
    std::size_t const bytes = std::size_t(target.width) * sizeof(std::uint32_t);
    for (int y = 0; y < target.height; ++y)
        std::memcpy(target.pixels + y * target.pitch, source.pixels + y * source.pitch, bytes);
}

}
