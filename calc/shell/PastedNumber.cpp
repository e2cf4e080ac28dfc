#include "PastedNumber.h"

namespace Kestrom {

namespace {

constexpr std::string_view typographicMinus = "\u2212";
constexpr std::string_view noBreakSpace = "\u00a0";

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// Any byte of a character outside ASCII: the Cyrillic letters of a unit,
// and "°".
bool IsNonAsciiByte(char c) { return static_cast<unsigned char>(c) >= 0x80; }

// Reads the text from the front, one piece after another.
class Reader {
public:
    explicit Reader(std::string_view text)
        : m_rest(text) { }

    bool atEnd() const { return m_rest.empty(); }
    char peek() const { return m_rest.front(); }
    void skip() { m_rest.remove_prefix(1); }

    bool take(std::string_view piece)
    {
        if (!m_rest.starts_with(piece))
            return false;
        m_rest.remove_prefix(piece.size());
        return true;
    }

    // True when there were any.
    bool skipSpaces()
    {
        std::size_t before = m_rest.size();
        while (take(" ") || take("\t") || take("\n") || take("\r") || take(noBreakSpace)) { }
        return m_rest.size() != before;
    }

private:
    std::string_view m_rest;
};

void TakeSign(Reader& reader, bool& negative)
{
    if (reader.take("-") || reader.take(typographicMinus))
        negative = true;
    else
        (void)reader.take("+");
}

// Digits and at most one decimal point, written as "."; false when no digit
// was read.
bool TakeDigits(Reader& reader, std::string& keys)
{
    bool hasPoint = false;
    bool hasDigit = false;
    while (!reader.atEnd()) {
        char c = reader.peek();
        if (IsDigit(c)) {
            hasDigit = true;
        } else if ((c == '.' || c == ',') && !hasPoint) {
            hasPoint = true;
            c = '.';
        } else {
            break;
        }
        keys.push_back(c);
        reader.skip();
    }
    return hasDigit;
}

// A unit of one or more words of letters and "/", up to the end of the text
// but for the spaces after it.
bool TakeUnit(Reader& reader)
{
    while (!reader.atEnd()) {
        char c = reader.peek();
        if (IsAsciiLetter(c) || IsNonAsciiByte(c) || c == '/')
            reader.skip();
        else if (!reader.skipSpaces())
            return false;
    }
    return true;
}

}

std::optional<PastedNumber> ParsePastedNumber(std::string_view text)
{
    Reader reader(text);
    PastedNumber number;
    reader.skipSpaces();
    TakeSign(reader, number.negative);
    if (!TakeDigits(reader, number.keys))
        return std::nullopt;
    reader.skipSpaces();
    if (!TakeUnit(reader))
        return std::nullopt;
    return number;
}

}
