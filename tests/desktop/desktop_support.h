#pragma once
// Windows on a desktop: the tests of this folder run on a display of their own with a window
// manager (tests/support/desktop_display.sh), which frames and places windows as a user's
// desktop does.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QPoint>
#include <QTest>
#include <QWidget>

#include <xcb/xcb.h>

#include <cstdlib>
#include <functional>
#include <memory>

// A connection of the test's own to the display, beside Qt's.
class DisplayConnection {
public:
    DisplayConnection() : connection(xcb_connect(nullptr, &screenNumber), &xcb_disconnect)
    {
        xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(connection.get()));
        for (int i = 0; i < screenNumber && it.rem; ++i) xcb_screen_next(&it);
        if (it.rem) root = it.data->root;
    }
    bool ok() const { return xcb_connection_has_error(connection.get()) == 0 && root != 0; }

    xcb_atom_t atom(const char* name)
    {
        std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
            xcb_intern_atom_reply(connection.get(), xcb_intern_atom(connection.get(), 0, qstrlen(name), name), nullptr),
            std::free);
        return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    }

    // The window named by a window property of the root window, 0 without one.
    xcb_window_t rootWindowProperty(const char* name)
    {
        const xcb_get_property_cookie_t cookie =
            xcb_get_property(connection.get(), 0, root, atom(name), XCB_ATOM_WINDOW, 0, 1);
        std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
            xcb_get_property_reply(connection.get(), cookie, nullptr), std::free);
        if (!reply || xcb_get_property_value_length(reply.get()) != sizeof(xcb_window_t)) return 0;
        return *static_cast<const xcb_window_t*>(xcb_get_property_value(reply.get()));
    }

    // A request of the window manager's protocol, sent to the root window as a pager sends it.
    void sendToWindowManager(xcb_window_t window, const char* message, std::initializer_list<quint32> data)
    {
        xcb_client_message_event_t event{};
        event.response_type = XCB_CLIENT_MESSAGE;
        event.format = 32;
        event.window = window;
        event.type = atom(message);
        int i = 0;
        for (quint32 value : data) event.data.data32[i++] = value;
        xcb_send_event(connection.get(), 0, root,
                       XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char*>(&event));
        // A round trip: the server has passed the request on when it answers.
        std::free(xcb_get_input_focus_reply(connection.get(), xcb_get_input_focus(connection.get()), nullptr));
    }

private:
    int screenNumber = 0;
    std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> connection;
    xcb_window_t root = 0;
};

// A window manager runs on the display: it names its check window on the root window.
inline bool windowManagerRuns()
{
    DisplayConnection display;
    return display.ok() && display.rootWindowProperty("_NET_SUPPORTING_WM_CHECK") != 0;
}

// Tests of this folder fail at once where no window manager runs (as on the bare Xvfb of
// the other window tests), instead of passing for windows that nothing frames.
class DesktopTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(windowManagerRuns()) << "no window manager on this display: run the test through "
                                            "tests/support/desktop_display.sh";
    }
};

// The window manager has framed the shown window: Qt sees a frame around the client area.
inline bool isFramed(const QWidget& window) { return window.frameGeometry() != window.geometry(); }

// Waits until the window is framed and stands as `stands` asks, at most 10 s.
inline bool waitForFramedWindow(const QWidget& window, const std::function<bool()>& stands)
{
    return QTest::qWaitFor([&] { return isFramed(window) && stands(); }, 10000);
}

// Moves the window's frame as a user drags it: the window manager moves it, and the program
// only hears where it went.
inline void moveFrameAsUser(const QWidget& window, const QPoint& framePosition)
{
    DisplayConnection display;
    ASSERT_TRUE(display.ok());
    // North-west gravity: the point is the frame's; x and y given; from a user's tool.
    constexpr quint32 northWest = 1, xAndY = 3 << 8, fromUser = 2 << 12;
    display.sendToWindowManager(xcb_window_t(window.winId()), "_NET_MOVERESIZE_WINDOW",
                                {northWest | xAndY | fromUser, quint32(framePosition.x()), quint32(framePosition.y())});
}
