#include "script/PlayReport.h"

#include "script/Script.h"

namespace script {

namespace {

std::string_view buttonsWord(ui::MessageBoxButtons buttons)
{
    return buttons == ui::MessageBoxButtons::YesNo ? "yesno" : "ok";
}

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

}

std::string disabledLine(ui::CommandId id) { return "disabled " + commandText(id); }

std::string messageBoxLine(ui::MessageBoxRequest const& request, ui::MessageBoxResult answer)
{
    return "msgbox " + oneLine(request.caption) + " | " + oneLine(request.text) + " | " + std::string(buttonsWord(request.buttons))
        + " -> " + std::string(answerWord(answer));
}

}
