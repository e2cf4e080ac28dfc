#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace store {

// The text of a settings file that a host keeps for its stores where there
// is no file to keep it in: the web host, which keeps it in step with the
// page's local storage. Stores over it (SettingsStore::overText) read and
// save it as they would the file, in the same format; a text that is not an
// export gives the defaults and is written anew and whole at the next save.
// The program has one thread, and nothing else writes the text meanwhile, so
// a save needs no lock.
class SettingsText {
public:
    // Nothing kept yet (a first run) when given nothing.
    explicit SettingsText(std::optional<std::string> text)
        : m_text(std::move(text))
    {
    }

    std::optional<std::string> const& text() const { return m_text; }
    void setText(std::string text) { m_text = std::move(text); }

private:
    std::optional<std::string> m_text;
};

}
