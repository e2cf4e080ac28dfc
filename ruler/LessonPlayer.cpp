#include "LessonPlayer.h"

namespace tarvel {

void LessonPlayer::showLessonList()
{
    // No lesson tables yet: the list has nothing to offer, so it stays hidden.
}

void LessonPlayer::drawPanels(gfx::Painter&) const
{
}

void LessonPlayer::createListControl(ui::FrameWindow&)
{
}

LessonPress LessonPlayer::pressOnList(gfx::Point)
{
    return LessonPress::Taken;
}

LessonPress LessonPlayer::pressInLesson(gfx::Point)
{
    return LessonPress::PassedOn;
}

int32_t LessonPlayer::listSelection() const
{
    if (!list.isCreated())
        return -1;
    return list.selection().value_or(-1);
}

std::string_view LessonPlayer::stepButtonCaption() const
{
    return {};
}

std::optional<gfx::Rect> LessonPlayer::stepPanel() const
{
    return std::nullopt;
}

std::optional<gfx::Point> LessonPlayer::stepMarker() const
{
    return std::nullopt;
}

}
