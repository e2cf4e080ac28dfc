#pragma once

#include <string>
#include <string_view>

namespace Kestrom {

// The text every row and diagram label of both worksheets shows for a
// number: an optional "-", leading zeros up to three integer digits and one
// decimal. The tenths round up once the fraction of ten times the value
// reaches 0.444445 (addend 0.555555, then truncation toward zero), so 45.245
// shows as 045.3 and 9.95 as 010.0.
//
// Any finite value gets its text by that rule, however large. A value that
// is not finite can never be stored by the sheets; should one reach this
// function anyway it gets notFiniteText.
std::string FormatValue(double value);

inline constexpr std::string_view notFiniteText = "---.-";

}
