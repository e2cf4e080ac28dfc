#!/bin/bash
# The programs and the platform read no environment: a host finds the
# settings folder and the font atlas at its edge and hands them to the
# program. Only the desktop host's start-up (RunDesktop.cpp) may look, and it
# looks for the settings folder in one place.
# Usage: environment_at_the_edges.sh SOURCE_DIR
set -u
cd "$1" || exit 2
status=0
calls='\b(std::|SDL_)?(getenv|secure_getenv|setenv|unsetenv|putenv|clearenv)[[:space:]]*\('
found=$(grep -rnE "$calls" --include='*.cpp' --include='*.h' calc ruler platform | grep -v '^platform/desktop/RunDesktop\.cpp:')
if [ -n "$found" ]; then
    echo "environment read or written outside the hosts' edges:"
    echo "$found"
    status=1
fi
for name in XDG_CONFIG_HOME NAVKIT_FONT_ATLAS; do
    found=$(grep -rnE "$calls\"$name\"" --include='*.cpp' --include='*.h' calc ruler platform)
    count=$(printf '%s' "$found" | grep -c . || true)
    allowed=0
    [ "$name" = XDG_CONFIG_HOME ] && allowed=1
    if [ "$count" -gt "$allowed" ]; then
        echo "$name read in $count places (at most $allowed):"
        echo "$found"
        status=1
    fi
done
[ "$status" = 0 ] && echo "no environment outside the hosts' edges"
exit $status
