#include "Playback.h"

#include "gfx/PngWriter.h"
#include "ui/HeadlessHost.h"
#include "ui/ListBox.h"
#include "ui/ModalSession.h"
#include "ui/ProgramDescription.h"

#include <charconv>
#include <cstdio>
#include <deque>
#include <istream>
#include <limits>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace playback {

namespace {

struct ScriptError {
    std::string message;
};

struct WriteError {
    std::string message;
};

struct QueuedAnswer {
    int line;
    ui::MessageBoxResult answer;
};

struct QueuedDialog {
    int line;
    std::vector<ui::ControlId> clicks;
};

std::string const& buttonsWord(ui::MessageBoxButtons buttons)
{
    static std::string const ok = "ok";
    static std::string const yesNo = "yesno";
    return buttons == ui::MessageBoxButtons::YesNo ? yesNo : ok;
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

// A box's text on one line: a line break shows as \n.
std::string oneLine(std::string const& text)
{
    std::string out;
    for (char c : text) {
        if (c == '\n')
            out += "\\n";
        else if (c != '\r')
            out.push_back(c);
    }
    return out;
}

std::vector<std::string> wordsOf(std::string const& line)
{
    std::string content = line.substr(0, line.find('#'));
    std::vector<std::string> words;
    std::istringstream stream(content);
    std::string word;
    while (stream >> word)
        words.push_back(word);
    return words;
}

class Player {
public:
    Player(ui::ProgramDescription const& program, std::ostream& out, std::ostream& err)
        : m_program(program)
        , m_host(program)
        , m_out(out)
        , m_err(err)
    {
        m_host.setModalHandler([this](ui::ModalSession& session) { answer(session); });
    }

    bool start()
    {
        auto started = m_host.start();
        if (!started)
            m_err << "playback: " << started.error().message << '\n';
        return bool(started);
    }

    void play(int line, std::vector<std::string> const& words)
    {
        m_line = line;
        std::string const& action = words[0];
        if (action == "down")
            m_host.press(point(words));
        else if (action == "move")
            m_host.move(point(words));
        else if (action == "up")
            m_host.release(point(words));
        else if (action == "tap")
            m_host.tap(point(words));
        else if (action == "dtap")
            m_host.doubleTap(point(words));
        else if (action == "hold")
            m_host.hold(point(words));
        else if (action == "wait")
            m_host.wait(ui::Milliseconds(milliseconds(words)));
        else if (action == "cmd")
            command(words);
        else if (action == "answer")
            queueAnswer(words);
        else if (action == "dialog")
            queueDialog(words);
        else if (action == "select")
            select(words);
        else if (action == "png")
            writePicture(words, m_host.shell().clientArea());
        else if (action == "screen")
            writePicture(words, m_host.shell().screen());
        else if (action == "dump")
            dump(words);
        else
            throw ScriptError { "unknown action \"" + action + "\"" };
    }

private:
    void expectArguments(std::vector<std::string> const& words, std::size_t count) const
    {
        if (words.size() != count + 1)
            throw ScriptError { "\"" + words[0] + "\" takes " + std::to_string(count) + (count == 1 ? " value" : " values") };
    }

    static std::optional<long long> parseInteger(std::string const& text, bool allowHex)
    {
        std::string_view digits = text;
        bool negative = false;
        if (!digits.empty() && (digits.front() == '-' || digits.front() == '+')) {
            negative = digits.front() == '-';
            digits.remove_prefix(1);
        }
        int base = 10;
        if (allowHex && digits.size() > 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
            base = 16;
            digits.remove_prefix(2);
        }
        if (digits.empty())
            return std::nullopt;
        long long value = 0;
        auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value, base);
        if (error != std::errc() || end != digits.data() + digits.size())
            return std::nullopt;
        return negative ? -value : value;
    }

    int integer(std::string const& text, char const* what, bool allowHex = false) const
    {
        auto value = parseInteger(text, allowHex);
        if (!value || *value < std::numeric_limits<int>::min() || *value > std::numeric_limits<int>::max())
            throw ScriptError { "\"" + text + "\" is not a number (" + what + ")" };
        return int(*value);
    }

    gfx::Point point(std::vector<std::string> const& words) const
    {
        expectArguments(words, 2);
        return { integer(words[1], "x"), integer(words[2], "y") };
    }

    long long milliseconds(std::vector<std::string> const& words) const
    {
        expectArguments(words, 1);
        auto value = parseInteger(words[1], false);
        // A day of waiting at most: the clock only ever moves forward.
        if (!value || *value < 0 || *value > 86'400'000)
            throw ScriptError { "\"" + words[1] + "\" is not a number of milliseconds from 0 to 86400000" };
        return *value;
    }

    void command(std::vector<std::string> const& words)
    {
        expectArguments(words, 1);
        int id = integer(words[1], "command", true);
        if (m_host.shell().runCommand(id) == ui::CommandOutcome::Disabled) {
            char text[32];
            std::snprintf(text, sizeof text, "disabled 0x%04x", unsigned(id));
            m_out << text << '\n';
        }
    }

    void queueAnswer(std::vector<std::string> const& words)
    {
        expectArguments(words, 1);
        std::string const& word = words[1];
        ui::MessageBoxResult answer;
        if (word == "yes")
            answer = ui::MessageBoxResult::Yes;
        else if (word == "no")
            answer = ui::MessageBoxResult::No;
        else if (word == "ok")
            answer = ui::MessageBoxResult::Ok;
        else
            throw ScriptError { "\"" + word + "\" is not an answer (yes, no, ok)" };
        m_answers.push_back({ m_line, answer });
    }

    void queueDialog(std::vector<std::string> const& words)
    {
        QueuedDialog dialog { m_line, {} };
        for (std::size_t i = 1; i < words.size(); ++i)
            dialog.clicks.push_back(integer(words[i], "control", true));
        m_dialogs.push_back(std::move(dialog));
    }

    void select(std::vector<std::string> const& words)
    {
        expectArguments(words, 1);
        int index = integer(words[1], "item");
        ui::ListBox* list = m_host.shell().shownListBox();
        if (!list) {
            m_err << "playback: line " << m_line << ": no list is shown\n";
            return;
        }
        list->setSelection(index);
    }

    void writePicture(std::vector<std::string> const& words, gfx::Bitmap const& picture)
    {
        expectArguments(words, 1);
        auto written = gfx::writePng(picture, words[1]);
        if (!written)
            throw WriteError { written.error().message };
    }

    void dump(std::vector<std::string> const& words)
    {
        expectArguments(words, 0);
        ui::FrameWindow const* window = m_host.shell().mainWindow();
        // Flushed at once: a process watching the output learns from a dump
        // that the script has come this far, e.g. that the program is up.
        m_out << (window && m_program.dumpState ? m_program.dumpState(*window) : "{}") << '\n' << std::flush;
    }

    void answer(ui::ModalSession& session)
    {
        if (session.kind() == ui::ModalKind::MessageBox)
            answerMessageBox(static_cast<ui::MessageBoxSession&>(session));
        else
            runDialog(static_cast<ui::DialogSession&>(session));
    }

    void answerMessageBox(ui::MessageBoxSession& box)
    {
        ui::MessageBoxRequest const& request = box.request();
        ui::MessageBoxResult answer = ui::defaultAnswer(request.buttons);
        if (!m_answers.empty()) {
            QueuedAnswer queued = m_answers.front();
            m_answers.pop_front();
            if (ui::offers(request.buttons, queued.answer))
                answer = queued.answer;
            else
                m_err << "playback: line " << queued.line << ": the box offers no " << answerWord(queued.answer) << '\n';
        }
        m_out << "msgbox " << oneLine(request.caption) << " | " << oneLine(request.text) << " | "
              << buttonsWord(request.buttons) << " -> " << answerWord(answer) << '\n';
        box.answer(answer);
    }

    void runDialog(ui::DialogSession& dialog)
    {
        if (!m_dialogs.empty()) {
            QueuedDialog queued = std::move(m_dialogs.front());
            m_dialogs.pop_front();
            for (ui::ControlId id : queued.clicks) {
                if (dialog.isFinished())
                    break;
                if (!dialog.clickControl(id))
                    m_err << "playback: line " << queued.line << ": dialog " << dialog.templateId() << " has no control "
                          << id << " to click\n";
            }
        }
        if (!dialog.isFinished())
            dialog.close();
    }

    ui::ProgramDescription const& m_program;
    ui::HeadlessHost m_host;
    std::ostream& m_out;
    std::ostream& m_err;
    int m_line { 0 };
    std::deque<QueuedAnswer> m_answers;
    std::deque<QueuedDialog> m_dialogs;
};

}

int run(ui::ProgramDescription const& program, std::istream& script, std::ostream& out, std::ostream& err)
{
    Player player(program, out, err);
    if (!player.start())
        return failed;
    std::string line;
    int number = 0;
    while (std::getline(script, line)) {
        ++number;
        std::vector<std::string> words = wordsOf(line);
        if (words.empty())
            continue;
        try {
            player.play(number, words);
        } catch (ScriptError const& error) {
            out.flush();
            err << "playback: line " << number << ": " << error.message << '\n';
            return scriptError;
        } catch (WriteError const& error) {
            out.flush();
            err << "playback: line " << number << ": " << error.message << '\n';
            return failed;
        }
    }
    out.flush();
    return succeeded;
}

}
