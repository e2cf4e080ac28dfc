#include "ProgramDriver.h"

#include "ui/ProgramDescription.h"

#include <cstdio>
#include <cstdlib>

namespace navkit::soak {

ProgramDriver::ProgramDriver(ui::ProgramDescription const& program)
    : m_program(program)
{
    start();
}

ProgramDriver::~ProgramDriver() = default;

void ProgramDriver::start()
{
    m_player.reset();
    script::PlayObserver& observer = *this;
    m_player = std::make_unique<script::Player>(m_program, observer);
    auto started = m_player->start();
    if (!started) {
        // Both programs start whenever their resources were built, so this is
        // a broken build, not something a stream of input can cause.
        std::fprintf(stderr, "soak: %.*s does not start: %s\n", int(m_program.name.size()), m_program.name.data(),
            started.error().message.c_str());
        std::abort();
    }
    m_sinceStart.clear();
    ++m_generation;
}

void ProgramDriver::apply(script::Action const& action)
{
    m_sinceStart.push_back(action);
    // The soak makes no png or screen, the only actions that can fail.
    (void)m_player->play(action);
    if (shell().isClosed()) {
        if (m_beforeRestart)
            m_beforeRestart();
        start();
    }
}

}
