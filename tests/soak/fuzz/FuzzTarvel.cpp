// libFuzzer target: the slide rule under an action stream.

#include "FuzzProgram.h"
#include "TarvelInvariants.h"

#include "TarvelProgram.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    navkit::soak::useSettingsFolderOfThisRun();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    auto checker = navkit::soak::tarvelInvariants();
    navkit::soak::fuzzProgram(tarvelProgram(), *checker, data, size);
    return 0;
}
