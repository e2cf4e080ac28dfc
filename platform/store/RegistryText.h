#pragma once

#include "store/RegistryValue.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace store {

// One [key] section of a registry export: the key's full path, hive first
// ("HKEY_CURRENT_USER\Software\Kestrom Ulor"), and its values in file order.
struct KeySection {
    std::string path;
    std::vector<NamedValue> values;

    NamedValue const* findValue(std::string_view name) const;
    // Replaces the value of that name, or appends it.
    void setValue(std::string_view name, RegistryValue value);
};

// The keys of a registry export, in file order. Paths and value names compare
// without regard to ASCII case, as the registry compares them.
struct RegistryDocument {
    std::vector<KeySection> keys;

    KeySection const* findKey(std::string_view path) const;
    KeySection& findOrAddKey(std::string_view path);
    // A key exists when it has a section of its own or a descendant has one:
    // an export need not list the parents of the keys it holds.
    bool keyExists(std::string_view path) const;
};

bool namesEqual(std::string_view a, std::string_view b);

// The same ASCII case folding, as a map's key: names that namesEqual holds
// equal fold to one string.
std::string foldedName(std::string_view name);

// Reads the text of a registry export ("Windows Registry Editor Version 5.00"
// or "REGEDIT4" on the first line, a UTF-8 byte order mark allowed, LF or CRLF
// line ends, ';' comments, values continued over lines with a trailing '\').
// Returns nothing when the text is not an export at all. Inside an export a
// malformed section header drops that section and its values; a malformed
// value line drops that value; neither affects the rest. Of two values with
// the same name in one key the later wins, as an import would leave it.
std::optional<RegistryDocument> parseRegistryText(std::string_view text);

// Writes the document back in the same form, one value a line:
//   "ConfigFly"=hex(4):02
// A Dword of exactly four bytes is written as dword:xxxxxxxx, binary data as
// hex:.., every other type as hex(N):.. so that the bytes come back exactly.
std::string formatRegistryText(RegistryDocument const& document);

// A value name or key path the file can hold: no line breaks or other control
// characters. Key paths also need non-empty components between backslashes.
bool isValidValueName(std::string_view name);
bool isValidKeyPath(std::string_view path);

}
