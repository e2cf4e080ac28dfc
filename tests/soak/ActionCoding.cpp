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

constexpr int mostNotches = 100;
constexpr std::size_t longestCodedText = 255;
constexpr std::uint8_t modifierBits = 0x07;

bool takesCodedPoint(ActionKind kind)
{
    return takesPoint(kind) || kind == ActionKind::Wheel || kind == ActionKind::ShiftWheel;
}

bool takesKey(ActionKind kind) { return kind == ActionKind::Key || kind == ActionKind::KeyHold; }

bool takesText(ActionKind kind) { return kind == ActionKind::TypeText || kind == ActionKind::Clipboard; }

// The kind byte of a coded action, without the point flags.
std::uint8_t kindNumber(ActionKind kind)
{
    return std::uint8_t(std::ranges::find(codedKinds, kind) - std::begin(codedKinds));
}

ActionKind kindOfByte(std::uint8_t kindByte)
{
    std::size_t number = kindByte & 0x3f;
    if (number >= std::size(codedKinds))
        number %= stylusKindCount;
    return codedKinds[number];
}

std::vector<ui::KeySym> makeCodedKeys()
{
    using namespace ui::keys;
    std::vector<ui::KeySym> keys { Space, BackSpace, Tab, Return, Escape, Home, Left, Up, Right, Down, PageUp, PageDown,
        End, KP_Enter, KP_Separator, KP_Subtract, KP_Decimal, Delete, Shift_L, Shift_R, Control_L, Control_R, Alt_L,
        Alt_R };
    for (ui::KeySym k = F1; k < F1 + 12; ++k)
        keys.push_back(k);
    for (ui::KeySym k = KP_0; k < KP_0 + 10; ++k)
        keys.push_back(k);
    for (ui::KeySym k = 0x21; k < 0x7f; ++k)
        keys.push_back(k);
    return keys;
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

std::optional<std::uint8_t> keyByte(ui::KeySym key)
{
    auto keys = codedKeys();
    auto found = std::ranges::find(keys, key);
    if (found == keys.end())
        return std::nullopt;
    return std::uint8_t(found - keys.begin());
}

bool fitsSixteenBits(int value) { return value >= std::numeric_limits<std::int16_t>::min() && value <= std::numeric_limits<std::int16_t>::max(); }

bool isLineBreak(char c) { return c == '\n' || c == '\r'; }

// The point of an action whose kind byte was read; false when the stream
// ends inside it.
bool readPoint(ByteReader& in, std::uint8_t kindByte, gfx::Point& point)
{
    if (kindByte & wideFlag) {
        auto x = in.word();
        auto y = in.word();
        if (!x || !y)
            return false;
        point = { std::int16_t(*x), std::int16_t(*y) };
        return true;
    }
    auto x = in.byte();
    auto y = in.byte();
    if (!x || !y)
        return false;
    int lower = (kindByte & lowerHalfFlag) ? 256 : 0;
    point = { int(*x) - narrowBias, int(*y) + lower - narrowBias };
    return true;
}

// The kind byte and the point, or nothing when no form holds the point.
std::optional<std::vector<std::uint8_t>> pointBytes(std::uint8_t kind, gfx::Point point)
{
    long long x = (long long)point.x + narrowBias;
    long long y = (long long)point.y + narrowBias;
    if (x >= 0 && x < 256 && y >= 0 && y < 512)
        return std::vector<std::uint8_t> { std::uint8_t(kind | (y >= 256 ? lowerHalfFlag : 0)), std::uint8_t(x),
            std::uint8_t(y & 0xff) };
    if (!fitsSixteenBits(point.x) || !fitsSixteenBits(point.y))
        return std::nullopt;
    std::vector<std::uint8_t> bytes { std::uint8_t(kind | wideFlag) };
    putWord(bytes, std::uint16_t(point.x));
    putWord(bytes, std::uint16_t(point.y));
    return bytes;
}

// Reads the arguments of an action whose kind byte was read, other than a
// point; false when the stream ends inside them.
bool readArguments(ByteReader& in, Action& action)
{
    if (takesKey(action.kind)) {
        auto modifiers = in.byte();
        auto key = in.byte();
        if (!modifiers || !key)
            return false;
        action.key.modifiers = ui::Modifiers(*modifiers & modifierBits);
        action.key.key = codedKeys()[*key % codedKeys().size()];
    }
    if (takesText(action.kind)) {
        auto length = in.byte();
        if (!length)
            return false;
        for (int i = 0; i < *length; ++i) {
            auto b = in.byte();
            if (!b)
                return false;
            char c = char(*b);
            action.text.push_back(isLineBreak(c) ? ' ' : c);
        }
        return true;
    }
    switch (action.kind) {
    case ActionKind::Wait:
        if (auto ms = in.word()) {
            action.value = std::min<std::int32_t>(*ms, maxWaitMilliseconds);
            return true;
        }
        return false;
    case ActionKind::Command:
        if (auto b = in.byte()) {
            action.value = *b < smallCommandFrom ? commandBase + *b : *b - smallCommandFrom;
            return true;
        }
        return false;
    case ActionKind::Answer:
        if (auto b = in.byte()) {
            action.answer = ui::MessageBoxResult(*b % 3);
            return true;
        }
        return false;
    case ActionKind::Dialog:
        if (auto count = in.byte()) {
            for (int i = 0; i < *count % (maxClicks + 1); ++i) {
                auto b = in.byte();
                if (!b)
                    return false;
                action.clicks.push_back(*b < smallControlFrom ? controlBase + *b : *b - smallControlFrom);
            }
            return true;
        }
        return false;
    case ActionKind::Select:
        if (auto b = in.byte()) {
            action.value = std::int8_t(*b);
            return true;
        }
        return false;
    case ActionKind::KeyHold:
        if (auto b = in.byte()) {
            action.value = *b;
            return true;
        }
        return false;
    case ActionKind::Wheel:
    case ActionKind::ShiftWheel:
        if (auto b = in.byte()) {
            action.value = std::clamp<std::int32_t>(std::int8_t(*b), -mostNotches, mostNotches);
            return true;
        }
        return false;
    default:
        return true;
    }
}

// Appends the arguments of the action other than its kind byte and point;
// false when the byte form cannot hold them.
bool writeArguments(Action const& action, std::vector<std::uint8_t>& out)
{
    if (takesKey(action.kind)) {
        auto key = keyByte(action.key.key);
        if (!key || (std::uint8_t(action.key.modifiers) & ~modifierBits) != 0)
            return false;
        out.push_back(std::uint8_t(action.key.modifiers));
        out.push_back(*key);
    }
    if (takesText(action.kind)) {
        if (action.text.size() > longestCodedText || std::ranges::any_of(action.text, isLineBreak))
            return false;
        out.push_back(std::uint8_t(action.text.size()));
        out.insert(out.end(), action.text.begin(), action.text.end());
        return true;
    }
    switch (action.kind) {
    case ActionKind::Wait:
        if (action.value < 0 || action.value > maxWaitMilliseconds)
            return false;
        putWord(out, std::uint16_t(action.value));
        return true;
    case ActionKind::Command:
        if (auto b = commandByte(action.value)) {
            out.push_back(*b);
            return true;
        }
        return false;
    case ActionKind::Answer:
        out.push_back(std::uint8_t(action.answer));
        return true;
    case ActionKind::Dialog: {
        std::vector<std::uint8_t> clicks;
        for (ui::ControlId id : action.clicks) {
            if (auto b = controlByte(id))
                clicks.push_back(*b);
        }
        if (clicks.size() != action.clicks.size() || clicks.size() > std::size_t(maxClicks))
            return false;
        out.push_back(std::uint8_t(clicks.size()));
        out.insert(out.end(), clicks.begin(), clicks.end());
        return true;
    }
    case ActionKind::Select:
        if (action.value < -128 || action.value > 127)
            return false;
        out.push_back(std::uint8_t(std::int8_t(action.value)));
        return true;
    case ActionKind::KeyHold:
        if (action.value < 0 || action.value > 255)
            return false;
        out.push_back(std::uint8_t(action.value));
        return true;
    case ActionKind::Wheel:
    case ActionKind::ShiftWheel:
        if (action.value < -mostNotches || action.value > mostNotches)
            return false;
        out.push_back(std::uint8_t(std::int8_t(action.value)));
        return true;
    default:
        return true;
    }
}

}

bool isCoded(ActionKind kind) { return std::ranges::find(codedKinds, kind) != std::end(codedKinds); }

std::span<ui::KeySym const> codedKeys()
{
    static std::vector<ui::KeySym> const keys = makeCodedKeys();
    return keys;
}

std::vector<Action> decodeActions(std::span<std::uint8_t const> bytes)
{
    std::vector<Action> actions;
    ByteReader in(bytes);
    while (auto kindByte = in.byte()) {
        Action action;
        action.kind = kindOfByte(*kindByte);
        if (takesCodedPoint(action.kind) && !readPoint(in, *kindByte, action.point))
            break;
        if (!readArguments(in, action))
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
        std::vector<std::uint8_t> bytes { kind };
        if (takesCodedPoint(action.kind)) {
            auto withPoint = pointBytes(kind, action.point);
            if (!withPoint) {
                ++left;
                continue;
            }
            bytes = std::move(*withPoint);
        }
        if (!writeArguments(action, bytes)) {
            ++left;
            continue;
        }
        out.insert(out.end(), bytes.begin(), bytes.end());
    }
    if (skipped)
        *skipped = left;
    return out;
}

namespace {

bool isNamedCommand(Action const& action) { return action.kind == ActionKind::Command && !action.text.empty(); }

}

std::vector<Action> seedActions(std::istream& text)
{
    std::vector<Action> actions;
    script::ScriptReader reader(text);
    while (true) {
        auto next = reader.next();
        if (next && !next.value())
            return actions;
        // A command by name is left out: the byte form holds numbers, and
        // each named script has its twin by numbers among the seeds.
        if (next && isCoded(next.value()->kind) && !isNamedCommand(*next.value()))
            actions.push_back(*next.value());
    }
}

}
