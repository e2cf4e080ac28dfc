/*
 * Keeps drawn lines of text in one vector, chained by index into hash buckets, and hands their
 * pixels back when the same line is drawn over the same background. A caller asks named() for the
 * box of a face and text, then find() with the pixels now in that box; on a miss it takes
 * Beneath::of() before drawing and passes the result to keep(). Indexes move when runs are put
 * out, so a Named holds only until the next keep() or clear().
 */
#include "gfx/TextRunCache.h"

#include "base/Assert.h"

#include <algorithm>

namespace gfx {

namespace {

// Nothing in the cache tests this: named(), find() and keep() work the same when it is Off, so the
// drawing code has to ask.
TextRunCaching g_caching = TextRunCaching::On;

}

void setTextRunCaching(TextRunCaching caching) { g_caching = caching; }
TextRunCaching textRunCaching() { return g_caching; }

TextRunCache& TextRunCache::shared()
{
    static TextRunCache cache;
    return cache;
}

// Ink and background are left out, so all runs of a face and text share one chain and named() can
// find any of them. Equal hashes prove nothing by themselves; the searches compare font and text
// as well.
std::uint64_t TextRunCache::hashOf(Font const& font, std::string_view text)
{
    // FNV-1a over the text, started from the face's address.
    std::uint64_t hash = 0xcbf29ce484222325ull ^ std::uint64_t(reinterpret_cast<std::uintptr_t>(font.face()));
    for (char c : text) {
        hash ^= std::uint8_t(c);
        hash *= 0x100000001b3ull;
    }
    return hash;
}

template<typename Matches>
std::optional<std::size_t> TextRunCache::search(std::uint32_t start, Matches const& matches) const
{
    for (std::uint32_t index = start; index != noRun; index = m_runs[index].nextInBucket) {
        if (matches(m_runs[index]))
            return index;
    }
    return std::nullopt;
}

// The mask works as a remainder because the bucket count is a power of two: with 16 buckets, a
// hash ending in 0x35 goes to bucket 5.
std::uint32_t& TextRunCache::bucketOf(std::uint64_t hash)
{
    NAVKIT_ASSERT(!m_buckets.empty());
    return m_buckets[std::size_t(hash) & (m_buckets.size() - 1)];
}

std::uint32_t TextRunCache::bucketOf(std::uint64_t hash) const
{
    // Before the first keep() there are no buckets, and noRun makes the search end at once.
    return m_buckets.empty() ? noRun : m_buckets[std::size_t(hash) & (m_buckets.size() - 1)];
}

void TextRunCache::rebuildBuckets()
{
    // At least twice the runs plus one: the ninth run outgrows 16 buckets, and 2 * 10 = 20 leads
    // to 32.
    std::size_t size = 16;
    while (size < 2 * (m_runs.size() + 1))
        size *= 2;
    m_buckets.assign(size, noRun);
    // From the last run to the first, each put before the ones already in
    // its bucket.
    for (std::size_t index = m_runs.size(); index-- > 0;) {
        std::uint32_t& first = bucketOf(m_runs[index].hash);
        m_runs[index].nextInBucket = first;
        first = std::uint32_t(index);
    }
}

std::optional<TextRunCache::Named> TextRunCache::named(Font const& font, std::string_view text) const
{
    std::uint64_t const hash = hashOf(font, text);
    std::optional<std::size_t> const found
        = search(bucketOf(hash), [&](KeptRun const& run) { return run.hash == hash && run.font == font && run.text == text; });
    if (!found)
        return std::nullopt;
    return Named { m_runs[*found].box, *found, hash };
}

// The box must hold at least one pixel, since the first is read unconditionally.
TextRunCache::Beneath TextRunCache::Beneath::of(ConstPixelRows box)
{
    Beneath beneath;
    beneath.word = box.pixels[0];
    if (allPixelsAre(box, beneath.word))
        return beneath;
    beneath.pixels.resize(std::size_t(box.width) * std::size_t(box.height));
    copyPixelRows(box, { beneath.pixels.data(), box.width, box.width, box.height });
    return beneath;
}

bool TextRunCache::Beneath::matches(ConstPixelRows box) const
{
    if (pixels.empty())
        return allPixelsAre(box, word);
    return samePixelRows(box, { pixels.data(), box.width, box.width, box.height });
}

std::optional<ConstPixelRows> TextRunCache::find(Line const& line, Named const& named, ConstPixelRows box)
{
    // Every run of this face and text lies from `named.index` on.
    std::optional<std::size_t> const found = search(std::uint32_t(named.index), [&](KeptRun const& run) {
        return run.hash == named.hash && run.ink == line.ink && run.font == line.font && run.text == line.text
            && run.beneath.matches(box);
    });
    if (!found)
        return std::nullopt;
    // The returned rows point into the run's own storage, so they are to be copied before the next
    // keep() or clear().
    KeptRun& run = m_runs[*found];
    run.lastUse = ++m_clock;
    ++m_hits;
    return ConstPixelRows { run.pixels.data(), run.box.width(), run.box.width(), run.box.height() };
}

void TextRunCache::keep(Line const& line, Rect box, Beneath beneath, ConstPixelRows drawn)
{
    NAVKIT_ASSERT(drawn.width == box.width() && drawn.height == box.height());
    std::size_t const pixelBytes = std::size_t(box.width()) * std::size_t(box.height()) * sizeof(std::uint32_t);
    // The background counts too: a 100 by 30 box takes 12000 bytes of pixels, and over a mixed
    // background 12000 more, which passes the limit of 16384.
    std::size_t const bytes = sizeof(KeptRun) + line.text.size() + pixelBytes + beneath.pixels.size() * sizeof(std::uint32_t);
    if (bytes > largestRunBytes)
        return;
    KeptRun run;
    run.hash = hashOf(line.font, line.text);
    run.font = line.font;
    run.ink = line.ink;
    run.text = std::string(line.text);
    run.box = box;
    run.beneath = std::move(beneath);
    run.pixels.resize(std::size_t(box.width()) * std::size_t(box.height()));
    copyPixelRows(drawn, { run.pixels.data(), box.width(), box.width(), box.height() });
    run.bytes = bytes;
    while (!m_runs.empty() && m_bytes + run.bytes > byteBudget)
        putOutLeastRecent();
    run.lastUse = ++m_clock;
    m_bytes += run.bytes;
    std::uint64_t const hash = run.hash;
    m_runs.push_back(std::move(run));
    // The rebuild links the new run along with the rest, so nothing is left to do after it. The
    // first run kept always comes this way, as there are no buckets yet.
    if (2 * m_runs.size() > m_buckets.size()) {
        rebuildBuckets();
        return;
    }
    // The newest run goes to the end of its chain.
    std::uint32_t const index = std::uint32_t(m_runs.size() - 1);
    m_runs.back().nextInBucket = noRun;
    std::uint32_t* link = &bucketOf(hash);
    while (*link != noRun)
        link = &m_runs[*link].nextInBucket;
    *link = index;
}

void TextRunCache::putOutLeastRecent()
{
    auto const oldest = std::min_element(m_runs.begin(), m_runs.end(),
        [](KeptRun const& a, KeptRun const& b) { return a.lastUse < b.lastUse; });
    m_bytes -= oldest->bytes;
    // The last run takes the place of the one put out, and the link to it
    // in its chain follows it: a chain's order does not matter, only that
    // every run of a face and text lies after the first one found.
    std::uint32_t const out = std::uint32_t(oldest - m_runs.begin());
    std::uint32_t const last = std::uint32_t(m_runs.size() - 1);
    *linkTo(out) = m_runs[out].nextInBucket;
    // The run put out must be unlinked by now, or the link to the last run could be the one inside
    // it, about to be overwritten. With five runs and run 1 put out, the link to 4 becomes 1 and
    // run 4 moves there, bringing its own next link along.
    if (out != last) {
        *linkTo(last) = out;
        *oldest = std::move(m_runs.back());
    }
    m_runs.pop_back();
}

// The result is either the bucket's slot or the previous run's nextInBucket, so a caller rewrites
// both cases alike.
std::uint32_t* TextRunCache::linkTo(std::uint32_t index)
{
    std::uint32_t* link = &bucketOf(m_runs[index].hash);
    while (*link != index) {
        NAVKIT_ASSERT(*link != noRun);
        link = &m_runs[*link].nextInBucket;
    }
    return link;
}

// The clock and the hit count run on; the next keep() builds the buckets afresh.
void TextRunCache::clear()
{
    m_runs.clear();
    m_buckets.clear();
    m_bytes = 0;
}

}
