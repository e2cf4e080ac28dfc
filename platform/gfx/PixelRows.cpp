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

// Whether every pixel of `row` is what `comparand` holds at it: `four(at)`
// gives the four pixels from `at` on as one vector, `one(at)` a pixel.
template<typename Four, typename One>
bool rowAgrees(std::uint32_t const* row, int count, Four const& four, One const& one)
{
    int x = 0;
#if defined(__SSE2__)
    // A row of four or more ends on its last four pixels, overlapping the
    // ones before, in place of a loop of one pixel.
    if (count >= 4) {
        auto same = [&](int at) {
            __m128i const pixels = _mm_loadu_si128(reinterpret_cast<__m128i const*>(row + at));
            return _mm_movemask_epi8(_mm_cmpeq_epi32(pixels, four(at))) == 0xFFFF;
        };
        for (; x + 4 <= count; x += 4) {
            if (!same(x))
                return false;
        }
        return x == count || same(count - 4);
    }
#elif defined(__wasm_simd128__)
    // One test a row: in the browser the test of all four lanes costs
    // several times the compare. A row of four or more ends on the last
    // four pixels, overlapping the ones before, in place of a loop of one.
    if (count >= 4) {
        v128_t same = wasm_i32x4_eq(wasm_v128_load(row + count - 4), four(count - 4));
        for (; x + 4 <= count; x += 4)
            same = wasm_v128_and(same, wasm_i32x4_eq(wasm_v128_load(row + x), four(x)));
        return wasm_i32x4_all_true(same);
    }
#endif
    for (; x < count; ++x) {
        if (row[x] != one(x))
            return false;
    }
    return true;
}

bool rowIsAll(std::uint32_t const* row, int count, std::uint32_t word)
{
#if defined(__SSE2__)
    __m128i const words = _mm_set1_epi32(int(word));
#elif defined(__wasm_simd128__)
    v128_t const words = wasm_i32x4_splat(int(word));
#else
    int const words = 0;
#endif
    return rowAgrees(
        row, count, [&](int) { return words; }, [&](int) { return word; });
}

// In place of the library's compare, which in the browser goes byte by byte.
bool rowsMatch(std::uint32_t const* a, std::uint32_t const* b, int count)
{
    auto four = [&](int at) {
#if defined(__SSE2__)
        return _mm_loadu_si128(reinterpret_cast<__m128i const*>(b + at));
#elif defined(__wasm_simd128__)
        return wasm_v128_load(b + at);
#else
        return at;
#endif
    };
    return rowAgrees(a, count, four, [&](int at) { return b[at]; });
}

// Rows up to this many pixels are copied by the loop below: a text run's rows
// are mostly a few dozen pixels, where the library's copy costs more in its
// call than in its stores. In the browser every call of the library's copy
// or fill is a call into the engine, dearer than the stores of a whole row
// of the surface (240 pixels, 60 vector stores), so there every row is
// stored in place.
#if defined(__wasm__)
constexpr int shortRow = 256;
constexpr int shortFillRow = 256;
#else
constexpr int shortRow = 64;
// A row to fill has no source to read: the library's copy of the first row
// onto the others gains on the stores sooner than a copy of another's rows.
constexpr int shortFillRow = 32;
#endif

void copyShortRow(std::uint32_t const* source, std::uint32_t* target, int count)
{
    int x = 0;
#if defined(__SSE2__)
    // The last four pixels of a row of four or more are copied as one,
    // overlapping the ones before, in place of a loop of one pixel.
    if (count >= 4) {
        for (; x + 4 <= count; x += 4)
            _mm_storeu_si128(reinterpret_cast<__m128i*>(target + x), _mm_loadu_si128(reinterpret_cast<__m128i const*>(source + x)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(target + count - 4), _mm_loadu_si128(reinterpret_cast<__m128i const*>(source + count - 4)));
        return;
    }
#elif defined(__wasm_simd128__)
    // The last four pixels of a row of four or more are copied as one,
    // overlapping the ones before, in place of a loop of one pixel.
    if (count >= 4) {
        for (; x + 4 <= count; x += 4)
            wasm_v128_store(target + x, wasm_v128_load(source + x));
        wasm_v128_store(target + count - 4, wasm_v128_load(source + count - 4));
        return;
    }
#endif
    for (; x < count; ++x)
        target[x] = source[x];
}

void fillShortRow(std::uint32_t* row, int count, std::uint32_t word)
{
    int x = 0;
#if defined(__SSE2__)
    // As in copyShortRow: the last four pixels stored as one.
    if (count >= 4) {
        __m128i const four = _mm_set1_epi32(int(word));
        for (; x + 4 <= count; x += 4)
            _mm_storeu_si128(reinterpret_cast<__m128i*>(row + x), four);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(row + count - 4), four);
        return;
    }
#elif defined(__wasm_simd128__)
    // As in copyShortRow: the last four pixels stored as one.
    if (count >= 4) {
        v128_t const four = wasm_i32x4_splat(int(word));
        for (; x + 4 <= count; x += 4)
            wasm_v128_store(row + x, four);
        wasm_v128_store(row + count - 4, four);
        return;
    }
#endif
    for (; x < count; ++x)
        row[x] = word;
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

void fillPixelRows(PixelRows target, std::uint32_t word)
{
    if (target.width <= shortFillRow) {
        for (int y = 0; y < target.height; ++y)
            fillShortRow(target.pixels + y * target.pitch, target.width, word);
        return;
    }
    // The first row word by word, every other row a copy of it: the
    // library's copy moves whole vector registers.
    fillShortRow(target.pixels, target.width, word);
    std::size_t const bytes = std::size_t(target.width) * sizeof(std::uint32_t);
    for (int y = 1; y < target.height; ++y)
        std::memcpy(target.pixels + y * target.pitch, target.pixels, bytes);
}

}
