#pragma once

namespace ui {

// Numbers that name things in a program's resources and messages. They are
// plain integers, as the resource files write them (0x8012, 130, 1000).
using CommandId = int;
using ControlId = int;
using TimerId = int;
using ResourceId = int;

// The command the close box of a caption sends, as the platform's OK does.
inline constexpr CommandId okCommand = 1;
inline constexpr CommandId cancelCommand = 2;

}
