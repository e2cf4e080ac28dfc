#pragma once

#include "script/Lowering.h"

#include <optional>
#include <string>
#include <string_view>

// A lowered script as lines of JSON, for a driver that replays it outside
// (a browser test): a header, then one object a step, each {"do": WORD, ...}
// with the action's word and its arguments by name:
//
//     {"program":"kestrom","holdTime":500,"doubleTapTime":500,"screen":[240,294],"client":[240,268]}
//     {"do":"tap","x":120,"y":150}
//     {"do":"key","name":"ctrl+z","keysym":122,"shift":false,"ctrl":true,"alt":false,"repeats":0}
//     {"do":"dump","state":"{\"program\":\"kestrom\",...}"}
//
// down, move, up, dtap and hold are written as tap is; wait has "ms"; keyhold
// is a key with its repeats; text and clipboard have "text"; wheel and
// shift+wheel are {"do":"wheel","x","y","notches","shift"}; png and screen
// have "file"; a dump carries the state that the native run printed there.
namespace script {

// The header: the program, how long a hold and a double tap take (ms), and
// the sizes of the screen (command bar included) and of the client area.
std::string loweredHeaderJson(std::string_view program);

// A step's object; nothing for a note, which is no step to take.
std::optional<std::string> loweredStepJson(LoweredStep const& step);

}
