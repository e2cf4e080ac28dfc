// Loading a settings file of just under the reader's limit, against reading
// the same bytes into memory as the floor any load costs. Two shapes: many
// small keys (each a section of its own) and one key of many values, some
// named twice, so that a search or an erase per line would show as a square.

#include "store/SettingsStore.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// About 110,000 sections of a few bytes each, the calculator's key last.
std::string manyKeys()
{
    std::string const last = "[HKEY_CURRENT_USER\\Software\\Kestrom Ulor]\n\"ConfigFly\"=hex(4):02\n";
    std::string text = "Windows Registry Editor Version 5.00\n\n";
    for (int i = 0;; ++i) {
        std::string const section = "[S" + std::to_string(i) + "]\n";
        if (text.size() + section.size() + last.size() > store::maxSettingsFileSize)
            break;
        text += section;
    }
    return text + last;
}

std::string manyValues()
{
    std::string text = "Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\Software\\Kestrom Ulor]\n";
    for (int i = 0;; ++i) {
        // Every fourth line names a value again: the later one stands.
        std::string const line = "\"Value" + std::to_string(i % 4 == 3 ? i - 1 : i) + "\"=hex(4):02\n";
        if (text.size() + line.size() > store::maxSettingsFileSize)
            break;
        text += line;
    }
    return text;
}

// A folder of the run's own, gone when the run ends.
struct BenchFolder {
    fs::path path = fs::temp_directory_path() / ("store_bench_" + std::to_string(::getpid()));
    BenchFolder() { fs::create_directories(path); }
    ~BenchFolder()
    {
        std::error_code error;
        fs::remove_all(path, error);
    }
};

// The file, written once into that folder.
fs::path fileWith(std::string const& name, std::string const& text)
{
    static BenchFolder const folder;
    auto const file = folder.path / name;
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
    return file;
}

fs::path const& manyKeysFile()
{
    static fs::path const file = fileWith("keys.reg", manyKeys());
    return file;
}

fs::path const& manyValuesFile()
{
    static fs::path const file = fileWith("values.reg", manyValues());
    return file;
}

std::string readBytes(fs::path const& file)
{
    std::string bytes(store::maxSettingsFileSize + 1, '\0');
    int const fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    std::size_t filled = 0;
    for (ssize_t got; (got = ::read(fd, bytes.data() + filled, bytes.size() - filled)) > 0;)
        filled += std::size_t(got);
    ::close(fd);
    bytes.resize(filled);
    return bytes;
}

void BM_ReadBytesOfManyKeys(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(readBytes(manyKeysFile()));
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(fs::file_size(manyKeysFile())));
}
BENCHMARK(BM_ReadBytesOfManyKeys)->Unit(benchmark::kMillisecond);

void BM_LoadManyKeys(benchmark::State& state)
{
    store::SettingsStore const store(manyKeysFile());
    for (auto _ : state) {
        auto key = store.openKey("Software\\Kestrom Ulor");
        if (!key)
            state.SkipWithError("the last key did not load");
        benchmark::DoNotOptimize(key);
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(fs::file_size(manyKeysFile())));
}
BENCHMARK(BM_LoadManyKeys)->Unit(benchmark::kMillisecond);

void BM_ReadBytesOfManyValues(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(readBytes(manyValuesFile()));
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(fs::file_size(manyValuesFile())));
}
BENCHMARK(BM_ReadBytesOfManyValues)->Unit(benchmark::kMillisecond);

void BM_LoadManyValues(benchmark::State& state)
{
    store::SettingsStore const store(manyValuesFile());
    for (auto _ : state) {
        auto key = store.openKey("Software\\Kestrom Ulor");
        if (!key || !key->queryValue("Value2"))
            state.SkipWithError("the key did not load");
        benchmark::DoNotOptimize(key);
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(fs::file_size(manyValuesFile())));
}
BENCHMARK(BM_LoadManyValues)->Unit(benchmark::kMillisecond);

}
