#pragma once

#include "gfx/Rect.h"
#include "gfx/Size.h"
#include "ui/CommandState.h"
#include "ui/Identifiers.h"
#include "ui/MessageTable.h"
#include "ui/Window.h"
#include "ui/Resources.h"

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace ui {

class DialogRunner;
class FrameWindow;

enum class DialogResult {
    Ok,
    Cancel,
    // The template is not among the program's resources.
    Failed,
};

// Pixels per dialog unit, times four across and times eight down, as the
// platform counts them. Chosen so that a template of 137 × 190 units (the
// largest one the programs have) fills the width of the screen and, below
// the dialog's caption, fits the client area's height.
inline constexpr gfx::Size dialogBaseUnits { 7, 10 };
// The caption strip of a dialog, with its title and the close box "ok".
inline constexpr int dialogCaptionHeight = 24;

// A control's rectangle in pixels of the dialog's body, from dialog units.
gfx::Rect dialogUnitsToPixels(gfx::Rect units);

// A modal dialog built from a template of the program's resources. A program
// derives its dialog class from it, with a message table that holds the
// initialisation handler (onInitDialog) and a click handler per control
// (onClicked). The dialog fills the client area, its caption on top with the
// close box "ok" at the right, which closes it with DialogResult::Ok, as
// Return does; Escape closes it with DialogResult::Cancel, after which the
// owner keeps what it had before the dialog opened.
class Dialog : public Window {
public:
    Dialog(FrameWindow& owner, ResourceId templateId, std::span<MessageEntry const> table);
    ~Dialog() override;

    // Hears how a dialog closed, after the input that closed it; the dialog
    // is still there to be read, and goes once `then` returns.
    using Then = std::function<void(Dialog&, DialogResult)>;
    // Shows the dialog and returns at once; the shell keeps the dialog while
    // it is open. A dialog that cannot open (its template is missing) or
    // that its initialisation closed hears so at once.
    static void open(std::unique_ptr<Dialog> dialog, Then then);
    // Closes the dialog from a handler; `then` hears `result`.
    void endDialog(DialogResult result);

    FrameWindow& owner() { return m_owner; }
    ResourceId templateId() const { return m_templateId; }
    // Only while the dialog runs.
    DialogTemplate const* dialogTemplate() const { return m_template; }

    // Checks `checked` and unchecks every other button with an identifier
    // from `first` to `last`.
    void checkRadioButton(ControlId first, ControlId last, ControlId checked);
    void setCheck(ControlId id, CheckState state);
    CheckState checkState(ControlId id) const;
    bool isChecked(ControlId id) const { return checkState(id) == CheckState::Checked; }

    // Clicks a control as a tap on it does; false when there is no such
    // control or it does not respond to taps.
    bool clickControl(ControlId id);

    // A control's rectangle on the screen; empty when there is none.
    gfx::Rect controlScreenRect(ControlId id) const;
    // The close box on the screen.
    static gfx::Rect closeBoxScreenRect();

    // The controls of the same radio group as `id`, by the template-order
    // rule; empty when there is no such control.
    std::vector<ControlId> groupOf(ControlId id) const;

private:
    friend class DialogRunner;

    struct ControlState {
        DialogControl const* control;
        CheckState check { CheckState::Unchecked };
    };

    ControlState* findControl(ControlId id);
    ControlState const* findControl(ControlId id) const;
    void clickAutoRadioButton(ControlState& button);

    FrameWindow& m_owner;
    ResourceId m_templateId;
    DialogTemplate const* m_template { nullptr };
    std::vector<ControlState> m_controls;
    bool m_running { false };
    std::optional<DialogResult> m_result;
    DialogRunner* m_runner { nullptr };
};

// Dialog::open for a dialog of the program's own class, which `then` reads.
template<class ProgramDialog>
void openDialog(std::unique_ptr<ProgramDialog> dialog, std::function<void(ProgramDialog&, DialogResult)> then)
{
    Dialog::open(std::move(dialog), [then = std::move(then)](Dialog& closed, DialogResult result) {
        then(static_cast<ProgramDialog&>(closed), result);
    });
}

}
