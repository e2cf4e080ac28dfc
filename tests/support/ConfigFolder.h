#pragma once

#include "ui/HeadlessHost.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>

namespace navkit::test {

// The settings folder of one test, in place of the user's: the headless
// hosts made while the object lives hand their programs a store in it, so a
// program started meanwhile keeps its settings and its work there, and the
// next one started finds them.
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
        ui::HeadlessHost::setSettingsFolderForNewHosts(m_path);
    }
    ~ConfigFolder()
    {
        ui::HeadlessHost::setSettingsFolderForNewHosts(std::nullopt);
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
};

}
