#include "MainFrame.h"

#include "KeptRule.h"
#include "RulerCommands.h"
#include "RulerGeometry.h"

#include "gfx/PainterStateSaver.h"
#include "gfx/ResourceTable.h"
#include "ui/CommandDump.h"
#include "ui/Host.h"
#include "ui/JsonWriter.h"
#include "ui/ProgramDescription.h"
#include "ui/Resources.h"
#include "ui/Shell.h"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace tarvel {

namespace {

constexpr gfx::Color kBackground { 128, 128, 128 };
constexpr gfx::Color kRed { 255, 0, 0 };
// The rule's layer covers the window's client area.
constexpr gfx::Rect kFrame { 0, 0, 240, 268 };

// The hairline divides the window for the hold repeat: a stylus held left of
// x 120 drives the held part left.
constexpr int32_t kHoldDividerX = 120;
constexpr ui::Milliseconds kHoldDelay { 300 };
constexpr ui::Milliseconds kRepeatPeriod { 10 };
// A finger never rests quite still: one that moves further than this from
// where the hold repeat found it drags, and the repeat is given back.
constexpr int32_t kFingerDragSlop = 4;

constexpr char kAboutText[] = "Тарвел\nТренажёр навигационной линейки\nВерсия 1.0";

// The keys of the rule and the lessons, which no menu item names; the keys
// of the menus follow them in the list.
constexpr char kKeyHelpText[] = "Влево, вправо: движок на пиксель\n"
                                "Shift+влево, вправо: визирка\n"
                                "Ctrl+влево, вправо: вся линейка\n"
                                "Удержание клавиши: шаг 20 пикселей\n"
                                "PageUp, PageDown: на ширину окна\n"
                                "Home, End: к концам линейки\n"
                                "Колесо: линейка; Shift+колесо: движок\n"
                                "Список уроков: вверх, вниз, Enter, Esc\n"
                                "Урок: пробел, Enter, вправо: далее; Esc: закончить";

// A wheel turn of more notches than this travels no further: the slide's
// whole range is 120 steps.
constexpr int kMostWheelNotches = 200;

gfx::Result<gfx::Bitmap> loadImage(ui::Resources const& resources, RulerBitmap id)
{
    if (!resources.bitmaps())
        return gfx::Error { "the program has no images" };
    return gfx::loadBitmap(*resources.bitmaps(), static_cast<int>(id));
}

gfx::Result<gfx::IndexedBitmap> loadStrip(ui::Resources const& resources, RulerBitmap id)
{
    if (!resources.bitmaps())
        return gfx::Error { "the program has no images" };
    return gfx::loadIndexedBitmap(*resources.bitmaps(), static_cast<int>(id));
}

gfx::Result<StripBitmaps> loadStrips(ui::Resources const& resources, SideImages const& images)
{
    StripBitmaps strips;
    struct Slot {
        gfx::IndexedBitmap* bitmap;
        RulerBitmap id;
    };
    Slot const slots[] = {
        { &strips.upperBody, images.upperBody },
        { &strips.slide, images.slide },
        { &strips.lowerBody, images.lowerBody },
        { &strips.minimapUpper, images.minimapUpper },
        { &strips.minimapSlide, images.minimapSlide },
        { &strips.minimapLower, images.minimapLower },
    };
    for (Slot const& slot : slots) {
        auto loaded = loadStrip(resources, slot.id);
        if (!loaded)
            return loaded.error();
        *slot.bitmap = std::move(loaded.value());
    }
    return strips;
}

// One strip's copy into the rule's layer, in the order they are drawn.
struct StripCopy {
    gfx::Point destination;
    gfx::Size size;
    gfx::IndexedBitmap const* strip;
    gfx::Point origin;

    // The pixels the copy paints: the part of the strip it asks for, in the frame.
    gfx::Rect landing() const
    {
        gfx::Rect const fromStrip = gfx::Rect(origin, size).intersected(strip->rect());
        return fromStrip.translated(destination.x - origin.x, destination.y - origin.y).intersected(kFrame);
    }
};

std::array<StripCopy, 3> stripCopies(StripBitmaps const& strips, RulerState const& rule)
{
    int32_t const v = rule.viewOffset;
    int32_t const s = rule.slideOffset;
    constexpr int32_t left = RulerLayout::viewLeft;
    constexpr int32_t width = RulerLayout::viewWidth;
    // The slide comes last: its first row covers the upper strip's last row and
    // its last row the lower strip's first.
    return { {
        { { left, RulerLayout::upperBodyTop }, { width, RulerLayout::upperBodyHeight }, &strips.upperBody, { v, 0 } },
        { { left, RulerLayout::lowerBodyTop }, { width, RulerLayout::lowerBodyHeight }, &strips.lowerBody, { v, 0 } },
        { { left, RulerLayout::slideTop }, { width, RulerLayout::slideHeight }, &strips.slide, { v + s, 0 } },
    } };
}

// The grey ground wherever no strip lands: the rows beside each strip, and
// the rows that no strip reaches whole. A pixel of a row two strips share
// is grey when neither lands on it, and the later strip's or the earlier
// one's otherwise, as when the whole frame was grey below them; what the
// strips cover is not filled only to be painted over.
void fillGround(gfx::Painter& image, std::array<StripCopy, 3> const& copies)
{
    std::array<gfx::Rect, 3> landings {};
    for (std::size_t i = 0; i < copies.size(); ++i)
        landings[i] = copies[i].landing();
    for (gfx::Rect const& landing : landings) {
        if (landing.isEmpty())
            continue;
        image.fillRect({ 0, landing.top(), landing.left(), landing.height() }, kBackground);
        image.fillRect({ landing.right(), landing.top(), kFrame.right() - landing.right(), landing.height() }, kBackground);
    }
    std::sort(landings.begin(), landings.end(), [](gfx::Rect a, gfx::Rect b) { return a.top() < b.top(); });
    int32_t row = kFrame.top();
    for (gfx::Rect const& landing : landings) {
        if (landing.isEmpty())
            continue;
        if (landing.top() > row)
            image.fillRect({ 0, row, kFrame.width(), landing.top() - row }, kBackground);
        row = std::max(row, landing.bottom());
    }
    if (row < kFrame.bottom())
        image.fillRect({ 0, row, kFrame.width(), kFrame.bottom() - row }, kBackground);
}

StepDirection holdDirection(int32_t holdX)
{
    return holdX < kHoldDividerX ? StepDirection::Left : StepDirection::Right;
}

// A key or the wheel holds its part as the press it stands for would: the
// arrows nudge the slide as a tap on it does and the cursor as a tap in the
// band beside it does, and the whole rule moves as a body strip drags it.
GrabMode grabModeFor(RulePart part)
{
    switch (part) {
    case RulePart::Rule:
        return GrabMode::Pan;
    case RulePart::Slide:
        return GrabMode::Slide;
    case RulePart::Cursor:
        return GrabMode::CursorNudge;
    }
    return GrabMode::Pan;
}

bool isModifierKey(ui::KeySym key)
{
    return key == ui::keys::Shift_L || key == ui::keys::Shift_R || key == ui::keys::Control_L
        || key == ui::keys::Control_R || key == ui::keys::Alt_L || key == ui::keys::Alt_R;
}

}

CMainFrame::CMainFrame(ui::Shell& shell)
    : FrameWindow(shell, messageTable(), actions())
    , m_grayPen(gfx::Pen::solid(1, kBackground))
    , m_redPen(gfx::Pen::solid(1, kRed))
    , m_wideRedPen(gfx::Pen::solid(2, kRed))
    , m_practice(shell.host().settingsStore())
    , m_store(shell.host().settingsStore())
{
    restoreKeptRule();
}

void CMainFrame::restoreKeptRule()
{
    if (std::optional<RulerState> kept = loadKeptRule(m_store)) {
        m_rule = *kept;
        // The side's images are loaded when the window is created.
        m_loaded.current = sideImages(m_rule.side);
    }
    m_history.startFrom(m_rule);
    m_keptRule = m_rule;
}

void CMainFrame::messageCarriedOut()
{
    if (isGestureUnderway() || m_rule == m_keptRule)
        return;
    // Taken as kept even when the write fails, so that a store that cannot
    // be written is tried once a change, not after every message.
    m_keptRule = m_rule;
    saveKeptRule(m_store, m_rule);
}

std::span<ui::MessageEntry const> CMainFrame::messageTable()
{
    static constexpr ui::MessageEntry table[] = {
        ui::onCreate<&CMainFrame::OnCreate>(),
        ui::onPaint<&CMainFrame::OnPaint>(),
        ui::onEraseBackground<&CMainFrame::eraseNothing>(),
        ui::onStylusDown<&CMainFrame::OnStylusDown>(),
        ui::onStylusMove<&CMainFrame::OnStylusMove>(),
        ui::onStylusUp<&CMainFrame::OnStylusUp>(),
        ui::onDoubleTap<&CMainFrame::OnDoubleTap>(),
        ui::onTimer<&CMainFrame::OnTimer>(),
        ui::onKeyDown<&CMainFrame::OnKeyDown>(),
        ui::onKeyUp<&CMainFrame::OnKeyUp>(),
        ui::onWheel<&CMainFrame::OnWheel>(),

    };
    return table;
}

std::span<ui::Action const> CMainFrame::actions()
{
    // The rule's own commands wait while a part of it is held or a key
    // moves it; the lesson list can be opened during a lesson too, only not
    // twice. The close box (OK) quits as exit does.
    static constexpr ui::Action table[] = {
        ui::action<&CMainFrame::OnSide1, &CMainFrame::isRuleFree, &CMainFrame::showsSide1>(command::side1),
        ui::action<&CMainFrame::OnSide2, &CMainFrame::isRuleFree, &CMainFrame::showsSide2>(command::side2),
        ui::action<&CMainFrame::OnUndo, &CMainFrame::canUndo>(command::undo, command::undoButton),
        ui::action<&CMainFrame::OnClampCursor, &CMainFrame::isRuleFree, &CMainFrame::isCursorClamped>(command::clampCursor),
        ui::action<&CMainFrame::OnLessons, &CMainFrame::canShowLessonList>(command::lessons),
        ui::action<&CMainFrame::OnPractice, &CMainFrame::canShowPracticeList>(command::practice),
        ui::action<&CMainFrame::OnAbout>(command::about),
        ui::action<&CMainFrame::close>(command::exit),
        ui::action<&CMainFrame::close>(ui::okCommand),
    };
    return table;
}

// ---- Creation and painting ----

ui::CreateResult CMainFrame::OnCreate()
{
    if (createMainFrame(kMainMenu, kToolbar, kTitleString) == ui::CreateResult::Refused)
        return ui::CreateResult::Refused;

    auto strips = loadStrips(resources(), m_loaded.current);
    auto bottom = loadImage(resources(), m_loaded.cursorBottom);
    auto top = loadImage(resources(), m_loaded.cursorTop);
    if (!strips || !bottom || !top)
        return ui::CreateResult::Refused;
    m_strips = std::move(strips.value());
    m_cursorBottom = std::move(bottom.value());
    m_cursorTop = std::move(top.value());
    return ui::CreateResult::Created;
}

void CMainFrame::OnPaint(gfx::Painter& window)
{
    // Every paint covers the whole window and nothing reads an image between
    // paints, so the window's own surface serves as the off-screen image: the
    // same pixels without a second frame and its copy.
    gfx::Painter image(window.target());
    drawRule(image);
    m_lessons.drawPanels(image);
    m_practice.drawPanels(image);
    if (m_lessons.isListShown())
        m_lessons.createListControl(*this);
    if (m_practice.isListShown())
        m_practice.createListControl(*this);
}

void CMainFrame::drawRule(gfx::Painter& image)
{
    LayerPosition const position { m_rule.viewOffset, m_rule.slideOffset, m_rule.cursorOffset, m_rule.cursorClamped,
        m_loaded.exchanges };
    // The frame window's off-screen image, which the paint does not need
    // otherwise, holds the layer.
    gfx::Bitmap const& layer
        = m_layer.at(offscreenImage(), position, [this](gfx::Painter& layerImage) { composeRule(layerImage); });
    image.bitBlt({ 0, 0 }, layer.size(), layer, { 0, 0 });
}

void CMainFrame::composeRule(gfx::Painter& image) const
{
    fillGround(image, stripCopies(m_strips, m_rule));
    drawMinimap(image);
    drawStrips(image);
    drawCursor(image);
}

void CMainFrame::drawMinimap(gfx::Painter& image) const
{
    // The slide strip is copied four columns wider on each side than the body
    // strips, so that a shifted slide still fills the frame; what lies past
    // its ends stays grey.
    image.bitBlt({ 5, 11 }, { 230, 10 }, m_strips.minimapUpper, { 0, 0 });
    image.bitBlt({ 1, 19 }, { 239, 16 }, m_strips.minimapSlide, { minimapSlideShift(m_rule) - 4, 0 });
    image.bitBlt({ 5, 34 }, { 230, 10 }, m_strips.minimapLower, { 0, 0 });
}

void CMainFrame::drawStrips(gfx::Painter& image) const
{
    for (StripCopy const& copy : stripCopies(m_strips, m_rule))
        image.bitBlt(copy.destination, copy.size, *copy.strip, copy.origin);
}

void CMainFrame::drawCursor(gfx::Painter& image) const
{
    // A clamped cursor shows without its frame, as the glass alone riding on
    // the slide.
    if (!m_rule.cursorClamped) {
        int32_t left = cursorLeftScreenX(m_rule);
        image.bitBlt({ left, RulerLayout::cursorTopPieceY }, { RulerLayout::cursorWidth, RulerLayout::cursorTopHeight },
            m_cursorTop, { 0, 0 });
        image.bitBlt({ left, RulerLayout::cursorBottomPieceY },
            { RulerLayout::cursorWidth, RulerLayout::cursorBottomHeight }, m_cursorBottom, { 0, 0 });
    }

    gfx::PainterStateSaver saved(image);
    image.selectPen(m_grayPen);
    int32_t glassLeft = glassLeftScreenX(m_rule);
    int32_t glassRight = glassRightScreenX(m_rule);
    image.drawLine({ glassLeft, 59 }, { glassLeft, 250 });
    image.drawLine({ glassRight, 59 }, { glassRight, 250 });

    image.selectPen(m_redPen);
    int32_t hairline = hairlineScreenX(m_rule);
    image.drawLine({ hairline, 62 }, { hairline, 248 });
    int32_t minimapHairline = minimapHairlineScreenX(m_rule);
    image.drawLine({ minimapHairline, 13 }, { minimapHairline, 42 });

    image.selectPen(m_wideRedPen);
    int32_t frameLeft = minimapFrameLeft(m_rule);
    int32_t frameRight = minimapFrameRight(m_rule);
    image.drawPolyline({ { frameLeft, 5 }, { frameRight, 5 }, { frameRight, 50 }, { frameLeft, 50 }, { frameLeft, 5 } });
}

// ---- The stylus ----

void CMainFrame::OnStylusDown(gfx::Point point)
{
    finishKeyGesture();
    m_grab.lastX = point.x;
    if (m_lessons.isListShown()) {
        if (m_lessons.pressOnList(point, *this) == LessonPress::PassedOn)
            runDefaultStylusDown(point);
        return;
    }
    if (m_lessons.isPlaying()) {
        if (m_lessons.pressInLesson(point, *this) == LessonPress::PassedOn)
            runDefaultStylusDown(point);
        return;
    }
    if (m_practice.isListShown()) {
        m_practice.pressOnList(point, *this);
        return;
    }
    if (m_practice.isShowingSolution()) {
        if (m_practice.pressInSolution(point, *this) == PracticePress::Missed)
            runDefaultStylusDown(point);
        return;
    }
    // A posed problem's panel takes the presses on it; the rule takes the rest.
    if (m_practice.pressOnProblem(point, *this) == PracticePress::Taken)
        return;
    grabAt(point);
}

void CMainFrame::grabAt(gfx::Point point)
{
    m_grab.repeating = false;
    m_grab.finger = host().pointerKind() == ui::PointerKind::Finger;
    m_grab.holdX = point.x;
    m_grab.holdY = point.y;
    std::optional<Grab> grab = findGrab(m_rule, point);
    if (!grab) {
        // Outside every zone nothing is held, so nothing may repeat either:
        // the press keeps no timer and goes to the default handling.
        stopHoldTimers();
        runDefaultStylusDown(point);
        return;
    }
    m_grab.grabMode = grab->mode;
    // A press that came without a release of the one before (a lost stylus-up)
    // starts a gesture of its own: the earlier press's nudge is forgotten, or
    // the two would cancel out and the release would move nothing.
    m_grab.nudgeLeft = grab->nudge == Nudge::Left;
    m_grab.nudgeRight = grab->nudge == Nudge::Right;
    setCapture();
    // Only the body and the slide step while held; a held cursor or minimap
    // simply waits for the stylus to move on.
    if (grab->mode == GrabMode::Pan || grab->mode == GrabMode::Slide)
        startHoldDelay();
    else
        stopHoldTimers();
}

void CMainFrame::OnStylusMove(gfx::Point point)
{
    if (m_grab.repeating && m_grab.finger && std::abs(point.x - m_grab.repeatFromX) > kFingerDragSlop)
        giveBackRepeat();
    if (m_grab.repeating) {
        // While the repeat runs the stylus only steers it.
        m_grab.holdX = point.x;
        m_grab.holdY = point.y;
        return;
    }
    // Any move cancels a pending hold, even one that stays on the same column;
    // such a move keeps a pending nudge.
    stopHoldTimers();
    if (!hasCapture() || point.x == m_grab.lastX)
        return;
    m_grab.nudgeLeft = false;
    m_grab.nudgeRight = false;
    if (dragBy(m_grab.lastX - point.x))
        invalidate();
    // A refused move still counts as done: the part does not catch up later.
    m_grab.lastX = point.x;
}

bool CMainFrame::dragBy(int32_t d)
{
    switch (m_grab.grabMode) {
    case GrabMode::Pan:
        return m_rule.panBy(d);
    case GrabMode::Slide:
        return m_rule.moveSlideBy(d);
    case GrabMode::Cursor:
        return m_rule.moveCursorBy(d);
    case GrabMode::MiniView:
        return m_rule.panByMinimap(d);
    case GrabMode::MiniSlide:
        return m_rule.moveSlideByMinimap(d);
    case GrabMode::CursorNudge:
        break;
    }
    return false;
}

void CMainFrame::OnStylusUp(gfx::Point)
{
    stopHoldTimers();
    m_grab.repeating = false;
    if (!hasCapture())
        return;
    applyNudge();
    m_grab.nudgeLeft = false;
    m_grab.nudgeRight = false;
    // Every gesture on the rule is recorded, also one that moved nothing.
    m_history.pushHistory(m_rule);
    releaseCapture();
}

void CMainFrame::applyNudge()
{
    if (!m_grab.hasNudge())
        return;
    bool moved = false;
    if (m_grab.grabMode == GrabMode::Slide)
        moved = m_rule.moveSlideBy(m_grab.nudgeDelta());
    else if (m_grab.grabMode == GrabMode::CursorNudge)
        moved = m_rule.moveCursorBy(m_grab.nudgeDelta());
    if (moved)
        invalidate();
}

void CMainFrame::OnDoubleTap(gfx::Point point)
{
    // A double tap in the cursor band brings a cursor that is nowhere to be
    // seen to the tap, whatever the lesson state.
    bool inBand = point.x >= 3 && point.x <= 235 && point.y >= 252 && point.y <= 264;
    if (!m_rule.cursorClamped && !isCursorInView(m_rule) && inBand && m_rule.placeHairlineAt(point.x)) {
        m_history.pushHistory(m_rule);
        invalidate();
        return;
    }
    // The practice's buttons take a double tap once: its second tap would
    // pose the next problem over the verdict the first one brought.
    if (!m_lessons.isListShown() && !m_lessons.isPlaying() && m_practice.takesPressAt(point))
        return;
    // Otherwise it is one more press and release, so a nudge zone nudges twice.
    OnStylusDown(point);
    OnStylusUp(point);
}

// ---- The hold repeat ----

void CMainFrame::startHoldDelay()
{
    killTimer(kHoldRepeatTimer);
    setTimer(kHoldDelayTimer, kHoldDelay);
}

void CMainFrame::stopHoldTimers()
{
    killTimer(kHoldDelayTimer);
    killTimer(kHoldRepeatTimer);
}

void CMainFrame::OnTimer(ui::TimerId id)
{
    if (id == kHoldDelayTimer) {
        setTimer(kHoldRepeatTimer, kRepeatPeriod);
        return;
    }
    if (id == kHoldRepeatTimer) {
        killTimer(kHoldDelayTimer);
        if (!m_grab.repeating) {
            m_grab.repeatFromX = m_grab.holdX;
            m_grab.viewBeforeRepeat = m_rule.viewOffset;
            m_grab.slideBeforeRepeat = m_rule.slideOffset;
        }
        m_grab.repeating = true;
        stepHeldPart();
    }
}

// A finger that rested long enough to start the repeat and then moved on
// meant to drag: the part goes back to where the repeat found it and is
// dragged from there, so that a resting finger moves nothing by surprise.
void CMainFrame::giveBackRepeat()
{
    stopHoldTimers();
    m_grab.repeating = false;
    m_rule.viewOffset = m_grab.viewBeforeRepeat;
    m_rule.slideOffset = m_grab.slideBeforeRepeat;
    m_grab.lastX = m_grab.repeatFromX;
    invalidate();
}

void CMainFrame::stepHeldPart()
{
    // The stylus repeats only the body and the slide.
    StepDirection direction = holdDirection(m_grab.holdX);
    if (m_grab.grabMode == GrabMode::Pan) {
        stepPart(RulePart::Rule, direction);
        invalidate();
    } else if (m_grab.grabMode == GrabMode::Slide) {
        if (stepPart(RulePart::Slide, direction))
            invalidate();
    }
}

// One step of the hold repeat: the stepped pan stops on the view's bounds, the
// slide's step is refused whole at its limits. The cursor, which the stylus
// never repeats, steps as far under a held key, refused whole as its drag is.
bool CMainFrame::stepPart(RulePart part, StepDirection direction)
{
    switch (part) {
    case RulePart::Rule: {
        int32_t before = m_rule.viewOffset;
        m_rule.panStep(direction);
        return m_rule.viewOffset != before;
    }
    case RulePart::Slide:
        return m_rule.slideStep(direction);
    case RulePart::Cursor:
        return m_rule.moveCursorBy(direction == StepDirection::Left ? kStepPixels : -kStepPixels);
    }
    return false;
}

bool CMainFrame::movePartBy(RulePart part, int32_t d)
{
    switch (part) {
    case RulePart::Rule:
        return m_rule.panBy(d);
    case RulePart::Slide:
        return m_rule.moveSlideBy(d);
    case RulePart::Cursor:
        return m_rule.moveCursorBy(d);
    }
    return false;
}

// ---- The keyboard and the wheel ----

ui::KeyResult CMainFrame::OnKeyDown(ui::KeyEvent const& key)
{
    if (isModifierKey(key.key))
        return ui::KeyResult::NotHandled;
    // A held key's gesture ends when another key goes down, or the same key
    // anew (its release was lost).
    if (m_heldKey && (m_heldKey->key != key.key || key.repeat == ui::KeyRepeat::First))
        finishKeyGesture();
    if (key.is(ui::keys::F1)) {
        showKeyList();
        return ui::KeyResult::Handled;
    }
    if (m_lessons.isListShown())
        return m_lessons.keyOnList(key, *this);
    if (m_lessons.isPlaying())
        return m_lessons.keyInLesson(key, *this);
    if (m_practice.isListShown())
        return m_practice.keyOnList(key, *this);
    if (m_practice.isShowingSolution())
        return m_practice.keyInSolution(key, *this);
    // A key still held keeps moving the rule; the problem's keys are pressed anew.
    if (!m_heldKey && m_practice.keyOnProblem(key, *this) == ui::KeyResult::Handled)
        return ui::KeyResult::Handled;
    return moveByKey(key);
}

ui::KeyResult CMainFrame::moveByKey(ui::KeyEvent const& key)
{
    // The repeats of a held key go on moving what its first press chose, even
    // when a modifier changed meanwhile, as a held stylus keeps its grab.
    std::optional<KeyMove> move = m_heldKey ? std::optional { m_heldKey->move } : keyMoveFor(key);
    if (!move)
        return ui::KeyResult::NotHandled;
    // While the stylus holds a part, the rule is the stylus's.
    if (hasCapture())
        return ui::KeyResult::Handled;
    // A repeat begins no gesture: its first press went elsewhere (it pressed
    // a lesson's button, which may have ended the lesson), so holding the
    // key on does not set the rule moving.
    if (!m_heldKey && key.repeat == ui::KeyRepeat::Repeat)
        return ui::KeyResult::Handled;
    if (!m_heldKey)
        m_heldKey = HeldKey { key.key, *move };
    m_grab.grabMode = grabModeFor(move->part);
    // The keyboard's repeat of an arrow is the hold repeat: a step each time.
    bool repeatsAStep = move->reach == KeyReach::Pixel && key.repeat == ui::KeyRepeat::Repeat;
    m_grab.repeating = repeatsAStep;
    bool moved = repeatsAStep ? stepPart(move->part, move->direction)
                              : movePartBy(move->part, keyMoveDelta(*move, m_rule));
    if (moved)
        invalidate();
    return ui::KeyResult::Handled;
}

void CMainFrame::OnKeyUp(ui::KeyEvent const& key)
{
    if (m_heldKey && m_heldKey->key == key.key)
        finishKeyGesture();
}

// A key's gesture is recorded once, when it ends, as a stylus gesture is at
// its release: also when every move of it was refused.
void CMainFrame::finishKeyGesture()
{
    if (!m_heldKey)
        return;
    m_heldKey.reset();
    m_grab.repeating = false;
    m_history.pushHistory(m_rule);
}

// The wheel pans the whole rule, with Shift it moves the slide: a hold-repeat
// step each notch, so that a notch goes as far as a tick of the held stylus
// and stops where the hold repeat stops. Turning it away from the user (up)
// moves the part right, toward the rule's start; each turn is one gesture.
void CMainFrame::OnWheel(ui::WheelEvent const& wheel)
{
    if (!isRuleFree() || hasCapture())
        return;
    finishKeyGesture();
    RulePart part = ui::has(wheel.modifiers, ui::Modifiers::Shift) ? RulePart::Slide : RulePart::Rule;
    StepDirection direction = wheel.delta > 0 ? StepDirection::Right : StepDirection::Left;
    int notches = static_cast<int>(std::min<int64_t>(std::abs(int64_t { wheel.delta }), kMostWheelNotches));
    m_grab.grabMode = grabModeFor(part);
    bool moved = false;
    for (int notch = 0; notch < notches; ++notch)
        moved = stepPart(part, direction) || moved;
    m_history.pushHistory(m_rule);
    if (moved)
        invalidate();
}

std::string CMainFrame::programKeys()
{
    return kKeyHelpText;
}

// ---- Commands ----

bool CMainFrame::isRuleFree() const
{
    return !m_lessons.isPlaying() && !m_lessons.isListShown() && !m_practice.holdsTheRule();
}

void CMainFrame::showSide(int32_t side)
{
    if (tarvel::setSide(m_rule, m_loaded, side) == SideSwitch::Switched) {
        // The images are part of the program itself, checked when it was
        // built; should one fail all the same, its strip shows grey.
        auto strips = loadStrips(resources(), m_loaded.current);
        m_strips = strips ? std::move(strips.value()) : StripBitmaps {};
    }
    invalidate();
}

RulerState& CMainFrame::lessonRule()
{
    return m_rule;
}

void CMainFrame::showLessonSide(int32_t side)
{
    showSide(side);
}

void CMainFrame::recordLessonEnd()
{
    m_history.pushHistory(m_rule);
}

void CMainFrame::redrawLesson()
{
    invalidate();
}

void CMainFrame::OnSide1()
{
    showSide(0);
}

void CMainFrame::OnSide2()
{
    showSide(1);
}

void CMainFrame::OnUndo()
{
    finishKeyGesture();
    m_history.undo(m_rule);
    invalidate();
}

void CMainFrame::OnClampCursor()
{
    m_rule.toggleClamp();
    invalidate();
}

void CMainFrame::OnLessons()
{
    // A key still held has moved the rule for the last time.
    finishKeyGesture();
    // The lessons take the window: a posed problem is left.
    m_practice.end();
    m_lessons.showLessonList();
    if (m_lessons.isListShown())
        invalidate();
}

void CMainFrame::OnPractice()
{
    finishKeyGesture();
    m_practice.showList();
    invalidate();
}

void CMainFrame::OnAbout()
{
    showAboutBox(kAboutText);
}

bool CMainFrame::showsSide1() const { return m_rule.side == 0; }

bool CMainFrame::showsSide2() const { return m_rule.side == 1; }

bool CMainFrame::canUndo() const { return isRuleFree() && m_history.canUndo(); }

bool CMainFrame::isCursorClamped() const { return m_rule.cursorClamped; }

bool CMainFrame::canShowLessonList() const
{
    return !m_lessons.isListShown() && !m_practice.isListShown() && !m_practice.isShowingSolution();
}

// Over a posed problem too, as the lesson list opens over a lesson.
bool CMainFrame::canShowPracticeList() const
{
    return !m_lessons.isListShown() && !m_lessons.isPlaying() && !m_practice.isListShown() && !m_practice.isShowingSolution();
}

// ---- The dump ----

std::string CMainFrame::dumpState() const
{
    ui::JsonWriter json;
    json.beginObject();
    json.field("program", "tarvel");
    json.field("viewOffset", m_rule.viewOffset);
    json.field("slideOffset", m_rule.slideOffset);
    json.field("cursorOffset", m_rule.cursorOffset);
    json.field("side", m_rule.side);
    json.field("cursorClamped", int32_t { m_rule.cursorClamped });
    json.field("historyCount", m_history.count);
    json.field("grabMode", static_cast<int32_t>(m_grab.grabMode));
    json.field("repeating", int32_t { m_grab.repeating });
    json.field("listShown", int32_t { m_lessons.listShown });
    json.field("lessonId", m_lessons.lessonId);
    json.field("stepIndex", m_lessons.stepIndex);
    json.field("listSelection", m_lessons.listSelection());
    json.field("stepButton", m_lessons.stepButtonCaption());
    json.key("stepPanel").beginArray();
    if (auto panel = m_lessons.stepPanel())
        json.value(panel->left()).value(panel->top()).value(panel->right() - 1).value(panel->bottom() - 1);
    json.endArray();
    json.key("stepMarker");
    if (auto marker = m_lessons.stepMarker())
        json.beginArray().value(marker->x).value(marker->y).endArray();
    else
        json.null();
    // Only while a key that moves the rule is held, so that a session
    // without one dumps as it always has.
    if (m_heldKey)
        json.field("heldKey", ui::keyName({ m_heldKey->key }));

    // Only while the practice is under way, so that a session without it
    // dumps as it always has.
    if (m_practice.mode() != PracticeMode::Off)
        m_practice.writeDump(json);

    // Every command of the menu and the toolbar, in the order they appear.
    writeCommandStates(json, *this, ui::barCommands(resources(), kMainMenu, kToolbar));
    json.endObject();
    return json.text();
}

}
