#include "LessonPlayer.h"

#include "LessonTable.h"

#include "gfx/Brush.h"
#include "gfx/Font.h"
#include "gfx/PainterStateSaver.h"
#include "gfx/Pen.h"
#include "ui/FrameWindow.h"

#include <algorithm>

namespace tarvel {

namespace {

constexpr gfx::Color kPanelColour { 245, 241, 239 };
constexpr gfx::Color kOutlineColour { 0, 128, 255 };
constexpr gfx::Color kTextColour { 0, 0, 0 };

constexpr ui::ControlId kListControlId = 1;
// The list control sits inside the list panel, above its two buttons.
constexpr gfx::Rect kListControlRect = gfx::Rect::fromEdges(15, 30, 225, 200);

constexpr gfx::Point kCancelButton { 35, 200 };
constexpr gfx::Point kRunButton { 125, 200 };
constexpr int kButtonWidth = 80;
constexpr int kButtonHeight = 30;

constexpr std::string_view kCancelCaption = "Отменить";
constexpr std::string_view kRunCaption = "Выполнить";
constexpr std::string_view kNextCaption = "Далее...";
constexpr std::string_view kFinishCaption = "Закончить";

int panelCentreX(LessonStep const& step)
{
    return step.panelLeft + (step.panelRight - step.panelLeft + 1) / 2;
}

gfx::Point stepButtonOrigin(LessonStep const& step)
{
    return { panelCentreX(step) - 40, step.panelBottom - 40 };
}

void drawMarker(gfx::Painter& image, gfx::Point centre)
{
    int mx = centre.x;
    int my = centre.y;
    gfx::PainterStateSaver saved(image);
    image.selectPen(gfx::Pen::solid(3, kOutlineColour));
    image.selectBrush(gfx::Brush::hollow());
    image.ellipse(gfx::Rect::fromEdges(mx - 15, my - 15, mx + 15, my + 15));
    image.drawPolyline({ { mx - 8, my + 13 }, { mx - 23, my + 28 }, { mx - 28, my + 23 }, { mx - 13, my + 8 } });
}

}

// ---- The panels' parts, shared with the practice ----

namespace {

// The shape of a rounded button: four corner circles, the body filled over
// their inner halves, and the four straight edges drawn again on top.
void drawButtonShape(gfx::Painter& image, gfx::Point at)
{
    int bx = at.x;
    int by = at.y;
    gfx::PainterStateSaver saved(image);
    image.selectPen(gfx::Pen::solid(1, kOutlineColour));
    image.selectBrush(gfx::Brush::solid(kPanelColour));
    image.ellipse(gfx::Rect::fromEdges(bx, by, bx + 20, by + 20));
    image.ellipse(gfx::Rect::fromEdges(bx + 60, by, bx + 80, by + 20));
    image.ellipse(gfx::Rect::fromEdges(bx + 60, by + 10, bx + 80, by + 30));
    image.ellipse(gfx::Rect::fromEdges(bx, by + 10, bx + 20, by + 30));
    image.fillRect({ bx + 10, by, 60, 30 }, kPanelColour);
    image.fillRect({ bx, by + 10, 80, 10 }, kPanelColour);
    image.drawLine({ bx + 10, by }, { bx + 70, by });
    image.drawLine({ bx + 79, by + 9 }, { bx + 79, by + 21 });
    image.drawLine({ bx + 70, by + 29 }, { bx + 10, by + 29 });
    image.drawLine({ bx, by + 20 }, { bx, by + 9 });
}

// The caption is centred across the button; vertical centring asks for a
// single line, which the caption call does not, so it starts at the top.
void drawButtonCaption(gfx::Painter& image, gfx::Point at, std::string_view caption)
{
    gfx::PainterStateSaver saved(image);
    image.selectFont(panelFont(kButtonCaptionHeight));
    image.drawText({ at.x, at.y, kButtonWidth, kButtonHeight }, caption, gfx::TextFlags::Center | gfx::TextFlags::VCenter);
}

}

gfx::Font panelFont(int cellHeight)
{
    auto created = gfx::Font::create({ "Arial", cellHeight, gfx::FontWeight::Normal, gfx::PitchAndFamily::Swiss });
    // Without the face the panels still show, only without their words.
    return created ? created.value() : gfx::Font {};
}

void drawPanelFrame(gfx::Painter& image, gfx::Rect edges)
{
    int l = edges.left();
    int t = edges.top();
    int r = edges.right() - 1;
    int b = edges.bottom() - 1;
    gfx::PainterStateSaver saved(image);
    image.fillRect({ l, t, r - l + 1, b - t + 1 }, kPanelColour);
    image.selectPen(gfx::Pen::solid(1, kOutlineColour));
    image.drawPolyline({ { l, t }, { r, t }, { r, b }, { l, b }, { l, t } });
}

void drawRoundedButton(gfx::Painter& image, gfx::Point at, std::string_view caption)
{
    drawButtonShape(image, at);
    drawButtonCaption(image, at, caption);
}

bool insideButton(gfx::Point point, gfx::Point button)
{
    return gfx::Rect { button, { kButtonWidth, kButtonHeight } }.strictlyContains(point);
}

std::string_view stepButtonCaptionFor(int32_t stepIndex)
{
    int32_t id = lessonSteps()[static_cast<std::size_t>(stepIndex)].lessonId;
    return findNextStep(id, stepIndex) >= 0 ? kNextCaption : kFinishCaption;
}

gfx::Rect stepTextRect(LessonStep const& step)
{
    return gfx::Rect::fromEdges(step.panelLeft + 10, step.panelTop + 10, step.panelRight, step.panelBottom);
}

gfx::Rect stepButtonRect(LessonStep const& step)
{
    return { stepButtonOrigin(step), { kButtonWidth, kButtonHeight } };
}

// ---- The list ----

void LessonPlayer::showLessonList()
{
    listShown = true;
    listCreated = false;
}

void LessonPlayer::createListControl(ui::FrameWindow& window)
{
    if (!isListShown() || listCreated)
        return;
    listRect = kListControlRect;
    list.create(window, listRect, kListControlId);
    // The rows stand in table order, each carrying the id that selects its
    // steps, so a row and its lesson need not share a number.
    for (LessonEntry const& entry : lessonList()) {
        if (entry.lessonId == 0)
            break;
        list.insertItem(list.count(), entry.title, entry.lessonId);
    }
    list.setSelection(0);
    listCreated = true;
}

void LessonPlayer::closeList()
{
    list.destroy();
    listShown = false;
    listCreated = false;
}

LessonPress LessonPlayer::pressOnList(gfx::Point point, LessonWindow& window)
{
    if (insideButton(point, kCancelButton))
        cancelList(window);
    else if (insideButton(point, kRunButton))
        runSelectedLesson(window);
    return LessonPress::Taken;
}

bool isEnter(ui::KeyEvent const& key) { return key.is(ui::keys::Return) || key.is(ui::keys::KP_Enter); }

bool isRepeat(ui::KeyEvent const& key) { return key.repeat == ui::KeyRepeat::Repeat; }

ListKey listKeyOf(ui::KeyEvent const& key)
{
    if (key.is(ui::keys::Up))
        return ListKey::Up;
    if (key.is(ui::keys::Down))
        return ListKey::Down;
    if (!isEnter(key) && !key.is(ui::keys::Escape))
        return ListKey::Other;
    if (isRepeat(key))
        return ListKey::RepeatOfButton;
    return isEnter(key) ? ListKey::Choose : ListKey::Close;
}

StepKey stepKeyOf(ui::KeyEvent const& key)
{
    bool goesOn = key.is(ui::keys::Space) || isEnter(key) || key.is(ui::keys::Right);
    bool ends = key.is(ui::keys::Escape);
    if (!goesOn && !ends)
        return StepKey::Other;
    if (isRepeat(key))
        return StepKey::RepeatOfButton;
    return goesOn ? StepKey::GoOn : StepKey::End;
}

void moveListSelection(ui::ListBox& list, int by)
{
    if (list.count() == 0)
        return;
    int from = list.selection().value_or(by > 0 ? -1 : list.count());
    list.setSelection(std::clamp(from + by, 0, list.count() - 1));
}

ui::KeyResult LessonPlayer::keyOnList(ui::KeyEvent const& key, LessonWindow& window)
{
    switch (listKeyOf(key)) {
    case ListKey::Up:
        moveListSelection(list, -1);
        break;
    case ListKey::Down:
        moveListSelection(list, +1);
        break;
    case ListKey::Choose:
        runSelectedLesson(window);
        break;
    case ListKey::Close:
        cancelList(window);
        break;
    case ListKey::RepeatOfButton:
        break;
    case ListKey::Other:
        return ui::KeyResult::NotHandled;
    }
    return ui::KeyResult::Handled;
}

void LessonPlayer::cancelList(LessonWindow& window)
{
    // A lesson that was playing under the list goes on at its step.
    closeList();
    window.redrawLesson();
}

void LessonPlayer::runSelectedLesson(LessonWindow& window)
{
    std::optional<ui::ListBox::ItemData> chosen = list.selectedItemData();
    if (!chosen)
        return;
    startLesson(static_cast<int32_t>(*chosen), window);
    closeList();
    window.redrawLesson();
}

// ---- Playing ----

void LessonPlayer::startLesson(int32_t id, LessonWindow& window)
{
    lessonId = id;
    stepIndex = findNextStep(id, -1);
    if (stepIndex < 0) {
        lessonId = 0;
        return;
    }
    window.lessonRule().cursorClamped = false;
    applyStep(stepIndex, window);
}

void LessonPlayer::applyStep(int32_t index, LessonWindow& window)
{
    // The step's position is set as it stands, past every limit test and
    // without a history record: the lesson's data are trusted.
    LessonStep const& step = lessonSteps()[static_cast<std::size_t>(index)];
    RulerState& rule = window.lessonRule();
    int32_t side = rule.side;
    if (step.setPosition != 0) {
        rule.viewOffset = step.viewOffset;
        rule.slideOffset = step.slideOffset;
        rule.cursorOffset = step.cursorOffset;
        rule.cursorClamped = step.cursorClamped != 0;
        side = step.side;
    }
    window.showLessonSide(side);
}

LessonPress LessonPlayer::pressInLesson(gfx::Point point, LessonWindow& window)
{
    LessonStep const* step = currentStep();
    if (!step || !insideButton(point, stepButtonOrigin(*step)))
        return LessonPress::PassedOn;
    goOn(window);
    return LessonPress::Taken;
}

ui::KeyResult LessonPlayer::keyInLesson(ui::KeyEvent const& key, LessonWindow& window)
{
    if (!currentStep())
        return ui::KeyResult::NotHandled;
    return answerStepKey(
        key, [&] { goOn(window); }, [&] { endLesson(window); });
}

// The step button: the next step, or on the last step the end of the lesson.
void LessonPlayer::goOn(LessonWindow& window)
{
    stepIndex = findNextStep(lessonId, stepIndex);
    if (stepIndex < 0) {
        endLesson(window);
        return;
    }
    applyStep(stepIndex, window);
    window.redrawLesson();
}

void LessonPlayer::endLesson(LessonWindow& window)
{
    // The lesson's last position goes into the history so that Undo returns
    // to where the rule stood before the lesson.
    lessonId = 0;
    stepIndex = -1;
    window.recordLessonEnd();
    window.redrawLesson();
}

LessonStep const* LessonPlayer::currentStep() const
{
    if (!isPlaying() || stepIndex < 0)
        return nullptr;
    return &lessonSteps()[static_cast<std::size_t>(stepIndex)];
}

// ---- Painting ----

void LessonPlayer::drawPanels(gfx::Painter& image) const
{
    if (isListShown())
        drawListPanel(image);
    if (LessonStep const* step = currentStep())
        drawStepPanel(image, *step);
}

void LessonPlayer::drawListPanel(gfx::Painter& image) const
{
    gfx::PainterStateSaver saved(image);
    image.fillRect({ 5, 20, 230, 220 }, kPanelColour);
    // The outline runs through the four corners, edges included, and back.
    image.selectPen(gfx::Pen::solid(1, kOutlineColour));
    image.drawPolyline({ { 5, 20 }, { 235, 20 }, { 235, 240 }, { 5, 240 }, { 5, 20 } });

    image.setTextColor(kTextColour);
    image.setBackgroundMode(gfx::BackgroundMode::Transparent);
    drawRoundedButton(image, kCancelButton, kCancelCaption);
    drawRoundedButton(image, kRunButton, kRunCaption);
}

void LessonPlayer::drawStepPanel(gfx::Painter& image, LessonStep const& step) const
{
    drawLessonStep(image, step, stepButtonCaptionFor(stepIndex));
}

void drawLessonStep(gfx::Painter& image, LessonStep const& step, std::string_view caption)
{
    int l = step.panelLeft;
    int t = step.panelTop;
    int r = step.panelRight;
    int b = step.panelBottom;
    gfx::PainterStateSaver saved(image);
    image.fillRect({ l, t, r - l + 1, b - t + 1 }, kPanelColour);
    // The outline runs through the four corners, edges included, and back.
    image.selectPen(gfx::Pen::solid(1, kOutlineColour));
    image.drawPolyline({ { l, t }, { r, t }, { r, b }, { l, b }, { l, t } });

    gfx::Point button = stepButtonOrigin(step);
    drawButtonShape(image, button);
    // The marker lies over the panel and the button; both texts lie over it.
    if (step.showMarker != 0)
        drawMarker(image, { step.markerX, step.markerY });

    image.setTextColor(kTextColour);
    image.setBackgroundMode(gfx::BackgroundMode::Transparent);
    drawButtonCaption(image, button, caption);
    image.selectFont(panelFont(kStepTextHeight));
    image.drawText(stepTextRect(step), step.stepText, gfx::TextFlags::Left | gfx::TextFlags::WordBreak);
}

// ---- The state dump ----

int32_t LessonPlayer::listSelection() const
{
    if (!list.isCreated())
        return -1;
    return list.selection().value_or(-1);
}

std::string_view LessonPlayer::stepButtonCaption() const
{
    if (!currentStep())
        return {};
    return stepButtonCaptionFor(stepIndex);
}

std::optional<gfx::Rect> LessonPlayer::stepPanel() const
{
    LessonStep const* step = currentStep();
    if (!step)
        return std::nullopt;
    // The step keeps both edges inside the panel; the rectangle ends past them.
    return gfx::Rect::fromEdges(step->panelLeft, step->panelTop, step->panelRight + 1, step->panelBottom + 1);
}

std::optional<gfx::Point> LessonPlayer::stepMarker() const
{
    LessonStep const* step = currentStep();
    if (!step || step->showMarker == 0)
        return std::nullopt;
    return gfx::Point { step->markerX, step->markerY };
}

}
