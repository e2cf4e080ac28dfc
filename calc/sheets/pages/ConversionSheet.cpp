#include "ConversionSheet.h"

namespace Kestrom {

void DrawConversionSheet(gfx::Painter&, WindSheet const&, TurnSheet const&, int) { }

}
