#include "script/LoweredJson.h"

#include "base/Assert.h"
#include "ui/FrameWindow.h"
#include "ui/JsonWriter.h"
#include "ui/Shell.h"

namespace script {

namespace {

void writeSize(ui::JsonWriter& json, std::string_view name, gfx::Size size)
{
    json.key(name).beginArray().value(size.width).value(size.height).endArray();
}

void writePoint(ui::JsonWriter& json, gfx::Point point) { json.field("x", point.x).field("y", point.y); }

void writeKey(ui::JsonWriter& json, ui::KeyEvent key, int repeats)
{
    json.field("do", "key").field("name", ui::keyName(key)).field("keysym", std::int64_t(key.key));
    json.key("shift").boolean(ui::has(key.modifiers, ui::Modifiers::Shift));
    json.key("ctrl").boolean(ui::has(key.modifiers, ui::Modifiers::Ctrl));
    json.key("alt").boolean(ui::has(key.modifiers, ui::Modifiers::Alt));
    json.field("repeats", repeats);
}

void writeWheel(ui::JsonWriter& json, Action const& action)
{
    json.field("do", "wheel");
    writePoint(json, action.point);
    json.field("notches", action.value).key("shift").boolean(action.kind == ActionKind::ShiftWheel);
}

}

std::string loweredHeaderJson(std::string_view program)
{
    ui::JsonWriter json;
    json.beginObject().field("program", program);
    json.field("holdTime", std::int64_t(ui::FrameWindow::holdTime.count()));
    json.field("doubleTapTime", std::int64_t(ui::FrameWindow::doubleTapTime.count()));
    writeSize(json, "screen", ui::Shell::screenSize);
    writeSize(json, "client", ui::Shell::clientSize);
    json.endObject();
    return json.text();
}

std::optional<std::string> loweredStepJson(LoweredStep const& step)
{
    if (step.isNote())
        return std::nullopt;
    Action const& action = *step.action;
    ui::JsonWriter json;
    json.beginObject();
    switch (action.kind) {
    case ActionKind::Down:
    case ActionKind::Move:
    case ActionKind::Up:
    case ActionKind::Tap:
    case ActionKind::DoubleTap:
    case ActionKind::Hold:
        json.field("do", actionWord(action.kind));
        writePoint(json, action.point);
        break;
    case ActionKind::Wait:
        json.field("do", "wait").field("ms", action.value);
        break;
    case ActionKind::Key:
        writeKey(json, action.key, 0);
        break;
    case ActionKind::KeyHold:
        writeKey(json, action.key, action.value);
        break;
    case ActionKind::TypeText:
    case ActionKind::Clipboard:
        json.field("do", actionWord(action.kind)).field("text", action.text);
        break;
    case ActionKind::Wheel:
    case ActionKind::ShiftWheel:
        writeWheel(json, action);
        break;
    case ActionKind::Png:
    case ActionKind::Screen:
        json.field("do", actionWord(action.kind)).field("file", action.file);
        break;
    case ActionKind::Dump:
        json.field("do", "dump").field("state", step.text);
        break;
    case ActionKind::Command:
    case ActionKind::Answer:
    case ActionKind::Dialog:
    case ActionKind::Select:
        NAVKIT_ASSERT(false && "a lowered script holds no actions but input, pictures and dumps");
        break;
    }
    json.endObject();
    return json.text();
}

}
