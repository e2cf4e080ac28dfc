#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The calls between the web host and the page it runs in (site/page.js).
// Nothing else of the project talks to JavaScript; nothing here knows of the
// shell or the programs.
//
// The page puts the user's input into a queue, and the host takes it from
// there whenever it runs. The program runs only when the page wakes it (the
// exported navkit_wake, see RunWeb.cpp), after input or at the time it asked
// for; between wakes nothing of it runs.
namespace web {

// What the page queued, in the order it happened. Each kind's fields are
// listed beside it.
enum class InputKind : int {
    Nothing = 0,
    Press = 1,      // x, y: screen pixels; finger: 1 for a touch, 0 for a mouse or pen
    Move = 2,       // x, y
    Release = 3,    // x, y
    RightClick = 4, // x, y: the hold gesture at once
    KeyDown = 5,    // keysym, modifiers (ui::Modifiers), repeat (0 or 1)
    KeyUp = 6,      // keysym, modifiers
    Text = 7,       // text: typed characters
    Wheel = 8,      // x, y, notches (away from the user > 0), modifiers
    Paste = 9,      // text: the clipboard's text, then Ctrl+V is pressed
    Advance = 10,   // milliseconds: the virtual clock moves (virtual clock only)
    Dump = 11,      // request: the page waits for the state dump of this number
    FocusLost = 12, // the page lost the keyboard and the pointer
    Repaint = 13,   // count, request: the main window paints itself count times, for a benchmark
    Stored = 14,    // another tab changed the local storage of the site
};

struct Input {
    InputKind kind { InputKind::Nothing };
    std::int32_t fields[4] {};
    std::string text;
};

// The next input the page queued; Nothing when the queue is empty. Text
// longer than the host takes (64 KiB) comes as a Paste or Text of nothing.
Input takeInput();

// Asks the page to wake the program once it queues input or `timeoutMs` has
// passed; with no timeout, only once input comes. It tells the page that
// everything queued so far has been handled. Called once at the end of every
// wake, it returns at once.
void scheduleWake(std::optional<double> timeoutMs);

// Milliseconds of the browser's monotonic clock.
double monotonicMilliseconds();
// Whether the page asked for a clock that moves only by Advance input.
bool pageWantsVirtualClock();

// Whether the page checked the program's files against the SHA-256 of the
// build's manifest (it can only where the browser hashes, on https or
// localhost; elsewhere by their size alone).
bool pageCheckedFilesByHash();

// The glyph atlas the page fetched and checked for the program, once: the
// page lets go of its copy. Nothing (no bytes) when it has none.
std::vector<std::uint8_t> takeGlyphAtlas();

// The screen onto the canvas: `height` rows of `width` 0x00RRGGBB words,
// each row `pitchInWords` words after the one before.
void present(std::uint32_t const* pixels, int width, int height, int pitchInWords);
void setDocumentTitle(std::string const& title);
void setClipboard(std::string const& text);
// The answer to the page's Dump request `request`.
void answerDump(int request, std::string const& state);
// The answer to the page's Repaint request `request`: how long the paints took.
void answerRepaint(int request, double milliseconds);
// The main window closed: the page says so in place of the screen.
void programEnded();

// The page's local storage under `key`; nothing when it has no such item or
// the browser keeps no storage for the page.
std::optional<std::string> readLocalStorage(std::string const& key);
void writeLocalStorage(std::string const& key, std::string const& value);

}
