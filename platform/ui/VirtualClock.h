#pragma once

#include "ui/Time.h"

namespace ui {

class Shell;

// A host's clock that moves only when told to (the headless host, and a web
// page on its virtual clock): moves `now` on by `span`, stopping at each of
// the shell's deadlines on the way so that due timers fire in order and at
// their own time. A negative span moves nothing.
void advanceVirtualClock(Shell& shell, Milliseconds& now, Milliseconds span);

}
