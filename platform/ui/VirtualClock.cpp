#include "ui/VirtualClock.h"

#include "ui/Shell.h"

#include <optional>

namespace ui {

void advanceVirtualClock(Shell& shell, Milliseconds& now, Milliseconds span)
{
    if (span.count() < 0)
        return;
    Milliseconds const target = now + span;
    for (;;) {
        std::optional<Milliseconds> next = shell.nextDeadline();
        if (!next || *next > target)
            break;
        if (*next > now)
            now = *next;
        shell.fireDueTimers();
    }
    now = target;
    shell.fireDueTimers();
}

}
