#include "PlaybackRun.h"

#include "Playback.h"

#include <sstream>

namespace navkit::test {

PlaybackRun runPlayback(ui::ProgramDescription const& program, std::string_view script)
{
    std::istringstream in { std::string(script) };
    std::ostringstream out;
    std::ostringstream err;
    PlaybackRun run;
    run.status = playback::run(program, in, out, err);
    run.out = out.str();
    run.err = err.str();
    return run;
}

}
