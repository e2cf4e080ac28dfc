#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ui {

// Builds one line of JSON, for a program's state dump. Numbers read back
// exactly: a double is written with 17 significant digits, and one that is
// not finite is written as null.
class JsonWriter {
public:
    JsonWriter& beginObject();
    JsonWriter& endObject();
    JsonWriter& beginArray();
    JsonWriter& endArray();

    // The name of the next value in the current object.
    JsonWriter& key(std::string_view name);

    JsonWriter& value(double number);
    JsonWriter& value(std::int64_t number);
    JsonWriter& value(int number) { return value(std::int64_t(number)); }
    JsonWriter& value(std::string_view text);
    JsonWriter& value(char const* text) { return value(std::string_view(text)); }
    JsonWriter& null();
    // true or false; a named call, so that an int never turns into one.
    JsonWriter& boolean(bool truth);

    // key(name).value(v) in one call.
    template<typename T>
    JsonWriter& field(std::string_view name, T const& v)
    {
        key(name);
        return value(v);
    }

    std::string const& text() const { return m_text; }

private:
    void separate();

    std::string m_text;
    // Per open object or array: whether it has a member yet.
    std::vector<bool> m_hasMember;
    bool m_afterKey { false };
};

// The number as JSON: 17 significant digits, null when not finite.
std::string jsonNumber(double number);
// The text as a JSON string, quotes included.
std::string jsonString(std::string_view text);

}
