#include "Action.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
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

char const* actionWord(ActionKind kind)
{
    switch (kind) {
    case ActionKind::Down:
        return "down";
    case ActionKind::Move:
        return "move";
    case ActionKind::Up:
        return "up";
    case ActionKind::Tap:
        return "tap";
    case ActionKind::DoubleTap:
        return "dtap";
    case ActionKind::Hold:
        return "hold";
    case ActionKind::Wait:
        return "wait";
    case ActionKind::Command:
        return "cmd";
    case ActionKind::Answer:
        return "answer";
    case ActionKind::Dialog:
        return "dialog";
    case ActionKind::Select:
        return "select";
    }
    return "wait";
}

char const* answerWord(ui::MessageBoxResult answer)
{
    switch (answer) {
    case ui::MessageBoxResult::Yes:
        return "yes";
    case ui::MessageBoxResult::No:
        return "no";
    case ui::MessageBoxResult::Ok:
        break;
    }
    return "ok";
}

std::vector<std::string_view> wordsOf(std::string_view line)
{
    line = line.substr(0, line.find('#'));
    std::vector<std::string_view> words;
    std::size_t at = 0;
    while (at < line.size()) {
        std::size_t start = line.find_first_not_of(" \t\r", at);
        if (start == std::string_view::npos)
            break;
        std::size_t end = line.find_first_of(" \t\r", start);
        if (end == std::string_view::npos)
            end = line.size();
        words.push_back(line.substr(start, end - start));
        at = end;
    }
    return words;
}

// Decimal, or hexadecimal with 0x, with an optional sign; as playback reads
// numbers.
std::optional<std::int32_t> integerOf(std::string_view text)
{
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    int base = 10;
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        text.remove_prefix(2);
    }
    long long value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    value = negative ? -value : value;
    if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return std::int32_t(value);
}

std::optional<ActionKind> kindOf(std::string_view word)
{
    for (int k = 0; k < actionKindCount; ++k) {
        if (word == actionWord(ActionKind(k)))
            return ActionKind(k);
    }
    return std::nullopt;
}

class ByteReader {
public:
    explicit ByteReader(std::span<std::uint8_t const> bytes) : m_bytes(bytes) { }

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

bool takesPoint(ActionKind kind)
{
    switch (kind) {
    case ActionKind::Down:
    case ActionKind::Move:
    case ActionKind::Up:
    case ActionKind::Tap:
    case ActionKind::DoubleTap:
    case ActionKind::Hold:
        return true;
    default:
        return false;
    }
}

std::string playbackLine(Action const& action)
{
    std::string line = actionWord(action.kind);
    char number[32];
    if (takesPoint(action.kind)) {
        std::snprintf(number, sizeof number, " %d %d", action.point.x, action.point.y);
        line += number;
        return line;
    }
    switch (action.kind) {
    case ActionKind::Wait:
    case ActionKind::Select:
        std::snprintf(number, sizeof number, " %d", action.value);
        line += number;
        break;
    case ActionKind::Command:
        std::snprintf(number, sizeof number, " 0x%04x", unsigned(action.value));
        line += number;
        break;
    case ActionKind::Answer:
        line += ' ';
        line += answerWord(action.answer);
        break;
    case ActionKind::Dialog:
        for (ui::ControlId id : action.clicks) {
            std::snprintf(number, sizeof number, " %d", id);
            line += number;
        }
        break;
    default:
        break;
    }
    return line;
}

std::optional<Action> parsePlaybackLine(std::string_view line)
{
    std::vector<std::string_view> words = wordsOf(line);
    if (words.empty())
        return std::nullopt;
    auto kind = kindOf(words[0]);
    if (!kind)
        return std::nullopt;
    Action action;
    action.kind = *kind;
    if (takesPoint(*kind)) {
        if (words.size() != 3)
            return std::nullopt;
        auto x = integerOf(words[1]);
        auto y = integerOf(words[2]);
        if (!x || !y)
            return std::nullopt;
        action.point = { *x, *y };
        return action;
    }
    switch (*kind) {
    case ActionKind::Wait:
    case ActionKind::Command:
    case ActionKind::Select: {
        if (words.size() != 2)
            return std::nullopt;
        auto value = integerOf(words[1]);
        if (!value || (*kind == ActionKind::Wait && *value < 0))
            return std::nullopt;
        action.value = *value;
        return action;
    }
    case ActionKind::Answer:
        if (words.size() != 2)
            return std::nullopt;
        if (words[1] == "yes")
            action.answer = ui::MessageBoxResult::Yes;
        else if (words[1] == "no")
            action.answer = ui::MessageBoxResult::No;
        else if (words[1] == "ok")
            action.answer = ui::MessageBoxResult::Ok;
        else
            return std::nullopt;
        return action;
    case ActionKind::Dialog:
        for (std::size_t i = 1; i < words.size(); ++i) {
            auto id = integerOf(words[i]);
            if (!id)
                return std::nullopt;
            action.clicks.push_back(*id);
        }
        return action;
    default:
        return std::nullopt;
    }
}

std::vector<Action> decodeActions(std::span<std::uint8_t const> bytes)
{
    std::vector<Action> actions;
    ByteReader in(bytes);
    while (auto kindByte = in.byte()) {
        Action action;
        action.kind = ActionKind((*kindByte & 0x3f) % actionKindCount);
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
        auto kind = std::uint8_t(action.kind);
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

}
