#pragma once

#include "gfx/Painter.h"
#include "gfx/Point.h"
#include "gfx/Rect.h"
#include "ui/ListBox.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace ui {
class FrameWindow;
}

namespace tarvel {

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
//
// The lessons themselves are not in this program yet: the list is never shown
// and no lesson ever plays, so every call below finds nothing to do.
class LessonPlayer {
public:
    bool isListShown() const { return listShown != 0; }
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
    LessonPress pressOnList(gfx::Point point);
    LessonPress pressInLesson(gfx::Point point);

    // What the state dump shows: the selected item of the shown list, the
    // caption of the current step's button, its panel and its marker centre.
    int32_t listSelection() const;
    std::string_view stepButtonCaption() const;
    std::optional<gfx::Rect> stepPanel() const;
    std::optional<gfx::Point> stepMarker() const;

    gfx::Rect listRect {};
    ui::ListBox list;
    uint8_t listShown { 0 };
    uint8_t listCreated { 0 };
    int32_t lessonId { 0 };
    int32_t stepIndex { -1 };
};

}
