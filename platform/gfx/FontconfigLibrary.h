#pragma once

// fontconfig, loaded when a font is first matched rather than linked: a start
// whose fonts' choices are all remembered (FontChoices.h) maps neither
// fontconfig nor the XML parser it brings. Only the functions the native font
// backend calls; the types and constants are fontconfig's own header's.

#include <fontconfig/fontconfig.h>

namespace gfx {

// The library's name with its ABI's number, as the linker would have
// recorded it: the same fontconfig a linked program would run with.
inline constexpr char const* fontconfigLibraryName = "libfontconfig.so.1";

struct FontconfigLibrary {
    decltype(&::FcInit) init;
    decltype(&::FcFini) fini;
    decltype(&::FcConfigGetCurrent) configGetCurrent;
    decltype(&::FcConfigSubstitute) configSubstitute;
    decltype(&::FcDefaultSubstitute) defaultSubstitute;
    decltype(&::FcFontMatch) fontMatch;
    decltype(&::FcPatternCreate) patternCreate;
    decltype(&::FcPatternDestroy) patternDestroy;
    decltype(&::FcPatternAddString) patternAddString;
    decltype(&::FcPatternAddInteger) patternAddInteger;
    decltype(&::FcPatternAddBool) patternAddBool;
    decltype(&::FcPatternGetString) patternGetString;
    decltype(&::FcPatternGetInteger) patternGetInteger;
    decltype(&::FcWeightFromOpenType) weightFromOpenType;
};

// The library, loaded at the first call and kept for the life of the
// process; nothing when it is not installed or lacks one of the functions
// (then no font can be matched, as when fontconfig finds none).
FontconfigLibrary const* loadFontconfig();

}
