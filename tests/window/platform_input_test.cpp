// X input reaches a window procedure as Windows messages with their packing: signed
// coordinates, wheel notches of 120, virtual-key codes; paints coalesce and timers tick.
#include <gtest/gtest.h>

#include "platform/src/modal_loop.h"
#include "qxplatform/test_hooks.h"
#include "qxplatform/win32.h"
#include "real_keys.h"

// Xlib's macros (None, Bool ...) must come after the test framework's headers.
#include <X11/Xlib.h>
#include <X11/keysym.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace {

// Every message recordingProc is handed, in order of arrival; SetUp clears it after the creation
// messages are pumped, so each test sees only what it caused, and messagesOf narrows it to the
// child.
std::vector<MSG> received;
// For each key message: whether its key read down (GetKeyState, GetAsyncKeyState asked twice,
// GetKeyboardState) while it was handled.
struct KeyReading {
    UINT message;
    // keyState is GetKeyState's high bit, asyncState is any bit of the second GetAsyncKeyState
    // call, and tableState is the high bit of the key's GetKeyboardState entry.
    bool keyState, asyncState, tableState;
};
std::vector<KeyReading> keyReadings;

// Takes all three readings inside the window procedure, so each one reflects the key as of the
// message being handled rather than the state after the whole queue drains.
void readKeyOf(UINT message, WPARAM key) {
    BYTE table[256] = {};
    GetKeyboardState(table);
    // The first asking's result is dropped, so asyncState comes from a second asking, made while
    // the same message is handled.
    GetAsyncKeyState(static_cast<int>(key));
    // The mask keeps the index inside the 256-entry table for any WPARAM.
    keyReadings.push_back(KeyReading{message, (GetKeyState(static_cast<int>(key)) & 0x8000) != 0,
                                     GetAsyncKeyState(static_cast<int>(key)) != 0,
                                     (table[key & 0xff] & 0x80) != 0});
}

// The key is read before the message is recorded, and keyReadings gets one entry for each
// WM_KEYDOWN or WM_KEYUP, which the test of taps arriving together counts.
LRESULT CALLBACK recordingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_KEYDOWN || message == WM_KEYUP) readKeyOf(message, wParam);
    MSG m{};
    m.hwnd = window;
    m.message = message;
    m.wParam = wParam;
    m.lParam = lParam;
    received.push_back(m);
    // In Win32, a window whose invalid region is never validated keeps getting WM_PAINT;
    // BeginPaint and EndPaint validate it, so the paint test can count exactly one.
    if (message == WM_PAINT) {
        PAINTSTRUCT paint;
        BeginPaint(window, &paint);
        EndPaint(window, &paint);
    }
    return 0;
}

class PlatformInput : public ::testing::Test {
protected:
    void SetUp() override {
        if (!qxplatform::hasDisplay()) GTEST_SKIP() << "no X display";
        WNDCLASSEXW windowClass{};
        windowClass.cbSize = sizeof windowClass;
        windowClass.lpfnWndProc = &recordingProc;
        windowClass.lpszClassName = u"PlatformInputTest";
        // Host and child share this class, so both use recordingProc; the child at (10, 10), sized
        // 300 by 200, is the target of every synthetic X event.
        RegisterClassExW(&windowClass);
        host = CreateWindowExW(0, u"PlatformInputTest", u"host", WS_VISIBLE, 0, 0, 400, 300,
                               nullptr, nullptr, nullptr, nullptr);
        child = CreateWindowExW(0, u"PlatformInputTest", nullptr, WS_CHILD | WS_VISIBLE, 10, 10,
                                300, 200, host, nullptr, nullptr, nullptr);
        ASSERT_NE(child, nullptr);
        display = XOpenDisplay(nullptr);
        // Dispatches the creation and first paint messages, then clears them away.
        pumpAll();
        received.clear();
    }
    void TearDown() override {
        if (display) XCloseDisplay(display);
        // Destroying the host also takes the child with it; releaseAllKeys keeps a key left down
        // from reading down in the next test.
        if (host) DestroyWindow(host);
        qxplatform::releaseAllKeys();
    }

    void sendButton(int type, unsigned int button, int x, int y) {
        XEvent event{};
        event.xbutton.type = type;
        event.xbutton.display = display;
        event.xbutton.window = qxplatform::xWindowHandle(child);
        event.xbutton.x = x;
        event.xbutton.y = y;
        event.xbutton.x_root = x + 10;
        event.xbutton.y_root = y + 10;
        event.xbutton.button = button;
        event.xbutton.same_screen = True;
        // An event mask of 0 sends the event to the client that created the window, which is this
        // process's platform layer; the root coordinates add the child's offset of 10 inside the
        // host.
        XSendEvent(display, event.xbutton.window, False, 0, &event);
        // Flushes now, so the event is at the server before pumpAll's round trip.
        XFlush(display);
    }

    void sendKey(int type, KeySym sym) {
        XEvent event{};
        event.xkey.type = type;
        event.xkey.display = display;
        event.xkey.window = qxplatform::xWindowHandle(child);
        // The keycode comes through the display's keyboard mapping; with no state field set, the
        // key carries no modifiers.
        event.xkey.keycode = XKeysymToKeycode(display, sym);
        event.xkey.same_screen = True;
        XSendEvent(display, event.xkey.window, False, 0, &event);
        XFlush(display);
    }

    // Dispatches what arrives within the server's round trip.
    void pumpAll() { real_keys::pump(100); }

    std::vector<MSG> messagesOf(UINT message) {
        std::vector<MSG> found;
        for (const MSG& m : received)
            if (m.message == message && m.hwnd == child) found.push_back(m);
        return found;
    }

    HWND host = nullptr;
    HWND child = nullptr;
    Display* display = nullptr;
};

TEST_F(PlatformInput, ButtonPressGivesSignedCoordinatesAndButtonFlags) {
    sendButton(ButtonPress, 1, 25, 40);
    // The lParam packs 16-bit words, so -7 travels as 0xFFF9 and GET_X_LPARAM must sign-extend it
    // back.
    sendButton(ButtonRelease, 1, -7, -3); // a captured drag past the top-left corner
    pumpAll();
    auto downs = messagesOf(WM_LBUTTONDOWN);
    auto ups = messagesOf(WM_LBUTTONUP);
    ASSERT_EQ(downs.size(), 1u);
    ASSERT_EQ(ups.size(), 1u);
    EXPECT_EQ(GET_X_LPARAM(downs[0].lParam), 25);
    EXPECT_EQ(GET_Y_LPARAM(downs[0].lParam), 40);
    EXPECT_EQ(downs[0].wParam & MK_LBUTTON, MK_LBUTTON);
    EXPECT_EQ(GET_X_LPARAM(ups[0].lParam), -7);
    EXPECT_EQ(GET_Y_LPARAM(ups[0].lParam), -3);
    // On release the button is no longer down, so its flag is cleared from wParam.
    EXPECT_EQ(ups[0].wParam & MK_LBUTTON, 0u);
}

TEST_F(PlatformInput, RightAndMiddleButtonsHaveTheirOwnMessages) {
    // X button 3 is the right button and 2 is the middle one.
    sendButton(ButtonPress, 3, 1, 2);
    sendButton(ButtonRelease, 3, 1, 2);
    sendButton(ButtonPress, 2, 1, 2);
    sendButton(ButtonRelease, 2, 1, 2);
    pumpAll();
    EXPECT_EQ(messagesOf(WM_RBUTTONDOWN).size(), 1u);
    EXPECT_EQ(messagesOf(WM_RBUTTONUP).size(), 1u);
    EXPECT_EQ(messagesOf(WM_MBUTTONDOWN).size(), 1u);
    EXPECT_EQ(messagesOf(WM_MBUTTONUP).size(), 1u);
}

TEST_F(PlatformInput, WheelNotchesAreOneMessageOfPlusOrMinus120) {
    // X buttons 4 and 5 are wheel up and down; their releases give no message, so four events make
    // exactly two WM_MOUSEWHEEL, of +120 and -120.
    sendButton(ButtonPress, 4, 5, 5);
    sendButton(ButtonRelease, 4, 5, 5);
    sendButton(ButtonPress, 5, 5, 5);
    sendButton(ButtonRelease, 5, 5, 5);
    pumpAll();
    auto wheels = messagesOf(WM_MOUSEWHEEL);
    ASSERT_EQ(wheels.size(), 2u);
    EXPECT_EQ(GET_WHEEL_DELTA_WPARAM(wheels[0].wParam), 120);
    EXPECT_EQ(GET_WHEEL_DELTA_WPARAM(wheels[1].wParam), -120);
}

TEST_F(PlatformInput, KeysArriveAsVirtualKeyCodesAndFeedTheKeyTable) {
    SetFocus(child);
    received.clear();
    sendKey(KeyPress, XK_h);
    pumpAll();
    auto downs = messagesOf(WM_KEYDOWN);
    ASSERT_EQ(downs.size(), 1u);
    // The lowercase keysym h arrives as the virtual key 'H'.
    EXPECT_EQ(downs[0].wParam, WPARAM{'H'});
    EXPECT_NE(GetAsyncKeyState('H') & 0x8000, 0);
    // The release and the F5 press are pumped together, so one WM_KEYUP and a second WM_KEYDOWN
    // are expected.
    sendKey(KeyRelease, XK_h);
    sendKey(KeyPress, XK_F5);
    pumpAll();
    EXPECT_EQ(messagesOf(WM_KEYUP).size(), 1u);
    EXPECT_EQ(GetAsyncKeyState('H') & 0x8000, 0);
    ASSERT_EQ(messagesOf(WM_KEYDOWN).size(), 2u);
    // F-key codes run consecutively from VK_F1, so F5 is VK_F1 + 4.
    EXPECT_EQ(messagesOf(WM_KEYDOWN)[1].wParam, WPARAM{VK_F1 + 4});
}

TEST_F(PlatformInput, KeysReadAsOfTheMessageBeingHandledWhenTapsArriveTogether) {
    SetFocus(child);
    pumpAll();
    keyReadings.clear();
    // All ten events are queued before any pump; each handled message must still read its own
    // state, down for presses and up for releases, even though the key ends up released.
    for (int i = 0; i < 5; ++i) {
        sendKey(KeyPress, XK_j);
        sendKey(KeyRelease, XK_j);
    }
    pumpAll();
    ASSERT_EQ(keyReadings.size(), 10u);
    for (size_t i = 0; i < keyReadings.size(); ++i) {
        const KeyReading& r = keyReadings[i];
        const bool down = r.message == WM_KEYDOWN;
        EXPECT_EQ(r.message, i % 2 == 0 ? UINT{WM_KEYDOWN} : UINT{WM_KEYUP}) << i;
        EXPECT_EQ(r.keyState, down) << i;
        EXPECT_EQ(r.asyncState, down) << i;
        EXPECT_EQ(r.tableState, down) << i;
    }
    EXPECT_EQ(GetAsyncKeyState('J') & 0x8000, 0);
}

TEST_F(PlatformInput, AKeyReleaseQueuedForADestroyedWindowStillLetsTheKeyGo) {
    SetFocus(child);
    pumpAll();
    sendKey(KeyPress, XK_k);
    pumpAll();
    ASSERT_NE(GetKeyState('K') & 0x8000, 0);
    sendKey(KeyRelease, XK_k);
    Sleep(50);
    // The release is taken from X but not dispatched, so it is still queued for the child when the
    // child is destroyed below.
    qxplatform::pumpPendingEvents(); // queued, not yet taken
    DestroyWindow(child);
    child = nullptr;
    EXPECT_EQ(GetKeyState('K') & 0x8000, 0);
}

TEST_F(PlatformInput, InvalidationsCoalesceIntoOnePaint) {
    InvalidateRect(child, nullptr, FALSE);
    InvalidateRect(child, nullptr, FALSE);
    // Three invalidations before any dispatch must merge into a single WM_PAINT.
    InvalidateRgn(child, nullptr, TRUE);
    pumpAll();
    EXPECT_EQ(messagesOf(WM_PAINT).size(), 1u);
}

TEST_F(PlatformInput, TimerTicksFromTheMessageLoopUntilKilled) {
    // An id of 0 is still accepted, and SetTimer returns a nonzero id that KillTimer uses.
    UINT_PTR id = SetTimer(child, 0, 10, nullptr);
    ASSERT_NE(id, 0u);
    MSG m;
    int ticks = 0;
    while (ticks < 3 && GetMessageW(&m, nullptr, 0, 0)) {
        if (m.message == WM_TIMER && m.hwnd == child) ++ticks;
        DispatchMessageW(&m);
    }
    EXPECT_EQ(ticks, 3);
    EXPECT_TRUE(KillTimer(child, id));
    // The timer is already gone, so a second kill fails.
    EXPECT_FALSE(KillTimer(child, id));
}

int procTicks = 0;
void countingTimerProc(HWND, UINT message, UINT_PTR id, DWORD) {
    // Counts only id 9, so a stray timer cannot reach three.
    if (message == WM_TIMER && id == 9) ++procTicks;
}

TEST_F(PlatformInput, TimerWithAProcedureCallsItInPlaceOfTheWindowProcedure) {
    procTicks = 0;
    ASSERT_EQ(SetTimer(child, 9, 10, &countingTimerProc), 9u);
    MSG m;
    while (procTicks < 3 && GetMessageW(&m, nullptr, 0, 0)) DispatchMessageW(&m);
    EXPECT_EQ(procTicks, 3);
    // Dispatching a timer that has a procedure calls that procedure, so recordingProc must never
    // record WM_TIMER.
    EXPECT_TRUE(messagesOf(WM_TIMER).empty()) << "the window procedure saw the timer";
    KillTimer(child, 9);
}

// A tick whose procedure outlasts the timer's period: one is always due, so the queue never runs
// dry, as under whole repaints on a busy machine. It stops itself after ten seconds, so that a
// wait that holds on until the queue is empty ends too, and fails.
real_keys::Clock::time_point slowTicksEnd;
int slowTicks = 0;
bool slowTicksEnded = false;
// Each tick sleeps 20 ms against a 5 ms period, so a tick is always due again; once the ten-second
// deadline passes, it kills its own timer and sets slowTicksEnded.
void slowTickProc(HWND window, UINT, UINT_PTR id, DWORD) {
    ++slowTicks;
    Sleep(20);
    if (real_keys::Clock::now() < slowTicksEnd) return;
    KillTimer(window, id);
    slowTicksEnded = true;
}

// Resets the counters and starts timer 12 on the window, with the deadline ten seconds from now.
void startSlowTicks(HWND window) {
    slowTicks = 0;
    slowTicksEnded = false;
    slowTicksEnd = real_keys::Clock::now() + std::chrono::seconds(10);
    SetTimer(window, 12, 5, &slowTickProc);
}

TEST_F(PlatformInput, WindowTestWaitsEndByTheClockWhileATickIsAlwaysDue) {
    const std::vector<std::string> aPause = {"sleep", "0.1"};
    const struct {
        std::string wait;
        std::function<void()> run;
    } cases[] = {
        {"pump", [] { real_keys::pump(100); }},
        {"pumpUntil",
         [] { real_keys::pumpUntil([] { return false; }, std::chrono::milliseconds(100)); }},
        {"xdotool", [&] { real_keys::xdotool(aPause); }},
    };
    // Each wait is asked for about 100 ms; slowTicksEnded still false proves it returned by the
    // clock, long before the ticks stopped themselves.
    for (const auto& c : cases) {
        if (c.wait == "xdotool" && !real_keys::haveXdotool()) continue;
        SCOPED_TRACE(c.wait);
        startSlowTicks(child);
        c.run();
        EXPECT_GT(slowTicks, 0);
        EXPECT_FALSE(slowTicksEnded) << "the wait lasted until the ticks stopped";
        KillTimer(child, 12);
    }
    // A condition met ends the wait at once.
    startSlowTicks(child);
    // The condition is met after three ticks, so pumpUntil returns true well before the deadline.
    EXPECT_TRUE(real_keys::pumpUntil([] { return slowTicks >= 3; }));
    EXPECT_FALSE(slowTicksEnded);
    KillTimer(child, 12);
}

TEST_F(PlatformInput, TheLoopUnderADialogReturnsWithinItsBudgetWhileATickIsAlwaysDue) {
    startSlowTicks(child);
    qxplatform::pumpWhileModal(-1, 1000); // waits for the first tick
    const int ticks = slowTicks;
    KillTimer(child, 12);
    // A tick takes 20 ms at least: those that fit the budget, and the one that passes it.
    EXPECT_GE(ticks, 1);
    // Ticks that fit the budget, plus the one that crosses it: a budget of 100 ms would allow 100
    // / 20 + 1 = 6.
    EXPECT_LE(ticks, qxplatform::kModalDispatchBudgetMs / 20 + 1);
}

TEST_F(PlatformInput, QuitEndsTheLoopAfterQueuedMessages) {
    // 0x0400 is WM_USER's value; it is posted before the quit, so it must come out first.
    PostMessageW(child, 0x0400, 1, 2);
    PostQuitMessage(7);
    MSG m;
    ASSERT_TRUE(GetMessageW(&m, nullptr, 0, 0));
    EXPECT_EQ(m.message, UINT{0x0400});
    // Once the queue holds only the quit, GetMessageW returns false and carries PostQuitMessage's
    // code, 7, in wParam.
    EXPECT_FALSE(GetMessageW(&m, nullptr, 0, 0));
    EXPECT_EQ(m.wParam, 7u);
}

} // namespace
