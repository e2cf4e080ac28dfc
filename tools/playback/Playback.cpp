#include "Playback.h"

#include "script/Player.h"
#include "script/Script.h"
#include "ui/MessageBox.h"

#include <istream>
#include <ostream>
#include <string>

namespace playback {

namespace {

std::string const& buttonsWord(ui::MessageBoxButtons buttons)
{
    static std::string const ok = "ok";
    static std::string const yesNo = "yesno";
    return buttons == ui::MessageBoxButtons::YesNo ? yesNo : ok;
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

// What playing reports, as lines of playback's output.
class Printer final : public script::PlayObserver {
public:
    Printer(std::ostream& out, std::ostream& err)
        : m_out(out)
        , m_err(err)
    {
    }

    void commandDisabled(ui::CommandId id) override { m_out << "disabled " << script::commandText(id) << '\n'; }

    void messageBoxAnswered(ui::MessageBoxRequest const& request, ui::MessageBoxResult answer) override
    {
        m_out << "msgbox " << oneLine(request.caption) << " | " << oneLine(request.text) << " | "
              << buttonsWord(request.buttons) << " -> " << script::answerWord(answer) << '\n';
    }

    // Flushed at once: a process watching the output learns from a dump that
    // the script has come this far, e.g. that the program is up.
    void dumped(std::string const& state) override { m_out << state << '\n'
                                                           << std::flush; }

    void warned(int line, std::string const& message) override { error(line, message); }

    void error(int line, std::string const& message) { m_err << "playback: line " << line << ": " << message << '\n'; }

private:
    std::ostream& m_out;
    std::ostream& m_err;
};

}

int run(ui::ProgramDescription const& program, std::istream& lines, std::ostream& out, std::ostream& err)
{
    Printer printer(out, err);
    script::Player player(program, printer);
    auto started = player.start();
    if (!started) {
        err << "playback: " << started.error().message << '\n';
        return failed;
    }
    script::ScriptReader reader(lines);
    while (true) {
        auto next = reader.next();
        if (!next) {
            out.flush();
            err << "playback: " << next.error().message << '\n';
            return scriptError;
        }
        if (!next.value())
            break;
        auto played = player.play(*next.value(), reader.line());
        if (!played) {
            out.flush();
            printer.error(reader.line(), played.error().message);
            return failed;
        }
    }
    out.flush();
    return succeeded;
}

}
