#include "script/Script.h"

#include "ui/IntegerText.h"
#include "ui/Resources.h"

#include <algorithm>
#include <array>
#include <istream>
#include <span>
#include <sstream>

namespace script {

namespace {

// Room for the arguments of any action.
constexpr std::size_t mostArguments = 4;

constexpr long long longestKeyRepeat = 1000;
constexpr long long mostWheelNotches = 100;

struct Syntax {
    ActionKind kind;
    std::string_view word;
    std::array<Argument, mostArguments> argumentSlots;
    std::size_t argumentCount;

    std::span<Argument const> arguments() const { return { argumentSlots.data(), argumentCount }; }
    // Controls, and an answer by keys, take the rest of the line, so such an
    // action takes any number of words.
    bool takesAnyCount() const
    {
        return argumentCount > 0
            && (argumentSlots[argumentCount - 1] == Argument::Controls || argumentSlots[argumentCount - 1] == Argument::Answer);
    }
};

template<typename... Arguments>
constexpr Syntax syntax(ActionKind kind, std::string_view word, Arguments... arguments)
{
    static_assert(sizeof...(Arguments) <= mostArguments);
    return { kind, word, { arguments... }, sizeof...(Arguments) };
}

using enum Argument;

constexpr Syntax syntaxes[] = {
#define SCRIPT_ACTION_SYNTAX(name, word, ...) syntax(ActionKind::name, word __VA_OPT__(, ) __VA_ARGS__),
    ENUMERATE_SCRIPT_ACTIONS(SCRIPT_ACTION_SYNTAX)
#undef SCRIPT_ACTION_SYNTAX
};

// The table and ActionKind come from the one list, in its order.
Syntax const& syntaxOf(ActionKind kind) { return syntaxes[std::size_t(kind)]; }

Syntax const* syntaxNamed(std::string_view word)
{
    auto found = std::ranges::find(syntaxes, word, &Syntax::word);
    return found == std::end(syntaxes) ? nullptr : found;
}

struct AnswerName {
    ui::MessageBoxResult answer;
    std::string_view word;
};

constexpr AnswerName answerNames[] = {
    { ui::MessageBoxResult::Yes, "yes" },
    { ui::MessageBoxResult::No, "no" },
    { ui::MessageBoxResult::Ok, "ok" },
};

std::optional<ui::MessageBoxResult> answerOf(std::string_view word)
{
    for (AnswerName const& name : answerNames) {
        if (name.word == word)
            return name.answer;
    }
    return std::nullopt;
}

constexpr std::string_view modalKeyPrefix = "key:";

std::optional<ui::KeyEvent> modalKeyOf(std::string_view word)
{
    if (!word.starts_with(modalKeyPrefix))
        return std::nullopt;
    return ui::parseKeyName(word.substr(modalKeyPrefix.size()));
}

std::string modalKeyWord(ui::KeyEvent const& key) { return std::string(modalKeyPrefix) + ui::keyName(key); }

// A `#` ends the line; blanks, as a C stream skips them, part the words.
std::vector<std::string_view> wordsOf(std::string_view line)
{
    constexpr std::string_view blanks = " \t\n\v\f\r";
    line = line.substr(0, line.find('#'));
    std::vector<std::string_view> words;
    std::size_t start = line.find_first_not_of(blanks);
    while (start != std::string_view::npos) {
        std::size_t end = std::min(line.find_first_of(blanks, start), line.size());
        words.push_back(line.substr(start, end - start));
        start = line.find_first_not_of(blanks, end);
    }
    return words;
}

struct NumberRule {
    ui::IntegerBase base;
    ui::IntegerRange range;
};

NumberRule numberRule(Argument argument)
{
    switch (argument) {
    case Milliseconds:
        // A day of waiting at most: the clock only ever moves forward.
        return { ui::IntegerBase::Decimal, { 0, longestWaitMilliseconds } };
    case Command:
    case Controls:
        return { ui::IntegerBase::DecimalOrHex, ui::intRange };
    case Repeats:
        return { ui::IntegerBase::Decimal, { 0, longestKeyRepeat } };
    case Notches:
        return { ui::IntegerBase::Decimal, { -mostWheelNotches, mostWheelNotches } };
    default:
        return { ui::IntegerBase::Decimal, ui::intRange };
    }
}

// What the argument's word has to be, for the error when it is not.
std::string expectation(Argument argument)
{
    switch (argument) {
    case X:
        return "a number (x)";
    case Y:
        return "a number (y)";
    case Milliseconds:
        return "a number of milliseconds from 0 to " + std::to_string(longestWaitMilliseconds);
    case Command:
        return "a number (command)";
    case Item:
        return "a number (item)";
    case Answer: {
        std::string words;
        for (AnswerName const& name : answerNames)
            words += std::string(words.empty() ? "" : ", ") + std::string(name.word);
        return "an answer (" + words + ")";
    }
    case Controls:
        return "a number (control)";
    case File:
        return "a file name";
    case Key:
        return "a key (e.g. Return, ctrl+z, shift+Left, KP_Enter)";
    case Repeats:
        return "a number of repeats from 0 to " + std::to_string(longestKeyRepeat);
    case Notches:
        return "a number of notches from -" + std::to_string(mostWheelNotches) + " to " + std::to_string(mostWheelNotches);
    case Text:
        return "a text";
    }
    return {};
}

// Reads one word into the member of the action that the argument fills;
// false when the word is not what the argument takes.
bool readArgument(Argument argument, std::string_view word, Action& action)
{
    if (argument == Answer || argument == Controls) {
        if (auto key = modalKeyOf(word)) {
            action.modalKeys.push_back({ action.clicks.size(), *key });
            return true;
        }
    }
    if (argument == Answer) {
        auto answer = answerOf(word);
        if (answer)
            action.answer = *answer;
        return answer.has_value();
    }
    if (argument == File) {
        action.file = word;
        return true;
    }
    if (argument == Key) {
        auto key = ui::parseKeyName(word);
        if (key)
            action.key = *key;
        return key.has_value();
    }
    // A command by the name its program's definitions give it: the player
    // looks it up, as only it knows the program.
    if (argument == Command && ui::isName(word)) {
        action.text = std::string(word);
        return true;
    }
    NumberRule rule = numberRule(argument);
    auto number = ui::parseInteger(word, rule.base, rule.range);
    if (!number)
        return false;
    auto value = std::int32_t(*number);
    switch (argument) {
    case X:
        action.point.x = value;
        break;
    case Y:
        action.point.y = value;
        break;
    case Controls:
        action.clicks.push_back(value);
        break;
    default:
        action.value = value;
        break;
    }
    return true;
}

void writeArgument(Argument argument, Action const& action, std::string& line)
{
    switch (argument) {
    case X:
        line += std::to_string(action.point.x);
        return;
    case Y:
        line += std::to_string(action.point.y);
        return;
    case Milliseconds:
    case Item:
    case Repeats:
    case Notches:
        line += std::to_string(action.value);
        return;
    case Key:
        line += ui::keyName(action.key);
        return;
    case Text:
        line += action.text;
        return;
    case Command:
        if (!action.text.empty()) {
            line += action.text;
            return;
        }
        // The hexadecimal form reads back as a positive number only.
        line += action.value >= 0 ? commandText(action.value) : std::to_string(action.value);
        return;
    case Answer:
    case Controls: {
        if (argument == Answer && action.modalKeys.empty()) {
            line += answerWord(action.answer);
            return;
        }
        std::vector<std::string> words;
        auto keysBefore = [&](std::size_t click) {
            for (ModalKey const& key : action.modalKeys) {
                if (key.beforeClick == click)
                    words.push_back(modalKeyWord(key.key));
            }
        };
        for (std::size_t i = 0; i < action.clicks.size(); ++i) {
            keysBefore(i);
            words.push_back(std::to_string(action.clicks[i]));
        }
        keysBefore(action.clicks.size());
        for (std::size_t i = 0; i < words.size(); ++i)
            line += (i == 0 ? "" : " ") + words[i];
        return;
    }
    case File:
        line += action.file;
        return;
    }
}

// A line whose action takes the rest of the line as its text: the word,
// one blank, then the text as it stands (a carriage return of a CRLF file
// ends it).
std::optional<Action> textAction(std::string_view line)
{
    constexpr std::string_view blanks = " \t\v\f";
    std::size_t const start = line.find_first_not_of(blanks);
    if (start == std::string_view::npos)
        return std::nullopt;
    std::size_t end = line.find_first_of(" \t\v\f\r\n", start);
    std::string_view const word = line.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    auto found = std::ranges::find(syntaxes, word, &Syntax::word);
    if (found == std::end(syntaxes) || found->argumentCount != 1 || found->argumentSlots[0] != Text)
        return std::nullopt;
    std::string_view text = end == std::string_view::npos ? std::string_view {} : line.substr(end);
    if (!text.empty() && text.front() != '\r' && text.front() != '\n')
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == '\r' || text.back() == '\n'))
        text.remove_suffix(1);
    Action action;
    action.kind = found->kind;
    action.text = text;
    return action;
}

std::string quoted(std::string_view word) { return "\"" + std::string(word) + "\""; }

constexpr std::string_view thenWord = "then";

gfx::Error wrongCount(Syntax const& syntax)
{
    std::size_t count = syntax.argumentCount;
    return gfx::Error { quoted(syntax.word) + " takes " + std::to_string(count) + (count == 1 ? " value" : " values") };
}

}

std::string_view actionWord(ActionKind kind) { return syntaxOf(kind).word; }

bool takesPoint(ActionKind kind)
{
    auto arguments = syntaxOf(kind).arguments();
    return arguments.size() == 2 && arguments[0] == X && arguments[1] == Y;
}

std::string_view answerWord(ui::MessageBoxResult answer)
{
    for (AnswerName const& name : answerNames) {
        if (name.answer == answer)
            return name.word;
    }
    return {};
}

std::string commandText(ui::CommandId command) { return ui::hexText(unsigned(command)); }

gfx::Result<std::optional<Action>> parseLine(std::string_view line)
{
    if (auto text = textAction(line))
        return std::optional<Action>(std::move(*text));
    std::vector<std::string_view> words = wordsOf(line);
    if (words.empty())
        return std::optional<Action>();
    // `then answer …`, `then dialog …`: the answer of the box that the line
    // before opened.
    AnswerPlace place = AnswerPlace::Ahead;
    if (words[0] == thenWord) {
        if (words.size() < 2 || (words[1] != actionWord(ActionKind::Answer) && words[1] != actionWord(ActionKind::Dialog)))
            return gfx::Error { quoted(thenWord) + " takes \"answer\" or \"dialog\"" };
        place = AnswerPlace::AfterItsBox;
        words.erase(words.begin());
    }
    Syntax const* found = syntaxNamed(words[0]);
    if (!found)
        return gfx::Error { "unknown action " + quoted(words[0]) };
    if (!found->takesAnyCount() && words.size() != found->argumentCount + 1)
        return wrongCount(*found);
    // An answer is one word, or keys that give it.
    if (found->kind == ActionKind::Answer && words.size() != 2
        && (words.size() < 2 || !std::ranges::all_of(words.begin() + 1, words.end(), [](std::string_view word) { return modalKeyOf(word).has_value(); })))
        return gfx::Error { quoted(found->word) + " takes an answer or keys" };
    Action action;
    action.kind = found->kind;
    action.answerPlace = place;
    std::span<Argument const> arguments = found->arguments();
    for (std::size_t i = 1; i < words.size(); ++i) {
        Argument argument = arguments[std::min(i, arguments.size()) - 1];
        if (!readArgument(argument, words[i], action))
            return gfx::Error { quoted(words[i]) + " is not " + expectation(argument) };
    }
    return std::optional<Action>(std::move(action));
}

gfx::Result<std::optional<Action>> ScriptReader::next()
{
    std::string line;
    while (std::getline(m_script, line)) {
        ++m_line;
        auto parsed = parseLine(line);
        if (!parsed)
            return gfx::Error { "line " + std::to_string(m_line) + ": " + parsed.error().message };
        if (parsed.value())
            return parsed;
    }
    return std::optional<Action>();
}

gfx::Result<std::vector<Action>> parseScript(std::string_view text)
{
    std::istringstream stream { std::string(text) };
    ScriptReader reader(stream);
    std::vector<Action> actions;
    while (true) {
        auto next = reader.next();
        if (!next)
            return next.error();
        if (!next.value())
            return actions;
        actions.push_back(std::move(*next.value()));
    }
}

std::string formatAction(Action const& action)
{
    Syntax const& syntax = syntaxOf(action.kind);
    std::string line = action.answerPlace == AnswerPlace::AfterItsBox ? std::string(thenWord) + " " : std::string();
    line += syntax.word;
    for (Argument argument : syntax.arguments()) {
        if (argument == Controls && action.clicks.empty() && action.modalKeys.empty())
            continue;
        line += ' ';
        writeArgument(argument, action, line);
    }
    return line;
}

}
