#pragma once

#include "gfx/Font.h"
#include "gfx/PixelRows.h"
#include "gfx/Rect.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gfx {

// The finished pixels of lines of text, so that a line drawn again over
// the same pixels is a copy of what it made the first time instead of a
// blend of every glyph. A line's pixels depend on nothing but its face, its
// ink, its text and the pixels beneath it (glyphs stand on whole pixels), and
// a kept run is used only where all of these are the same, so it is exact by
// construction. What lay beneath is kept as one pixel word when it was all
// one colour, the usual case, else pixel by pixel. The runs are held to a
// budget of bytes; the one used longest ago goes first.
//
// Every painter of the process shares one (TextRunCache::shared()), as every
// Font of one description shares its glyphs; the drawing of a paint is on one
// thread.
class TextRunCache {
public:
    static constexpr std::size_t byteBudget = 128 * 1024;
    // A larger run is not kept: it would push out many small ones.
    static constexpr std::size_t largestRunBytes = byteBudget / 8;

    struct Line {
        Font const& font;
        std::uint32_t ink { 0 };
        std::string_view text;
    };

    // What a line's box held before the line was drawn.
    struct Beneath {
        // The first pixel word of the box, top byte included.
        std::uint32_t word { 0 };
        // Every pixel of the box, row after row; empty when all were `word`.
        std::vector<std::uint32_t> pixels;

        static Beneath of(ConstPixelRows box);
        bool matches(ConstPixelRows box) const;
    };

    static TextRunCache& shared();

    // The first kept run of a face and text, in any colours, where a search
    // for the whole line begins: every other run of them lies further along
    // its bucket's chain.
    struct Named {
        // Relative to the top left corner of the line's cell: the box
        // depends on the glyphs alone.
        Rect box;
        std::size_t index { 0 };
        std::uint64_t hash { 0 };
    };
    std::optional<Named> named(Font const& font, std::string_view text) const;
    // The pixels of the kept run of `line` drawn over what `box` holds now,
    // the run now the most recently used; `named` is what named() found for
    // the line's face and text.
    std::optional<ConstPixelRows> find(Line const& line, Named const& named, ConstPixelRows box);
    // Keeps a copy of `drawn`, the line drawn in `box` (relative to its
    // cell) over `beneath`, putting out the runs used longest ago until the
    // budget holds it.
    void keep(Line const& line, Rect box, Beneath beneath, ConstPixelRows drawn);

    void clear();
    // What the kept runs take, their pixels, text and bookkeeping.
    std::size_t bytes() const { return m_bytes; }
    std::size_t runCount() const { return m_runs.size(); }
    // How many lines were copied from a kept run since the start.
    std::size_t hits() const { return m_hits; }

private:
    struct KeptRun {
        std::uint64_t hash { 0 };
        Font font;
        std::uint32_t ink { 0 };
        std::string text;
        Rect box;
        Beneath beneath;
        std::vector<std::uint32_t> pixels;
        std::uint64_t lastUse { 0 };
        // Counted once, when kept.
        std::size_t bytes { 0 };
        // The next run of the same bucket, or noRun.
        std::uint32_t nextInBucket { 0 };
    };

    static constexpr std::uint32_t noRun = ~std::uint32_t(0);

    static std::uint64_t hashOf(Font const& font, std::string_view text);
    // The index of the first run of the chain from `start` on that
    // `matches`.
    template<typename Matches>
    std::optional<std::size_t> search(std::uint32_t start, Matches const& matches) const;
    std::uint32_t& bucketOf(std::uint64_t hash);
    std::uint32_t bucketOf(std::uint64_t hash) const;
    // Puts every run in its bucket again, with room for twice as many.
    void rebuildBuckets();
    // The link of its bucket's chain that leads to the run `index`.
    std::uint32_t* linkTo(std::uint32_t index);
    void putOutLeastRecent();

    std::vector<KeptRun> m_runs;
    // The first run of each bucket's chain, or noRun; a run's bucket is its
    // hash's low bits. A line is found at the first step or two of its
    // chain, where a walk over every run would cost a step a run kept.
    std::vector<std::uint32_t> m_buckets;
    std::size_t m_bytes { 0 };
    std::uint64_t m_clock { 0 };
    std::size_t m_hits { 0 };
};

enum class TextRunCaching {
    On,
    Off,
};

// Whether painters copy kept runs and keep new ones; On unless set. With Off
// every line is blended glyph by glyph, the pixels the cache must reproduce.
void setTextRunCaching(TextRunCaching caching);
TextRunCaching textRunCaching();

}
