#include "Session.h"

#include "ui/ProgramDescription.h"

namespace navkit::soak {

std::string SessionFailure::describe() const
{
    std::string text = "after action " + std::to_string(actionIndex) + " (" + script::formatAction(action) + "):";
    for (std::string const& violation : violations)
        text += "\n  " + violation;
    return text;
}

Session::Session(ProgramDriver& driver, InvariantChecker& checker)
    : m_driver(driver)
    , m_checker(checker)
{
    m_checker.restart(m_driver);
}

bool Session::play(script::Action const& action, Compose compose)
{
    if (m_failure)
        return false;
    int generation = m_driver.generation();
    m_driver.apply(action);
    ++m_played;
    if (m_driver.generation() != generation)
        m_checker.restart(m_driver);
    std::vector<std::string> violations;
    checkShell(m_driver.shell(), compose, violations);
    m_checker.check(m_driver, violations);
    if (violations.empty())
        return true;
    SessionFailure failure;
    failure.actionIndex = m_played - 1;
    failure.action = action;
    failure.violations = std::move(violations);
    // The actions since the program last started: when this one ended the
    // program, the fresh one broke the rule before any action reached it.
    failure.script = "# " + std::string(m_driver.program().name) + ", " + script::formatAction(action) + ":\n";
    for (std::string const& violation : failure.violations)
        failure.script += "#   " + violation + "\n";
    for (script::Action const& step : m_driver.actionsSinceStart())
        failure.script += script::formatAction(step) + "\n";
    m_failure = std::move(failure);
    return false;
}

}
