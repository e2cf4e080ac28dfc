#include "gfx/FontconfigLibrary.h"

#include <dlfcn.h>

namespace gfx {

namespace {

template<typename Function>
bool bind(void* library, Function& function, char const* name)
{
    function = reinterpret_cast<Function>(dlsym(library, name));
    return function != nullptr;
}

FontconfigLibrary const* load()
{
    void* library = dlopen(fontconfigLibraryName, RTLD_NOW | RTLD_LOCAL);
    if (!library)
        return nullptr;
    static FontconfigLibrary fc;
    bool const complete = bind(library, fc.init, "FcInit") && bind(library, fc.fini, "FcFini")
        && bind(library, fc.configGetCurrent, "FcConfigGetCurrent") && bind(library, fc.configSubstitute, "FcConfigSubstitute")
        && bind(library, fc.defaultSubstitute, "FcDefaultSubstitute") && bind(library, fc.fontMatch, "FcFontMatch")
        && bind(library, fc.patternCreate, "FcPatternCreate") && bind(library, fc.patternDestroy, "FcPatternDestroy")
        && bind(library, fc.patternAddString, "FcPatternAddString") && bind(library, fc.patternAddInteger, "FcPatternAddInteger")
        && bind(library, fc.patternAddBool, "FcPatternAddBool") && bind(library, fc.patternGetString, "FcPatternGetString")
        && bind(library, fc.patternGetInteger, "FcPatternGetInteger") && bind(library, fc.weightFromOpenType, "FcWeightFromOpenType");
    if (!complete) {
        dlclose(library);
        return nullptr;
    }
    // Never closed: fontconfig's FcFini runs at exit, from its own code.
    return &fc;
}

}

FontconfigLibrary const* loadFontconfig()
{
    static FontconfigLibrary const* const library = load();
    return library;
}

}
