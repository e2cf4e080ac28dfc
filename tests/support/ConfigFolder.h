#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>

namespace navkit::test {

// The settings folder of one test, in place of the user's: XDG_CONFIG_HOME
// points into it while the object lives, so a program started meanwhile
// keeps its settings and its work there, and the next one started finds
// them.
class ConfigFolder {
public:
    explicit ConfigFolder(std::string_view program)
        : m_program(program)
    {
        static int serial = 0;
        m_path = std::filesystem::temp_directory_path()
            / (m_program + "_test." + std::to_string(getpid()) + "." + std::to_string(serial++));
        std::filesystem::remove_all(m_path);
        std::filesystem::create_directories(m_path);
        if (char const* old = std::getenv("XDG_CONFIG_HOME"))
            m_previous = old;
        setenv("XDG_CONFIG_HOME", m_path.c_str(), 1);
    }
    ~ConfigFolder()
    {
        if (m_previous)
            setenv("XDG_CONFIG_HOME", m_previous->c_str(), 1);
        else
            unsetenv("XDG_CONFIG_HOME");
        std::filesystem::remove_all(m_path);
    }
    ConfigFolder(ConfigFolder const&) = delete;
    ConfigFolder& operator=(ConfigFolder const&) = delete;

    std::filesystem::path const& path() const { return m_path; }
    std::filesystem::path settingsFile() const { return m_path / m_program / "settings.reg"; }

    void writeSettings(std::string const& content) const
    {
        std::filesystem::create_directories(settingsFile().parent_path());
        std::ofstream(settingsFile(), std::ios::binary) << content;
    }

    std::string readSettings() const
    {
        std::ifstream file(settingsFile(), std::ios::binary);
        return { std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>() };
    }

private:
    std::string m_program;
    std::filesystem::path m_path;
    std::optional<std::string> m_previous;
};

}
