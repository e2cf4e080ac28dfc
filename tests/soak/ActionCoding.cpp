#include "ActionCoding.h"

#include <algorithm>
#include <istream>
#include <iterator>
#include <limits>

namespace navkit::soak {

namespace {

constexpr std::uint8_t wideFlag = 0x80;
constexpr std::uint8_t lowerHalfFlag = 0x40;
constexpr int narrowBias = 8;
constexpr int commandBase = 0x8000;
constexpr int smallCommandFrom = 0xf0;
constexpr int controlBase = 990;
constexpr int smallControlFrom = 0xe0;
constexpr int maxClicks = 4;

using script::takesPoint;

// The kind byte of a coded action, without the point flags.
std::uint8_t kindNumber(ActionKind kind)
{
    return std::uint8_t(std::ranges::find(codedKinds, kind) - std::begin(codedKinds));
}

class ByteReader {
public:
    explicit ByteReader(std::span<std::uint8_t const> bytes)
        : m_bytes(bytes) { }

    bool atEnd() const { return m_at >= m_bytes.size(); }
    std::optional<std::uint8_t> byte()
    {
        if (atEnd())
            return std::nullopt;
        return m_bytes[m_at++];
    }
    std::optional<std::uint16_t> word()
    {
        auto low = byte();
        auto high = byte();
        if (!low || !high)
            return std::nullopt;
        return std::uint16_t(*low | (*high << 8));
    }

private:
    std::span<std::uint8_t const> m_bytes;
    std::size_t m_at { 0 };
};

void putWord(std::vector<std::uint8_t>& out, std::uint16_t word)
{
    out.push_back(std::uint8_t(word & 0xff));
    out.push_back(std::uint8_t(word >> 8));
}

std::optional<std::uint8_t> commandByte(ui::CommandId id)
{
    if (id >= commandBase && id < commandBase + smallCommandFrom)
        return std::uint8_t(id - commandBase);
    if (id >= 0 && id < 256 - smallCommandFrom)
        return std::uint8_t(id + smallCommandFrom);
    return std::nullopt;
}

std::optional<std::uint8_t> controlByte(ui::ControlId id)
{
    if (id >= controlBase && id < controlBase + smallControlFrom)
        return std::uint8_t(id - controlBase);
    if (id >= 0 && id < 256 - smallControlFrom)
        return std::uint8_t(id + smallControlFrom);
    return std::nullopt;
}

bool fitsSixteenBits(int value) { return value >= std::numeric_limits<std::int16_t>::min() && value <= std::numeric_limits<std::int16_t>::max(); }

}

bool isCoded(ActionKind kind) { return std::ranges::find(codedKinds, kind) != std::end(codedKinds); }

std::vector<Action> decodeActions(std::span<std::uint8_t const> bytes)
{
    std::vector<Action> actions;
    ByteReader in(bytes);
    while (auto kindByte = in.byte()) {
        Action action;
        action.kind = codedKinds[(*kindByte & 0x3f) % std::size(codedKinds)];
        if (takesPoint(action.kind)) {
            if (*kindByte & wideFlag) {
                auto x = in.word();
                auto y = in.word();
                if (!x || !y)
                    break;
                action.point = { std::int16_t(*x), std::int16_t(*y) };
            } else {
                auto x = in.byte();
                auto y = in.byte();
                if (!x || !y)
                    break;
                int lower = (*kindByte & lowerHalfFlag) ? 256 : 0;
                action.point = { int(*x) - narrowBias, int(*y) + lower - narrowBias };
            }
            actions.push_back(std::move(action));
            continue;
        }
        bool whole = true;
        switch (action.kind) {
        case ActionKind::Wait:
            if (auto ms = in.word())
                action.value = std::min<std::int32_t>(*ms, maxWaitMilliseconds);
            else
                whole = false;
            break;
        case ActionKind::Command:
            if (auto b = in.byte())
                action.value = *b < smallCommandFrom ? commandBase + *b : *b - smallCommandFrom;
            else
                whole = false;
            break;
        case ActionKind::Answer:
            if (auto b = in.byte())
                action.answer = ui::MessageBoxResult(*b % 3);
            else
                whole = false;
            break;
        case ActionKind::Dialog:
            if (auto count = in.byte()) {
                for (int i = 0; i < *count % (maxClicks + 1) && whole; ++i) {
                    if (auto b = in.byte())
                        action.clicks.push_back(*b < smallControlFrom ? controlBase + *b : *b - smallControlFrom);
                    else
                        whole = false;
                }
            } else {
                whole = false;
            }
            break;
        case ActionKind::Select:
            if (auto b = in.byte())
                action.value = std::int8_t(*b);
            else
                whole = false;
            break;
        default:
            break;
        }
        if (!whole)
            break;
        actions.push_back(std::move(action));
    }
    return actions;
}

std::vector<std::uint8_t> encodeActions(std::span<Action const> actions, int* skipped)
{
    std::vector<std::uint8_t> out;
    int left = 0;
    for (Action const& action : actions) {
        if (!isCoded(action.kind))
            continue;
        // The byte form clicks and answers; keys in a box or dialog it has no room for.
        if (!action.modalKeys.empty()) {
            ++left;
            continue;
        }
        std::uint8_t kind = kindNumber(action.kind);
        if (takesPoint(action.kind)) {
            long long x = (long long)action.point.x + narrowBias;
            long long y = (long long)action.point.y + narrowBias;
            if (x >= 0 && x < 256 && y >= 0 && y < 512) {
                out.push_back(std::uint8_t(kind | (y >= 256 ? lowerHalfFlag : 0)));
                out.push_back(std::uint8_t(x));
                out.push_back(std::uint8_t(y & 0xff));
            } else if (fitsSixteenBits(action.point.x) && fitsSixteenBits(action.point.y)) {
                out.push_back(std::uint8_t(kind | wideFlag));
                putWord(out, std::uint16_t(action.point.x));
                putWord(out, std::uint16_t(action.point.y));
            } else {
                ++left;
            }
            continue;
        }
        switch (action.kind) {
        case ActionKind::Wait:
            if (action.value < 0 || action.value > maxWaitMilliseconds) {
                ++left;
                break;
            }
            out.push_back(kind);
            putWord(out, std::uint16_t(action.value));
            break;
        case ActionKind::Command:
            if (auto b = commandByte(action.value)) {
                out.push_back(kind);
                out.push_back(*b);
            } else {
                ++left;
            }
            break;
        case ActionKind::Answer:
            out.push_back(kind);
            out.push_back(std::uint8_t(action.answer));
            break;
        case ActionKind::Dialog: {
            std::vector<std::uint8_t> clicks;
            for (ui::ControlId id : action.clicks) {
                if (auto b = controlByte(id))
                    clicks.push_back(*b);
            }
            if (clicks.size() != action.clicks.size() || clicks.size() > std::size_t(maxClicks)) {
                ++left;
                break;
            }
            out.push_back(kind);
            out.push_back(std::uint8_t(clicks.size()));
            out.insert(out.end(), clicks.begin(), clicks.end());
            break;
        }
        case ActionKind::Select:
            if (action.value < -128 || action.value > 127) {
                ++left;
                break;
            }
            out.push_back(kind);
            out.push_back(std::uint8_t(std::int8_t(action.value)));
            break;
        default:
            break;
        }
    }
    if (skipped)
        *skipped = left;
    return out;
}

std::vector<Action> seedActions(std::istream& text)
{
    std::vector<Action> actions;
    script::ScriptReader reader(text);
    while (true) {
        auto next = reader.next();
        if (next && !next.value())
            return actions;
        if (next && isCoded(next.value()->kind))
            actions.push_back(*next.value());
    }
}

}
