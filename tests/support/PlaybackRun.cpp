#include "PlaybackRun.h"

#include "Playback.h"

#include <sstream>

namespace navkit::test {

PlaybackRun runPlayback(ui::ProgramDescription const& program, std::string_view script, playback::ModalInput modalInput)
{
    std::istringstream in { std::string(script) };
    std::ostringstream out;
    std::ostringstream err;
    PlaybackRun run;
    run.status = playback::run(program, in, out, err, modalInput);
    run.out = out.str();
    run.err = err.str();
    return run;
}

PlaybackRun lowerPlayback(ui::ProgramDescription const& program, std::string_view script, playback::LoweredForm form)
{
    std::istringstream in { std::string(script) };
    std::ostringstream out;
    std::ostringstream err;
    PlaybackRun run;
    run.status = playback::lower(program, in, out, err, form);
    run.out = out.str();
    run.err = err.str();
    return run;
}

}
