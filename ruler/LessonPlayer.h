#pragma once

#include "LessonWindow.h"
#include "RulerState.h"

#include "gfx/Font.h"
#include "gfx/Painter.h"
#include "gfx/Point.h"
#include "gfx/Rect.h"
#include "ui/Key.h"
#include "ui/ListBox.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace ui {
class FrameWindow;
}

namespace tarvel {

struct LessonStep;

// Whether the lesson player took a press, or the window is to give it the
// framework's default handling.
enum class LessonPress {
    Taken,
    PassedOn,
};

// The lesson list and the lesson that plays, as members of the main window. The
// window calls it at fixed points: the lessons command, painting (the panels
// into the off-screen image, then the list control once the image is on the
// screen), and every press while the list is shown or a lesson plays.
class LessonPlayer {
public:
    bool isListShown() const { return listShown; }
    bool isPlaying() const { return lessonId > 0; }

    // The lessons command.
    void showLessonList();

    // Painting: the list panel while the list is shown, then the current step's
    // panel while a lesson plays, over the list panel where they overlap.
    void drawPanels(gfx::Painter& image) const;
    // Painting, after the copy to the screen: the list control for this showing
    // of the list, made once.
    void createListControl(ui::FrameWindow& window);

    // A press while the list is shown, and one while a lesson plays.
    LessonPress pressOnList(gfx::Point point, LessonWindow& window);
    LessonPress pressInLesson(gfx::Point point, LessonWindow& window);

    // A key while the list is shown: Up and Down move the selection, Return
    // runs the selected lesson as "Выполнить" does, Escape closes the list as
    // "Отменить" does. A key while a lesson plays: Space, Return or Right go
    // on as "Далее..." does, Escape ends the lesson as "Закончить" does.
    ui::KeyResult keyOnList(ui::KeyEvent const& key, LessonWindow& window);
    ui::KeyResult keyInLesson(ui::KeyEvent const& key, LessonWindow& window);

    // What the state dump shows: the selected item of the shown list, the
    // caption of the current step's button, its panel and its marker centre.
    int32_t listSelection() const;
    std::string_view stepButtonCaption() const;
    std::optional<gfx::Rect> stepPanel() const;
    std::optional<gfx::Point> stepMarker() const;

    gfx::Rect listRect {};
    ui::ListBox list;
    bool listShown { false };
    bool listCreated { false };
    int32_t lessonId { 0 };
    int32_t stepIndex { -1 };

private:
    LessonStep const* currentStep() const;
    void startLesson(int32_t id, LessonWindow& window);
    void applyStep(int32_t index, LessonWindow& window);
    void closeList();
    void cancelList(LessonWindow& window);
    void runSelectedLesson(LessonWindow& window);
    void goOn(LessonWindow& window);
    void endLesson(LessonWindow& window);
    void drawListPanel(gfx::Painter& image) const;
    void drawStepPanel(gfx::Painter& image, LessonStep const& step) const;
};

// The text on a step's button: "Далее..." while the lesson has a later step,
// "Закончить" on its last.
std::string_view stepButtonCaptionFor(int32_t stepIndex);

// The rectangle a step's text is wrapped into, and the part of its panel the
// button shape takes.
gfx::Rect stepTextRect(LessonStep const& step);
gfx::Rect stepButtonRect(LessonStep const& step);

// The parts of the panels, which the practice problems draw as well: a
// panel's ground and outline (the rectangle ends past its edges), a rounded
// button with its caption and whether a tap is inside one, the font of the
// panels' texts, and a whole step panel with the caption of its button.
void drawPanelFrame(gfx::Painter& image, gfx::Rect edges);
void drawRoundedButton(gfx::Painter& image, gfx::Point at, std::string_view caption);
bool insideButton(gfx::Point point, gfx::Point button);
gfx::Font panelFont(int cellHeight);
void drawLessonStep(gfx::Painter& image, LessonStep const& step, std::string_view caption);
// The keys of the panels, the same for the lessons and the practice. A list:
// Up and Down move the choice, Return (or the keypad's Enter) takes it,
// Escape closes the list. A step: Space, Return or Right goes on, Escape
// ends. A key that stands for a button presses it once: its keyboard repeat
// would otherwise run through the steps faster than anyone reads them, so a
// repeat of it is taken and does nothing.
enum class ListKey { Other,
    Up,
    Down,
    Choose,
    Close,
    RepeatOfButton };
enum class StepKey { Other,
    GoOn,
    End,
    RepeatOfButton };
ListKey listKeyOf(ui::KeyEvent const& key);
StepKey stepKeyOf(ui::KeyEvent const& key);
// A step's key, answered: `goOn` and `end` run for the keys that stand for
// them, a repeat of either is taken and does nothing.
template<typename GoOn, typename End>
ui::KeyResult answerStepKey(ui::KeyEvent const& key, GoOn&& goOn, End&& end)
{
    switch (stepKeyOf(key)) {
    case StepKey::GoOn:
        goOn();
        break;
    case StepKey::End:
        end();
        break;
    case StepKey::RepeatOfButton:
        break;
    case StepKey::Other:
        return ui::KeyResult::NotHandled;
    }
    return ui::KeyResult::Handled;
}
bool isEnter(ui::KeyEvent const& key);
bool isRepeat(ui::KeyEvent const& key);

// The selection stops at the first and the last row; a list without one
// selects its first row.
void moveListSelection(ui::ListBox& list, int by);

inline constexpr int kRoundedButtonWidth = 80;
inline constexpr int kRoundedButtonHeight = 30;

// The font of step texts, for drawing and for measuring what fits a panel.
inline constexpr int kStepTextHeight = 14;
inline constexpr int kButtonCaptionHeight = 16;

}
