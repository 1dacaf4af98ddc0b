/*
 * Writes window-manager hints onto Qt's native X11 windows and reads back what the window manager,
 * panels and tray publish. assign and offerOnlyClose record a wish in a RoleKeeper, a child and
 * event filter of the widget, which writes the properties at the show event. A wish made while the
 * window is shown therefore waits for the next show, apart from the top panel's struts, which
 * follow moves and resizes. The queries block on server round trips and give nullopt without an
 * X11 connection. Requests use Qt's own connection, so the properties reach the server before Qt's
 * map request.
 */
#include "backends/desktop/drawing/x11_window_roles.h"

#include <xcb/xcb.h>

#include <QEvent>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace rivurazi::desktop {

namespace {

// The key by which keeperOf finds a widget's keeper again; the constructor sets the same name, and
// a mismatch would stack a new keeper on each call.
constexpr const char* kKeeperName = "rivurazi.x11WindowRole";
// The EWMH desktop number that means "on every workspace", both when written for the panel and
// when read back.
constexpr std::uint32_t kAllDesktops = 0xFFFFFFFF;

// The screen number of DISPLAY, as in ":0.1"; 0 when it names none.
int defaultScreenNumber() {
    const std::string display = qEnvironmentVariable("DISPLAY").toStdString();
    const auto colon = display.rfind(':');
    // The search starts at the last colon so that dots in a host name are not taken for the screen
    // separator: "my.host:0.1" gives 1, "my.host:0" gives 0.
    const auto dot = display.find('.', colon == std::string::npos ? 0 : colon);
    if (dot == std::string::npos) return 0;
    return std::atoi(display.c_str() + dot + 1);
}

// Qt's own connection, or null off X11. It belongs to Qt, so callers must not close it, and every
// public call that talks to the server tests it first.
xcb_connection_t* connection() {
    if (!X11WindowRoles::isX11()) return nullptr;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t atom(xcb_connection_t* c, const char* name) {
    // The 0 asks the server to create the name if it does not exist yet, so XCB_ATOM_NONE comes
    // back only when the request fails. Each call waits for a reply, as nothing is cached.
    auto cookie = xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(name)), name);
    std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(c, cookie, nullptr), &std::free);
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

std::vector<xcb_atom_t> atomList(xcb_connection_t* c, xcb_window_t window, xcb_atom_t property) {
    // The length counts 32-bit units, so up to 1024 atoms are read. A property that was never set
    // comes back with type None and gives an empty list.
    auto cookie = xcb_get_property(c, 0, window, property, XCB_ATOM_ATOM, 0, 1024);
    std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
        xcb_get_property_reply(c, cookie, nullptr), &std::free);
    if (!reply || reply->type != XCB_ATOM_ATOM || reply->format != 32) return {};
    const auto* data = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
    // The value length is in bytes: 12 bytes are 3 atoms.
    return {data, data + xcb_get_property_value_length(reply.get()) / sizeof(xcb_atom_t)};
}

// Replaces the whole property. Format 32 makes the server treat the values as 32-bit items,
// matching the vector's element type.
void setCardinals(xcb_connection_t* c, xcb_window_t window, const char* property,
                  const std::vector<std::uint32_t>& values) {
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, atom(c, property), XCB_ATOM_CARDINAL, 32,
                        static_cast<std::uint32_t>(values.size()), values.data());
}

// Adds `add` to the window's states and takes `remove` out, keeping what Qt put there.
void editStates(xcb_connection_t* c, xcb_window_t window, const std::vector<const char*>& add,
                const std::vector<const char*>& remove) {
    const xcb_atom_t property = atom(c, "_NET_WM_STATE");
    // Read, change and write back: replacing the property without reading it first would lose the
    // states Qt had set. This direct write suits a window that is not mapped yet; under EWMH,
    // states of a mapped window are changed by asking the window manager.
    auto states = atomList(c, window, property);
    for (const char* name : remove) std::erase(states, atom(c, name));
    for (const char* name : add) {
        const xcb_atom_t a = atom(c, name);
        // A state already present is not added twice, so repeating the call at every show leaves
        // the list the same.
        if (std::find(states.begin(), states.end(), a) == states.end()) states.push_back(a);
    }
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, property, XCB_ATOM_ATOM, 32,
                        static_cast<std::uint32_t>(states.size()), states.data());
}

// _NET_WM_STRUT_PARTIAL: left, right, top, bottom, then the start and end of each along its edge.
void reserveTop(xcb_connection_t* c, xcb_window_t window, const QWidget& widget) {
    // Qt geometry is in device-independent pixels and struts are in device pixels. At a ratio of
    // 1.5, a panel at 0,0 of 1280 by 24 gives top 36, left 0 and right 1919.
    const qreal scale = widget.devicePixelRatioF();
    const QRect g = widget.geometry();
    const auto px = [scale](int v) {
        return static_cast<std::uint32_t>(std::max(0L, std::lround(v * scale)));
    };
    // Struts are measured from the screen edge, so the panel's offset from the top counts along
    // with its height.
    const std::uint32_t top = px(g.y() + g.height());
    // The end of the range is inclusive, hence the minus one.
    const std::uint32_t left = px(g.x()), right = px(g.x() + g.width()) - 1;
    // Indexes 8 and 9 hold the start and end of the top strut; the zeros say that the other edges
    // reserve nothing.
    setCardinals(c, window, "_NET_WM_STRUT_PARTIAL", {0, 0, top, 0, 0, 0, 0, 0, left, right, 0, 0});
    // For window managers that know only the older form.
    setCardinals(c, window, "_NET_WM_STRUT", {0, 0, top, 0});
}

// Runs at every show while the window is still unmapped, since a window manager reads the type and
// the starting states when it takes the window on.
void writeBeforeMap(xcb_connection_t* c, xcb_window_t window, const QWidget& widget,
                    X11WindowRoles::Role role) {
    switch (role) {
        case X11WindowRoles::Role::topPanel: {
            // Qt would make a frameless tool window a utility; a panel is a dock.
            const xcb_atom_t dock = atom(c, "_NET_WM_WINDOW_TYPE_DOCK");
            xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, atom(c, "_NET_WM_WINDOW_TYPE"),
                                XCB_ATOM_ATOM, 32, 1, &dock);
            editStates(c, window,
                       {"_NET_WM_STATE_STICKY", "_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER",
                        "_NET_WM_STATE_ABOVE"},
                       {});
            // The sticky state alone concerns scrolling with large desktops; being on all
            // workspaces is what this property says.
            setCardinals(c, window, "_NET_WM_DESKTOP", {kAllDesktops});
            reserveTop(c, window, widget);
            break;
        }
        // The agent and app roles are opposites, so a window that changes from one to the other
        // has its task bar entry removed or restored at its next show.
        case X11WindowRoles::Role::agentWindow:
            editStates(c, window, {"_NET_WM_STATE_SKIP_TASKBAR"}, {});
            break;
        case X11WindowRoles::Role::appWindow:
            editStates(c, window, {}, {"_NET_WM_STATE_SKIP_TASKBAR"});
            break;
    }
}

// _MOTIF_WM_HINTS: flags, functions, decorations, input mode, status.
void offerOnlyCloseOn(xcb_connection_t* c, xcb_window_t window) {
    constexpr std::uint32_t kFunctions = 1, kDecorations = 2;
    constexpr std::uint32_t kMove = 4, kClose = 32;
    constexpr std::uint32_t kBorder = 2, kTitle = 8, kMenu = 16;
    // The flags say which of the later fields count: 3 for functions and decorations. Functions
    // become 36 (move, close) and decorations 26 (border, title, menu); resizing, minimising and
    // maximising are left out by not being listed.
    const std::uint32_t hints[5] = {kFunctions | kDecorations, kMove | kClose, kBorder | kTitle | kMenu, 0,
                                    0};
    const xcb_atom_t property = atom(c, "_MOTIF_WM_HINTS");
    // Motif hints use the property's own atom as their type too, with five 32-bit fields.
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, property, property, 32, 5, hints);
}

// A title bar without a title. A name of no characters would make some window managers (openbox)
// show a placeholder name of their own, so the name is one space.
void writeEmptyTitle(xcb_connection_t* c, xcb_window_t window) {
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, atom(c, "_NET_WM_NAME"), atom(c, "UTF8_STRING"), 8,
                        1, " ");
    // The older name property is written as well, for window managers that do not read the UTF-8
    // one; otherwise Qt's text could still show there.
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8, 1, " ");
}

// Nullopt means the property is absent, of another type or unreadable, while an empty vector means
// it is there without values. Callers must therefore check the size before indexing. At most 64
// values are read.
std::optional<std::vector<std::uint32_t>> cardinals(xcb_connection_t* c, xcb_window_t window,
                                                    const char* name) {
    auto cookie = xcb_get_property(c, 0, window, atom(c, name), XCB_ATOM_CARDINAL, 0, 64);
    std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
        xcb_get_property_reply(c, cookie, nullptr), &std::free);
    if (!reply || reply->type != XCB_ATOM_CARDINAL || reply->format != 32) return std::nullopt;
    const auto* data = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
    return std::vector<std::uint32_t>(data, data + xcb_get_property_value_length(reply.get()) / 4);
}

// Takes the root of the screen DISPLAY names, stepping once per number from the first screen.
xcb_window_t rootOf(xcb_connection_t* c) {
    const xcb_setup_t* setup = xcb_get_setup(c);
    auto it = xcb_setup_roots_iterator(setup);
    for (int n = defaultScreenNumber(); n > 0 && it.rem; --n) xcb_screen_next(&it);
    return it.data ? it.data->root : xcb_window_t(XCB_WINDOW_NONE);
}

// A client message to the root window, as EWMH has a client ask the window manager.
void askWindowManager(xcb_connection_t* c, xcb_window_t window, const char* message,
                      std::array<std::uint32_t, 5> data) {
    // The braces zero the unused fields, as all 32 bytes of the event are sent.
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = atom(c, message);
    std::copy(data.begin(), data.end(), event.data.data32);
    // These masks deliver the event to whoever manages the root's children, which is the window
    // manager. Nothing is flushed here, so the caller has to do it.
    xcb_send_event(c, 0, rootOf(c), XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&event));
}

// Holds one widget's wishes for as long as the widget lives. As its child it is deleted along with
// it, which keeps the widget_ reference valid. Role and only-close are independent, so a window
// can have either or both.
class RoleKeeper final : public QObject {
  public:
    RoleKeeper(QWidget& widget, std::optional<X11WindowRoles::Role> role)
        : QObject(&widget), widget_(widget), role_(role) {
        setObjectName(QLatin1String(kKeeperName));
        widget.installEventFilter(this);
    }
    void setRole(X11WindowRoles::Role role) { role_ = role; }
    void setOnlyClose() { onlyClose_ = true; }

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        // The show event comes after the native window is made and before it is mapped.
        if (event->type() == QEvent::Show) {
            write(true);
        } else if (role_ == X11WindowRoles::Role::topPanel &&
                   (event->type() == QEvent::Move || event->type() == QEvent::Resize)) {
            // Only the reserved strip depends on the geometry, so just the struts are written
            // again; the type and states stay as the show left them.
            write(false);
        } else if (onlyClose_ && event->type() == QEvent::WindowTitleChange) {
            // Qt has written its own title by now.
            if (auto* c = connection(); c && widget_.windowHandle() && widget_.windowTitle().isEmpty()) {
                writeEmptyTitle(c, static_cast<xcb_window_t>(widget_.winId()));
                xcb_flush(c);
            }
        }
        // The event is only observed; returning true would keep it from the widget.
        return false;
    }

  private:
    void write(bool beforeMap) {
        xcb_connection_t* c = connection();
        // The handle is tested before winId(), which would otherwise create a native window as a
        // side effect. Moves that come before there is one are skipped, and the show event writes
        // everything later.
        if (!c || !widget_.windowHandle()) return;
        const auto window = static_cast<xcb_window_t>(widget_.winId());
        if (beforeMap) {
            if (role_) writeBeforeMap(c, window, widget_, *role_);
            if (onlyClose_) {
                offerOnlyCloseOn(c, window);
                if (widget_.windowTitle().isEmpty()) writeEmptyTitle(c, window);
            }
        } else {
            reserveTop(c, window, widget_);
        }
        xcb_flush(c);
    }

    QWidget& widget_;
    std::optional<X11WindowRoles::Role> role_;
    bool onlyClose_ = false;
};

// Gives the existing keeper or makes one without a role, so that assign and offerOnlyClose share a
// single keeper in whichever order they are called. The new object is owned by the window.
RoleKeeper& keeperOf(QWidget& window) {
    if (auto* keeper = window.findChild<RoleKeeper*>(QLatin1String(kKeeperName), Qt::FindDirectChildrenOnly))
        return *keeper;
    return *new RoleKeeper(window, std::nullopt);
}

}  // namespace

bool X11WindowRoles::isX11() {
    // Without an application object there is no platform yet, so a call made before it exists
    // answers false.
    return qGuiApp && QGuiApplication::platformName() == QLatin1String("xcb");
}

void X11WindowRoles::assign(QWidget& window, Role role) {
    if (!isX11()) return;
    keeperOf(window).setRole(role);
}

void X11WindowRoles::offerOnlyClose(QWidget& window) {
    if (!isX11()) return;
    keeperOf(window).setOnlyClose();
}

void X11WindowRoles::bringToCurrentDesktop(QWidget& widget, bool activate) {
    xcb_connection_t* c = connection();
    if (!c || !widget.windowHandle() || !widget.isVisible()) return;
    const auto window = static_cast<xcb_window_t>(widget.winId());
    constexpr std::uint32_t kFromPager = 2;  // a user's own request, as from a task bar
    const auto current = cardinals(c, rootOf(c), "_NET_CURRENT_DESKTOP");
    const auto onDesktop = cardinals(c, window, "_NET_WM_DESKTOP");
    // The move is asked only when both desktops are known and differ: with 2 current and the
    // window on 0, the message carries 2 as its target. A window manager that publishes neither
    // still gets the activation request below.
    if (current && !current->empty() && onDesktop && !onDesktop->empty() &&
        onDesktop->front() != kAllDesktops && onDesktop->front() != current->front()) {
        askWindowManager(c, window, "_NET_WM_DESKTOP", {current->front(), kFromPager, 0, 0, 0});
    }
    // Comes after the move, so that the window manager handles the activation with the window
    // already asked onto this workspace. The source indication is the first field here and the
    // second in the desktop message.
    if (activate) askWindowManager(c, window, "_NET_ACTIVE_WINDOW", {kFromPager, XCB_CURRENT_TIME, 0, 0, 0});
    xcb_flush(c);
}

std::optional<QColor> X11WindowRoles::systemTrayForeground() {
    xcb_connection_t* c = connection();
    if (!c) return std::nullopt;
    // The tray is whichever window owns this selection, named after the screen:
    // _NET_SYSTEM_TRAY_S0 for screen 0.
    const std::string name = "_NET_SYSTEM_TRAY_S" + std::to_string(defaultScreenNumber());
    auto cookie = xcb_get_selection_owner(c, atom(c, name.c_str()));
    std::unique_ptr<xcb_get_selection_owner_reply_t, decltype(&std::free)> owner(
        xcb_get_selection_owner_reply(c, cookie, nullptr), &std::free);
    if (!owner || owner->owner == XCB_WINDOW_NONE) return std::nullopt;
    // Foreground, error, warning and success colours, 16 bits a channel; the first is the text.
    const auto colours = cardinals(c, owner->owner, "_NET_SYSTEM_TRAY_COLORS");
    // The three channels of the first colour are enough; three values of 65535 give opaque white.
    if (!colours || colours->size() < 3) return std::nullopt;
    return QColor::fromRgba64(static_cast<quint16>((*colours)[0]), static_cast<quint16>((*colours)[1]),
                              static_cast<quint16>((*colours)[2]));
}

std::optional<QRect> X11WindowRoles::areaLeftByStruts(const QRect& screen, qreal devicePixelRatio) {
    xcb_connection_t* c = connection();
    if (!c) return std::nullopt;
    // Panels are top-level windows, or the first child of the window manager's frame around them.
    std::vector<xcb_window_t> windows;
    // A failed query gives an empty list, so a window that vanishes during the walk is skipped
    // instead of ending it.
    auto children = [c](xcb_window_t parent) {
        std::unique_ptr<xcb_query_tree_reply_t, decltype(&std::free)> tree(
            xcb_query_tree_reply(c, xcb_query_tree(c, parent), nullptr), &std::free);
        if (!tree) return std::vector<xcb_window_t>();
        const auto* data = xcb_query_tree_children(tree.get());
        return std::vector<xcb_window_t>(data, data + xcb_query_tree_children_length(tree.get()));
    };
    for (xcb_window_t top : children(rootOf(c))) {
        windows.push_back(top);
        for (xcb_window_t inner : children(top)) windows.push_back(inner);
    }
    QMargins reserved;  // in device pixels: left, top, right, bottom
    for (xcb_window_t w : windows) {
        auto strut = cardinals(c, w, "_NET_WM_STRUT_PARTIAL");
        // Both forms start with the same four widths, so the older one can stand in when the
        // partial one is missing or short.
        if (!strut || strut->size() < 4) strut = cardinals(c, w, "_NET_WM_STRUT");
        if (!strut || strut->size() < 4) continue;
        const auto at = [&](int i) { return static_cast<int>((*strut)[i]); };
        // The largest strut per edge counts, not the sum, because each is measured from the screen
        // edge: top struts of 36 and 60 reserve 60. Struts come as left, right, top, bottom but
        // QMargins takes left, top, right, bottom, hence the order 0, 2, 1, 3.
        reserved = QMargins(std::max(reserved.left(), at(0)), std::max(reserved.top(), at(2)),
                            std::max(reserved.right(), at(1)), std::max(reserved.bottom(), at(3)));
    }
    // Back to device-independent pixels, to match `screen`: 60 at a ratio of 1.5 takes 40 off the
    // top.
    const auto px = [devicePixelRatio](int v) { return static_cast<int>(std::lround(v / devicePixelRatio)); };
    // Struts count from the edges of the whole X screen, which is this screen when there is one.
    return screen.marginsRemoved(
        QMargins(px(reserved.left()), px(reserved.top()), px(reserved.right()), px(reserved.bottom())));
}

std::optional<QMargins> X11WindowRoles::frameExtents(const QWidget& widget) {
    xcb_connection_t* c = connection();
    if (!c || !widget.windowHandle()) return std::nullopt;
    const auto extents = cardinals(c, static_cast<xcb_window_t>(widget.winId()), "_NET_FRAME_EXTENTS");
    if (!extents || extents->size() != 4) return std::nullopt;
    const auto px = [&widget](std::uint32_t v) {
        return static_cast<int>(std::lround(v / widget.devicePixelRatioF()));
    };
    // left, right, top, bottom
    return QMargins(px((*extents)[0]), px((*extents)[2]), px((*extents)[1]), px((*extents)[3]));
}

std::optional<bool> X11WindowRoles::hasCompositingManager() {
    xcb_connection_t* c = connection();
    if (!c) return std::nullopt;
    const std::string name = "_NET_WM_CM_S" + std::to_string(defaultScreenNumber());
    const xcb_atom_t selection = atom(c, name.c_str());
    if (selection == XCB_ATOM_NONE) return std::nullopt;
    auto cookie = xcb_get_selection_owner(c, selection);
    std::unique_ptr<xcb_get_selection_owner_reply_t, decltype(&std::free)> reply(
        xcb_get_selection_owner_reply(c, cookie, nullptr), &std::free);
    // A failed request stays "unknown"; false is returned only when the server answered that
    // nobody owns the selection.
    if (!reply) return std::nullopt;
    return reply->owner != XCB_WINDOW_NONE;
}

}  // namespace rivurazi::desktop
