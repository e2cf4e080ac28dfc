#pragma once

#include <string>

namespace ui {

enum class MessageBoxButtons {
    Ok,
    YesNo,
};

enum class MessageBoxIcon {
    None,
    Question,
    Exclamation,
};

enum class MessageBoxResult {
    Ok,
    Yes,
    No,
};

// What a message box shows. Caption and text are UTF-8; the text may hold
// line breaks, which start new lines in the box.
struct MessageBoxRequest {
    std::string text;
    std::string caption;
    MessageBoxButtons buttons { MessageBoxButtons::Ok };
    MessageBoxIcon icon { MessageBoxIcon::None };
};

// The answer a box gives when it is closed without a button: the safe one,
// No for a question and OK for a notice.
constexpr MessageBoxResult defaultAnswer(MessageBoxButtons buttons)
{
    return buttons == MessageBoxButtons::YesNo ? MessageBoxResult::No : MessageBoxResult::Ok;
}

constexpr bool offers(MessageBoxButtons buttons, MessageBoxResult answer)
{
    if (buttons == MessageBoxButtons::YesNo)
        return answer == MessageBoxResult::Yes || answer == MessageBoxResult::No;
    return answer == MessageBoxResult::Ok;
}

}
