#include "PracticePlayer.h"

#include "LessonPlayer.h"

#include "gfx/Brush.h"
#include "gfx/PainterStateSaver.h"
#include "gfx/Pen.h"
#include "ui/FrameWindow.h"
#include "ui/JsonWriter.h"
#include "ui/TextLayout.h"

#include <algorithm>
#include <cstdio>

namespace tarvel {

namespace {

constexpr gfx::Color kTextColour { 0, 0, 0 };
constexpr gfx::Color kOutlineColour { 0, 128, 255 };

constexpr ui::ControlId kListControlId = 2;
// The list of kinds stands where the lesson list does, with its two buttons.
constexpr gfx::Rect kListPanel = gfx::Rect::fromEdges(5, 20, 236, 241);
constexpr gfx::Rect kListControlRect = gfx::Rect::fromEdges(15, 30, 225, 200);
constexpr gfx::Point kCancelButton { 35, 200 };
constexpr gfx::Point kStartButton { 125, 200 };

// The problem's panel lies over the top of the rule; folded, it is a bar
// over the minimap's upper strip, and every scale is free.
constexpr int kPanelLeft = 7;
constexpr int kPanelRight = 235; // edges included
constexpr int kPanelTop = 4;
constexpr int kTextInset = 10;
constexpr int kBoxSize = 16;
constexpr gfx::Rect kFoldedBar = gfx::Rect::fromEdges(7, 1, 236, 18);

// The panels of a solution's steps: beside the marker, above or below the
// middle of the rule.
constexpr int kStepLeft = 10;
constexpr int kStepRight = 230;
constexpr int kStepTop = 8;
constexpr int kStepBottom = 262;
constexpr int kRuleMiddleY = 150;

constexpr std::string_view kCancelCaption = "Отменить";
constexpr std::string_view kStartCaption = "Начать";
constexpr std::string_view kCheckCaption = "Проверить";
constexpr std::string_view kNewCaption = "Новая";
constexpr std::string_view kShowCaption = "Показать";
constexpr std::string_view kNextCaption = "Далее...";
constexpr std::string_view kFinishCaption = "Закончить";

constexpr ui::KeySym kShowKey = ui::keys::F1 + 1; // F2
constexpr ui::KeySym kFoldKey = ui::keys::F1 + 2; // F3

// A computed value in the dump, to six figures: the last bits of a sine or a
// logarithm are the mathematics library's own, and differ between builds.
std::string sixFigures(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.6g", value);
    return text;
}

int textLines(std::string_view text, int width)
{
    gfx::Font font = panelFont(kStepTextHeight);
    if (font.isNull())
        return 1;
    return std::max<int>(1, static_cast<int>(ui::wrapText(font, text, width).size()));
}

std::string listCaption(PracticeKind const& kind, KindScore score)
{
    return std::string(practiceTitle(kind)) + " - " + std::to_string(score.solved) + "/" + std::to_string(score.tried);
}

// A small square box with a sign in it, for folding and closing the panel.
void drawBox(gfx::Painter& image, gfx::Rect box, std::string_view sign)
{
    gfx::PainterStateSaver saved(image);
    image.selectPen(gfx::Pen::solid(1, kOutlineColour));
    image.selectBrush(gfx::Brush::hollow());
    image.drawPolyline({ { box.left(), box.top() }, { box.right() - 1, box.top() }, { box.right() - 1, box.bottom() - 1 },
        { box.left(), box.bottom() - 1 }, { box.left(), box.top() } });
    image.selectFont(panelFont(kStepTextHeight));
    image.drawText(box, sign, gfx::TextFlags::Center | gfx::TextFlags::VCenter | gfx::TextFlags::SingleLine);
}

// The panel of a solution step: its text wrapped as the lesson panels wrap
// theirs, below the rule's middle for a marker above it and above for one
// below it.
LessonStep stepOf(PlayedStep const& played, std::string const& text)
{
    LessonStep step {};
    step.lessonId = 1;
    step.showMarker = played.showsMarker ? 1 : 0;
    step.markerX = played.markerX;
    step.markerY = played.markerY;
    step.setPosition = played.setsPosition ? 1 : 0;
    step.viewOffset = played.position.viewOffset;
    step.slideOffset = played.position.slideOffset;
    step.cursorOffset = played.position.cursorOffset;
    step.side = played.position.side;
    step.cursorClamped = played.position.cursorClamped ? 1 : 0;
    int lines = textLines(text, kStepRight - (kStepLeft + kTextInset));
    int height = kTextInset + lines * kStepTextHeight + 4 + 40;
    step.panelLeft = kStepLeft;
    step.panelRight = kStepRight;
    if (played.showsMarker && played.markerY < kRuleMiddleY) {
        step.panelBottom = kStepBottom;
        step.panelTop = kStepBottom - height;
    } else {
        step.panelTop = kStepTop;
        step.panelBottom = kStepTop + height;
    }
    step.stepText = text.c_str();
    return step;
}

}

PracticePlayer::PracticePlayer(store::SettingsStore store)
    : m_store(std::move(store))
    , m_record(loadPracticeRecord(m_store))
{
}

PracticeKind const* PracticePlayer::kind() const
{
    return m_problem ? findPracticeKind(m_problem->lessonId) : nullptr;
}

// ---- The list ----

void PracticePlayer::showList()
{
    if (m_mode == PracticeMode::List || m_mode == PracticeMode::Solution)
        return;
    m_underList = m_mode;
    m_mode = PracticeMode::List;
    m_listCreated = false;
}

void PracticePlayer::createListControl(ui::FrameWindow& window)
{
    if (!isListShown() || m_listCreated)
        return;
    m_list.create(window, kListControlRect, kListControlId);
    for (PracticeKind const& kind : practiceKinds())
        m_list.insertItem(m_list.count(), listCaption(kind, m_record.scoreOf(kind.lessonId)), kind.lessonId);
    m_list.setSelection(std::clamp(m_lastKindRow, 0, m_list.count() - 1));
    m_listCreated = true;
}

void PracticePlayer::closeList()
{
    m_list.destroy();
    m_listCreated = false;
    m_mode = m_underList;
}

void PracticePlayer::cancelList(LessonWindow& window)
{
    closeList();
    window.redrawLesson();
}

void PracticePlayer::startSelectedKind(LessonWindow& window)
{
    std::optional<ui::ListBox::ItemData> chosen = m_list.selectedItemData();
    if (!chosen)
        return;
    m_lastKindRow = m_list.selection().value_or(0);
    closeList();
    pose(static_cast<int32_t>(*chosen), window);
}

PracticePress PracticePlayer::pressOnList(gfx::Point point, LessonWindow& window)
{
    if (insideButton(point, kCancelButton))
        cancelList(window);
    else if (insideButton(point, kStartButton))
        startSelectedKind(window);
    return PracticePress::Taken;
}

ui::KeyResult PracticePlayer::keyOnList(ui::KeyEvent const& key, LessonWindow& window)
{
    switch (listKeyOf(key)) {
    case ListKey::Up:
        moveListSelection(m_list, -1);
        break;
    case ListKey::Down:
        moveListSelection(m_list, +1);
        break;
    case ListKey::Choose:
        startSelectedKind(window);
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

// ---- The problem ----

void PracticePlayer::pose(int32_t lessonId, LessonWindow& window)
{
    PracticeKind const* chosen = findPracticeKind(lessonId);
    // Each kind admits problems from every seed (the tests try thousands); a
    // kind that did not would leave the practice as it was.
    std::optional<PracticeProblem> problem = chosen ? poseProblem(*chosen, m_record.nextSeed) : std::nullopt;
    if (problem) {
        m_problem = problem;
        m_verdict.reset();
        m_counted = false;
        m_solutionSeen = false;
        m_folded = false;
        m_mode = PracticeMode::Problem;
        ++m_record.nextSeed;
        save(0);
    }
    window.redrawLesson();
}

void PracticePlayer::save(int32_t lessonId)
{
    savePracticeRecord(m_store, m_record, lessonId);
}

void PracticePlayer::check(LessonWindow& window)
{
    PracticeKind const* current = kind();
    if (!current)
        return;
    m_verdict = checkReading(*current, *m_problem, window.lessonRule());
    // The first check of a problem is its score; later ones only answer.
    if (!m_counted) {
        KindScore& score = m_record.scores[current->lessonId];
        ++score.tried;
        if (m_verdict->kind == VerdictKind::Right && !m_solutionSeen)
            ++score.solved;
        m_counted = true;
        save(current->lessonId);
    }
    m_folded = false;
    window.redrawLesson();
}

// The first button checks, and once the answer is right poses the next
// problem of the same kind.
void PracticePlayer::firstButton(LessonWindow& window)
{
    if (m_verdict && m_verdict->kind == VerdictKind::Right)
        pose(m_problem->lessonId, window);
    else
        check(window);
}

void PracticePlayer::toggleFold(LessonWindow& window)
{
    m_folded = !m_folded;
    window.redrawLesson();
}

void PracticePlayer::leave(LessonWindow& window)
{
    end();
    window.redrawLesson();
}

void PracticePlayer::end()
{
    if (isListShown())
        m_list.destroy();
    m_listCreated = false;
    m_mode = PracticeMode::Off;
    m_underList = PracticeMode::Off;
    m_problem.reset();
    m_verdict.reset();
    m_steps.clear();
    m_stepTexts.clear();
    m_stepIndex = -1;
}

bool PracticePlayer::takesPressAt(gfx::Point point) const
{
    switch (m_mode) {
    case PracticeMode::Off:
        return false;
    case PracticeMode::List:
    case PracticeMode::Solution:
        return true;
    case PracticeMode::Problem:
        break;
    }
    if (closeBox().contains(point))
        return true;
    return m_folded ? kFoldedBar.contains(point) : problemPanel().contains(point);
}

PracticePress PracticePlayer::pressOnProblem(gfx::Point point, LessonWindow& window)
{
    if (m_mode != PracticeMode::Problem)
        return PracticePress::Missed;
    if (closeBox().contains(point)) {
        leave(window);
        return PracticePress::Taken;
    }
    if (m_folded) {
        if (!kFoldedBar.contains(point))
            return PracticePress::Missed;
        toggleFold(window);
        return PracticePress::Taken;
    }
    if (!problemPanel().contains(point))
        return PracticePress::Missed;
    if (foldBox().contains(point))
        toggleFold(window);
    else if (insideButton(point, checkButton()))
        firstButton(window);
    else if (insideButton(point, showButton()))
        showSolution(window);
    return PracticePress::Taken;
}

ui::KeyResult PracticePlayer::keyOnProblem(ui::KeyEvent const& key, LessonWindow& window)
{
    if (m_mode != PracticeMode::Problem)
        return ui::KeyResult::NotHandled;
    bool used = isEnter(key) || key.is(kShowKey) || key.is(kFoldKey) || key.is(ui::keys::Escape);
    if (!used)
        return ui::KeyResult::NotHandled;
    if (isRepeat(key))
        return ui::KeyResult::Handled;
    if (isEnter(key))
        firstButton(window);
    else if (key.is(kShowKey))
        showSolution(window);
    else if (key.is(kFoldKey))
        toggleFold(window);
    else
        leave(window);
    return ui::KeyResult::Handled;
}

// ---- The solution ----

void PracticePlayer::showSolution(LessonWindow& window)
{
    PracticeKind const* current = kind();
    if (!current)
        return;
    std::optional<std::vector<PlayedStep>> played = playSolution(*current, *m_problem, window.lessonRule());
    if (!played || played->empty())
        return;
    m_stepTexts.clear();
    m_steps.clear();
    // The texts first, so that the steps point at strings that stay put.
    for (PlayedStep const& step : *played)
        m_stepTexts.push_back(step.text);
    for (std::size_t i = 0; i < played->size(); ++i)
        m_steps.push_back(stepOf((*played)[i], m_stepTexts[i]));
    m_solutionSeen = true;
    m_mode = PracticeMode::Solution;
    m_stepIndex = 0;
    window.lessonRule().cursorClamped = false;
    applySolutionStep(window);
    window.redrawLesson();
}

void PracticePlayer::applySolutionStep(LessonWindow& window)
{
    LessonStep const& step = m_steps[static_cast<std::size_t>(m_stepIndex)];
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

void PracticePlayer::goOnInSolution(LessonWindow& window)
{
    if (m_stepIndex + 1 >= static_cast<int32_t>(m_steps.size())) {
        endSolution(window);
        return;
    }
    ++m_stepIndex;
    applySolutionStep(window);
    window.redrawLesson();
}

// The rule stays where the solution left it, recorded so that Undo goes back
// to where the student had it; the problem is posed again to be checked.
void PracticePlayer::endSolution(LessonWindow& window)
{
    m_mode = PracticeMode::Problem;
    m_steps.clear();
    m_stepTexts.clear();
    m_stepIndex = -1;
    m_folded = false;
    window.recordLessonEnd();
    window.redrawLesson();
}

PracticePress PracticePlayer::pressInSolution(gfx::Point point, LessonWindow& window)
{
    if (!isShowingSolution())
        return PracticePress::Missed;
    LessonStep const& step = m_steps[static_cast<std::size_t>(m_stepIndex)];
    if (!insideButton(point, stepButtonRect(step).origin()))
        return PracticePress::Missed;
    goOnInSolution(window);
    return PracticePress::Taken;
}

ui::KeyResult PracticePlayer::keyInSolution(ui::KeyEvent const& key, LessonWindow& window)
{
    if (!isShowingSolution())
        return ui::KeyResult::NotHandled;
    return answerStepKey(
        key, [&] { goOnInSolution(window); }, [&] { endSolution(window); });
}

// ---- Painting ----

std::string PracticePlayer::panelText() const
{
    PracticeKind const* current = kind();
    if (!current)
        return {};
    std::string text = problemText(*current, *m_problem);
    if (m_verdict)
        text += "\n" + m_verdict->text;
    return text;
}

gfx::Rect PracticePlayer::problemPanel() const
{
    int width = kPanelRight - kBoxSize - 8 - (kPanelLeft + kTextInset);
    int lines = textLines(panelText(), width);
    int bottom = kPanelTop + 8 + lines * kStepTextHeight + 6 + kRoundedButtonHeight + 6;
    return gfx::Rect::fromEdges(kPanelLeft, kPanelTop, kPanelRight + 1, bottom + 1);
}

gfx::Point PracticePlayer::checkButton() const
{
    gfx::Rect panel = problemPanel();
    int cx = kPanelLeft + (kPanelRight - kPanelLeft + 1) / 2;
    return { cx - kRoundedButtonWidth - 5, panel.bottom() - 1 - 6 - kRoundedButtonHeight };
}

gfx::Point PracticePlayer::showButton() const
{
    gfx::Point check = checkButton();
    return { check.x + kRoundedButtonWidth + 10, check.y };
}

gfx::Rect PracticePlayer::closeBox() const
{
    if (m_folded)
        return { kFoldedBar.right() - 1 - kBoxSize, kFoldedBar.top() + 1, kBoxSize - 1, kBoxSize - 1 };
    return { kPanelRight - 4 - kBoxSize, kPanelTop + 4, kBoxSize, kBoxSize };
}

gfx::Rect PracticePlayer::foldBox() const
{
    return { kPanelRight - 4 - kBoxSize, kPanelTop + 8 + kBoxSize, kBoxSize, kBoxSize };
}

void PracticePlayer::drawPanels(gfx::Painter& image) const
{
    switch (m_mode) {
    case PracticeMode::Off:
        break;
    case PracticeMode::List:
        if (m_underList == PracticeMode::Problem)
            m_folded ? drawFoldedBar(image) : drawProblemPanel(image);
        drawListPanel(image);
        break;
    case PracticeMode::Problem:
        m_folded ? drawFoldedBar(image) : drawProblemPanel(image);
        break;
    case PracticeMode::Solution: {
        LessonStep const& step = m_steps[static_cast<std::size_t>(m_stepIndex)];
        bool last = m_stepIndex + 1 >= static_cast<int32_t>(m_steps.size());
        drawLessonStep(image, step, last ? kFinishCaption : kNextCaption);
        break;
    }
    }
}

void PracticePlayer::drawListPanel(gfx::Painter& image) const
{
    drawPanelFrame(image, kListPanel);
    gfx::PainterStateSaver saved(image);
    image.setTextColor(kTextColour);
    image.setBackgroundMode(gfx::BackgroundMode::Transparent);
    drawRoundedButton(image, kCancelButton, kCancelCaption);
    drawRoundedButton(image, kStartButton, kStartCaption);
}

void PracticePlayer::drawProblemPanel(gfx::Painter& image) const
{
    gfx::Rect panel = problemPanel();
    drawPanelFrame(image, panel);
    gfx::PainterStateSaver saved(image);
    image.setTextColor(kTextColour);
    image.setBackgroundMode(gfx::BackgroundMode::Transparent);
    bool right = m_verdict && m_verdict->kind == VerdictKind::Right;
    drawRoundedButton(image, checkButton(), right ? kNewCaption : kCheckCaption);
    drawRoundedButton(image, showButton(), kShowCaption);
    drawBox(image, closeBox(), "×");
    drawBox(image, foldBox(), "−");
    image.selectFont(panelFont(kStepTextHeight));
    gfx::Rect text = gfx::Rect::fromEdges(kPanelLeft + kTextInset, kPanelTop + 8, kPanelRight - kBoxSize - 8, panel.bottom());
    image.drawText(text, panelText(), gfx::TextFlags::Left | gfx::TextFlags::WordBreak);
}

void PracticePlayer::drawFoldedBar(gfx::Painter& image) const
{
    drawPanelFrame(image, kFoldedBar);
    gfx::PainterStateSaver saved(image);
    image.setTextColor(kTextColour);
    image.setBackgroundMode(gfx::BackgroundMode::Transparent);
    drawBox(image, closeBox(), "×");
    std::string scale = kind() ? std::string(scaleName(kind()->answerScale)) : std::string();
    std::string words = "↓ Задача: ответ на шкале " + scale;
    if (m_verdict)
        words = std::string(m_verdict->kind == VerdictKind::Right ? "↓ Верно" : "↓ Неверно") + ": ответ на шкале " + scale;
    image.selectFont(panelFont(13));
    gfx::Rect text = gfx::Rect::fromEdges(kFoldedBar.left() + 6, kFoldedBar.top(), closeBox().left() - 2, kFoldedBar.bottom());
    image.drawText(text, words, gfx::TextFlags::Left | gfx::TextFlags::VCenter | gfx::TextFlags::SingleLine);
}

// ---- The state dump ----

void PracticePlayer::writeDump(ui::JsonWriter& json) const
{
    json.key("practice").beginObject();
    static constexpr char const* modes[] = { "off", "list", "problem", "solution" };
    json.field("mode", modes[static_cast<int>(m_mode)]);
    json.field("nextSeed", static_cast<int64_t>(m_record.nextSeed));
    if (isListShown()) {
        json.field("listSelection", m_list.isCreated() ? m_list.selection().value_or(-1) : -1);
        json.key("rows").beginArray();
        if (m_list.isCreated()) {
            for (int i = 0; i < m_list.count(); ++i)
                json.value(m_list.itemText(i));
        }
        json.endArray();
    }
    if (PracticeKind const* current = kind()) {
        json.field("kind", current->lessonId);
        json.field("seed", static_cast<int64_t>(m_problem->seed));
        json.key("numbers").beginArray();
        for (std::size_t i = 0; i < current->inputs.size(); ++i)
            json.value(m_problem->numbers[i]);
        json.endArray();
        json.field("problem", problemText(*current, *m_problem));
        json.field("exact", sixFigures(exactAnswer(*current, *m_problem)));
        json.field("folded", m_folded ? 1 : 0);
        if (m_mode == PracticeMode::Problem && !m_folded) {
            gfx::Rect panel = problemPanel();
            json.key("panel").beginArray().value(panel.left()).value(panel.top()).value(panel.right() - 1).value(panel.bottom() - 1).endArray();
            json.key("checkButton").beginArray().value(checkButton().x).value(checkButton().y).endArray();
            json.key("showButton").beginArray().value(showButton().x).value(showButton().y).endArray();
        }
        KindScore score = m_record.scoreOf(current->lessonId);
        json.key("score").beginArray().value(score.solved).value(score.tried).endArray();
    }
    if (m_verdict) {
        json.key("reading");
        if (m_verdict->scaleReading)
            json.value(sixFigures(*m_verdict->scaleReading));
        else
            json.null();
        json.field("tolerance", sixFigures(m_verdict->tolerance));
        json.field("verdict", m_verdict->text);
    }
    if (isShowingSolution()) {
        LessonStep const& step = m_steps[static_cast<std::size_t>(m_stepIndex)];
        json.field("step", m_stepIndex);
        json.field("steps", static_cast<int32_t>(m_steps.size()));
        json.field("stepText", step.stepText);
        json.key("stepPanel").beginArray().value(step.panelLeft).value(step.panelTop).value(step.panelRight).value(step.panelBottom).endArray();
        json.key("stepMarker");
        if (step.showMarker)
            json.beginArray().value(step.markerX).value(step.markerY).endArray();
        else
            json.null();
    }
    json.endObject();
}

}
