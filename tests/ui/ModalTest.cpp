#include "DemoFixture.h"
#include "ui/Dialog.h"
#include "ui/MessageBoxRunner.h"
#include "ui/ModalSession.h"
#include "ui/Theme.h"

#include <algorithm>

namespace uitest {
namespace {

namespace command = framedemo::command;
using ui::ControlId;
using Group = std::vector<ControlId>;

// Opens a box from outside any handler and returns its answer. The shell
// hands an answer on after the message that gave it; with no message here,
// cancelModals (which leaves an answered box its answer) lets it go.
ui::MessageBoxResult askDirectly(framedemo::DemoFrame& frame, ui::Shell& shell, std::string const& text, ui::MessageBoxButtons buttons)
{
    std::optional<ui::MessageBoxResult> answer;
    frame.messageBox({ text, "Длинный", buttons }, [&](ui::MessageBoxResult given) { answer = given; });
    shell.cancelModals();
    EXPECT_EQ(shell.modalDepth(), 0);
    return answer.value_or(ui::MessageBoxResult::Yes);
}

TEST_F(DemoTest, AnUnansweredQuestionSaysNo)
{
    host.command(command::reset);
    EXPECT_EQ(frame().lastAnswer(), "no");
}

TEST_F(DemoTest, TheHandlerGetsTheButtonThatWasTapped)
{
    std::string seen;
    host.setModalHandler([&](ui::ModalSession& session) {
        ASSERT_EQ(session.kind(), ui::ModalKind::MessageBox);
        auto& box = static_cast<ui::MessageBoxSession&>(session);
        seen = box.request().caption + " | " + box.request().text;
        EXPECT_EQ(box.request().buttons, ui::MessageBoxButtons::YesNo);
        EXPECT_EQ(box.request().icon, ui::MessageBoxIcon::Question);
        // While the box is open it takes the stylus; the window gets nothing.
        gfx::Bitmap const& screen = host.shell().screen();
        auto const* runner = dynamic_cast<ui::MessageBoxRunner const*>(&box);
        ASSERT_NE(runner, nullptr);
        gfx::Rect boxRect = runner->boxRect();
        EXPECT_EQ(screen.pixel({ boxRect.right() - 4, boxRect.top() + 4 }), ui::theme::captionFace);
        host.tap({ 5, 5 });
        EXPECT_FALSE(box.isFinished());
        // "Да" is the left of the two buttons along the bottom.
        int buttonsTop = boxRect.bottom() - 12 - ui::MessageBoxRunner::buttonHeight;
        host.tap({ boxRect.left() + boxRect.width() / 2 - 30, buttonsTop + 10 });
        EXPECT_TRUE(box.isFinished());
    });
    host.command(command::reset);
    EXPECT_EQ(seen, "Демо | Начать заново? Счётчики и журнал будут очищены.");
    EXPECT_EQ(frame().lastAnswer(), "yes");
    EXPECT_EQ(log(), (Log { "reset yes" }));
    EXPECT_EQ(host.shell().modalDepth(), 0);
}

// A text longer than a box goes on pages of one box, wholly in the client
// area: PageDown and "Далее" turn on, PageUp and "Назад" back, the focus
// starts on "Далее", and Return on the last page is OK.
TEST_F(DemoTest, ALongTextGoesOnPagesOfOneBox)
{
    std::string text;
    for (int line = 1; line <= 30; ++line)
        text += "Строка " + std::to_string(line) + "\n";
    text += "Последняя";
    std::vector<std::string> firstLines;
    host.setModalHandler([&](ui::ModalSession& session) {
        auto& runner = dynamic_cast<ui::MessageBoxRunner&>(static_cast<ui::MessageBoxSession&>(session));
        gfx::Rect const client { { 0, 0 }, ui::Shell::clientSize };
        gfx::Rect const box = runner.boxRect();
        EXPECT_EQ(box.intersected(client), box);
        ASSERT_EQ(runner.pageCount(), 3);
        EXPECT_TRUE(runner.buttonRect(ui::MessageBoxResult::Ok).intersected(box) == runner.buttonRect(ui::MessageBoxResult::Ok));
        host.key({ ui::keys::PageDown });
        host.key({ ui::keys::PageDown });
        EXPECT_EQ(runner.page(), 2);
        host.key({ ui::keys::PageDown }); // no page after the last
        EXPECT_EQ(runner.page(), 2);
        EXPECT_EQ(runner.boxRect(), box);
        // On the last page "Назад" stands left of OK; on a middle page
        // "Назад", "Далее" and OK.
        gfx::Rect const ok = runner.buttonRect(ui::MessageBoxResult::Ok);
        host.tap({ ok.left() - 40, ok.top() + 10 });
        EXPECT_EQ(runner.page(), 1);
        gfx::Rect const middleOk = runner.buttonRect(ui::MessageBoxResult::Ok);
        EXPECT_EQ(middleOk.top(), ok.top());
        host.tap({ middleOk.left() - 40, middleOk.top() + 10 }); // "Далее"
        EXPECT_EQ(runner.page(), 2);
        host.key({ ui::keys::PageUp });
        host.key({ ui::keys::PageUp });
        EXPECT_EQ(runner.page(), 0);
        host.key({ ui::keys::Return }); // "Далее"
        host.key({ ui::keys::Return });
        EXPECT_EQ(runner.page(), 2);
        EXPECT_FALSE(runner.isFinished());
        host.key({ ui::keys::Return }); // OK
        EXPECT_TRUE(runner.isFinished());
    });
    EXPECT_EQ(askDirectly(frame(), host.shell(), text, ui::MessageBoxButtons::Ok), ui::MessageBoxResult::Ok);
    // Escape closes it from any page.
    host.setModalHandler([&](ui::ModalSession& session) {
        auto& runner = dynamic_cast<ui::MessageBoxRunner&>(static_cast<ui::MessageBoxSession&>(session));
        host.key({ ui::keys::PageDown });
        host.key({ ui::keys::Escape });
        EXPECT_TRUE(runner.isFinished());
    });
    EXPECT_EQ(askDirectly(frame(), host.shell(), text, ui::MessageBoxButtons::YesNo), ui::MessageBoxResult::No);
}

TEST_F(DemoTest, AnOkBoxAnswersOk)
{
    host.setModalHandler([](ui::ModalSession& session) {
        auto& box = static_cast<ui::MessageBoxSession&>(session);
        EXPECT_EQ(box.request().buttons, ui::MessageBoxButtons::Ok);
        EXPECT_FALSE(ui::offers(box.request().buttons, ui::MessageBoxResult::Yes));
        box.answer(ui::MessageBoxResult::Ok);
    });
    host.command(command::about);
    EXPECT_EQ(frame().lastAnswer(), "ok");
}

// Runs the settings dialog; `inside` works it while it is open.
template<typename Inside>
void runSettings(ui::HeadlessHost& host, Inside inside)
{
    host.setModalHandler([&](ui::ModalSession& session) {
        ASSERT_EQ(session.kind(), ui::ModalKind::Dialog);
        auto& dialog = static_cast<ui::DialogSession&>(session);
        inside(dialog, dialog.dialog());
    });
    host.command(framedemo::command::settings);
}

TEST_F(DemoTest, RadioGroupsFollowTemplateOrderNotTheBoxesAround)
{
    runSettings(host, [](ui::DialogSession&, ui::Dialog& dialog) {
        EXPECT_EQ(dialog.groupOf(1000), (Group { 1000, 1001, 1002 }));
        EXPECT_EQ(dialog.groupOf(1002), (Group { 1000, 1001, 1002 }));
        EXPECT_EQ(dialog.groupOf(1012), (Group { 1012, 1003, 1004, 1005 }));
        EXPECT_EQ(dialog.groupOf(1005), (Group { 1012, 1003, 1004, 1005 }));
        EXPECT_EQ(dialog.groupOf(1011), (Group { 1014, 1009, 1010, 1011 }));
        EXPECT_EQ(dialog.groupOf(1006), (Group { 1015, 1006, 1007, 1008 }));
        EXPECT_EQ(dialog.groupOf(1016), (Group { 1013, 1016 }));
        EXPECT_TRUE(dialog.groupOf(4242).empty());
    });
}

TEST_F(DemoTest, TheInitialisationHandlerChecksOneButtonPerGroup)
{
    runSettings(host, [](ui::DialogSession& session, ui::Dialog& dialog) {
        EXPECT_EQ(session.templateId(), 130);
        EXPECT_EQ(session.caption(), "Настройки");
        for (ControlId id = 1000; id <= 1011; ++id)
            EXPECT_EQ(dialog.isChecked(id), id == 1001 || id == 1004 || id == 1006 || id == 1011) << id;
        EXPECT_FALSE(dialog.isChecked(1016));
    });
}

TEST_F(DemoTest, ClickingARadioButtonClearsOnlyItsOwnGroup)
{
    runSettings(host, [](ui::DialogSession& session, ui::Dialog& dialog) {
        EXPECT_TRUE(session.clickControl(1003));
        EXPECT_TRUE(session.clickControl(1000));
        EXPECT_TRUE(session.clickControl(1008));
        EXPECT_TRUE(session.clickControl(1016));
        std::vector<ControlId> checked;
        for (ControlId id = 1000; id <= 1016; ++id) {
            if (dialog.isChecked(id))
                checked.push_back(id);
        }
        EXPECT_EQ(checked, (Group { 1000, 1003, 1008, 1011, 1016 }));
        // A group box is no button; a second click on the check box clears it.
        EXPECT_FALSE(session.clickControl(1012));
        EXPECT_FALSE(session.clickControl(999));
        EXPECT_TRUE(session.clickControl(1016));
        EXPECT_FALSE(dialog.isChecked(1016));
        session.close();
    });
    EXPECT_EQ(frame().settings(), (framedemo::DemoSettings { 1000, 1003, 1008, 1011, 0 }));
    EXPECT_EQ(frame().lastDialog(), "ok");
}

TEST_F(DemoTest, TapsOnTheDialogWorkItsControlsAndTheOkBoxClosesIt)
{
    runSettings(host, [&](ui::DialogSession& session, ui::Dialog& dialog) {
        host.tap(centreOf(dialog.controlScreenRect(1002)));
        host.tap(centreOf(dialog.controlScreenRect(1016)));
        // A press that slides off its control before lifting clicks nothing.
        host.press(centreOf(dialog.controlScreenRect(1010)));
        host.release({ 5, 250 });
        EXPECT_FALSE(session.isFinished());
        host.tap(centreOf(ui::Dialog::closeBoxScreenRect()));
        EXPECT_TRUE(session.isFinished());
    });
    EXPECT_EQ(frame().settings(), (framedemo::DemoSettings { 1002, 1004, 1006, 1011, 1 }));
    EXPECT_EQ(frame().lastDialog(), "ok");
    EXPECT_TRUE(log().size() == 1 && log()[0] == "settings ok");
}

// The window is painted once after a dialog closes, with what the dialog's
// handler changed, and the screen shown once.
TEST_F(DemoTest, AClosedDialogPaintsTheWindowOnce)
{
    int paints = 0;
    int changes = 0;
    runSettings(host, [&](ui::DialogSession& session, ui::Dialog& dialog) {
        host.tap(centreOf(dialog.controlScreenRect(1002)));
        host.tap(centreOf(ui::Dialog::closeBoxScreenRect()));
        EXPECT_TRUE(session.isFinished());
        // Something under the dialog changed while it was open.
        frame().invalidate();
        paints = frame().paints();
        changes = host.screenChanges();
    });
    EXPECT_EQ(frame().lastDialog(), "ok");
    EXPECT_EQ(frame().paints(), paints + 1);
    EXPECT_EQ(host.screenChanges(), changes + 1);
}

// A dialog whose initialisation closes it: it is never shown.
class ClosedAtOnce final : public ui::Dialog {
public:
    explicit ClosedAtOnce(ui::FrameWindow& owner)
        : Dialog(owner, 130, messageTable())
    {
    }

private:
    static std::span<ui::MessageEntry const> messageTable()
    {
        static constexpr ui::MessageEntry table[] = { ui::onInitDialog<&ClosedAtOnce::OnInitDialog>() };
        return table;
    }
    void OnInitDialog() { endDialog(ui::DialogResult::Ok); }
};

// The screen is shown after the handler of a dialog closed by its own
// initialisation, with what the handler changed, as after any other close.
TEST_F(DemoTest, ADialogClosedAtOnceShowsWhatItsHandlerChanged)
{
    int const paints = frame().paints();
    int const changes = host.screenChanges();
    std::optional<ui::DialogResult> heard;
    ui::Dialog::open(std::make_unique<ClosedAtOnce>(frame()), [&](ui::Dialog&, ui::DialogResult result) {
        heard = result;
        frame().invalidate();
    });
    EXPECT_EQ(heard, ui::DialogResult::Ok);
    EXPECT_EQ(host.shell().modalDepth(), 0);
    EXPECT_EQ(frame().paints(), paints + 1);
    EXPECT_EQ(host.screenChanges(), changes + 1);
}

TEST_F(DemoTest, ADialogClosedByTheHostIsCancelledAndForgetsItsClicks)
{
    int const opened = frame().settings().distance;
    runSettings(host, [](ui::DialogSession& session, ui::Dialog&) { session.clickControl(1007); });
    EXPECT_EQ(frame().lastDialog(), "cancel");
    EXPECT_NE(opened, 1007);
    EXPECT_EQ(frame().settings().distance, opened);
}

TEST_F(DemoTest, TheLargestTemplateFitsTheClientAreaBelowItsCaption)
{
    gfx::Rect body = ui::dialogUnitsToPixels({ 0, 0, 137, 190 });
    EXPECT_LE(body.width(), ui::Shell::clientSize.width);
    EXPECT_GE(body.width(), ui::Shell::clientSize.width - 10);
    EXPECT_LE(ui::dialogCaptionHeight + body.height(), ui::Shell::clientSize.height);
    runSettings(host, [](ui::DialogSession&, ui::Dialog& dialog) {
        gfx::Rect client { { 0, 0 }, ui::Shell::clientSize };
        for (ControlId id : { 1000, 1008, 1012, 1013, 1016 }) {
            gfx::Rect rect = dialog.controlScreenRect(id);
            EXPECT_EQ(rect.intersected(client), rect) << id;
            EXPECT_FALSE(rect.intersected(ui::Dialog::closeBoxScreenRect()).width() > 0) << id;
        }
    });
}

}
}
