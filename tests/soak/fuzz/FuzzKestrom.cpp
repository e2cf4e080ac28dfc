// libFuzzer target: the calculator under an action stream.

#include "FuzzProgram.h"
#include "KestromInvariants.h"

#include "KestromProgram.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    navkit::soak::useSettingsFolderOfThisRun();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    auto checker = navkit::soak::kestromInvariants();
    navkit::soak::fuzzProgram(kestromProgram(), *checker, data, size);
    return 0;
}
