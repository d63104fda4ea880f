#include "app/DisplayProbe.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <vector>

namespace {
std::string_view Environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// As the window's own connection would be made: the X server's answer, its authority checked.
bool XAnswers() {
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    bool answers = xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    return answers;
}

// The compositor's socket: WAYLAND_DISPLAY itself when it is a path, else a name in
// XDG_RUNTIME_DIR; a socket handed over in WAYLAND_SOCKET is there already.
bool WaylandAnswers() {
    if (!Environment("WAYLAND_SOCKET").empty()) {
        return true;
    }
    std::string name(Environment("WAYLAND_DISPLAY"));
    std::string_view runtime = Environment("XDG_RUNTIME_DIR");
    if (!name.starts_with('/')) {
        if (runtime.empty()) {
            return false;
        }
        name = std::string(runtime) + "/" + name;
    }
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (name.size() >= sizeof address.sun_path) {
        return false;
    }
    std::memcpy(address.sun_path, name.c_str(), name.size() + 1);
    int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    bool answers = fd >= 0 && ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    if (fd >= 0) {
        ::close(fd);
    }
    return answers;
}

// The platforms Qt is to try, in order: QT_QPA_PLATFORM's list ("wayland;xcb", arguments after a
// colon), else its own choice between the two.
std::vector<std::string> Platforms() {
    std::string_view list = Environment("QT_QPA_PLATFORM");
    if (list.empty()) {
        return {"wayland", "xcb"};
    }
    std::vector<std::string> platforms;
    while (!list.empty()) {
        std::string_view entry = list.substr(0, list.find(';'));
        platforms.emplace_back(entry.substr(0, entry.find(':')));
        list.remove_prefix(std::min(list.size(), entry.size() + 1));
    }
    return platforms;
}
}  // namespace

std::optional<std::string> DisplayProbe::Problem() {
    bool x = !Environment("DISPLAY").empty();
    bool wayland = !Environment("WAYLAND_DISPLAY").empty();
    bool xTried = false;
    bool waylandTried = false;
    for (const std::string& platform : Platforms()) {
        if (platform == "offscreen" || platform == "minimal") {
            return std::nullopt;
        }
        if (platform == "xcb") {
            xTried = xTried || x;
            if (x && XAnswers()) {
                return std::nullopt;
            }
        } else if (platform.starts_with("wayland")) {
            waylandTried = waylandTried || wayland;
            if (wayland && WaylandAnswers()) {
                return std::nullopt;
            }
        } else if (x || wayland) {
            // Another platform (a remote one, a frame buffer) is taken on trust.
            return std::nullopt;
        }
    }
    if (!x && !wayland) {
        return "neither DISPLAY nor WAYLAND_DISPLAY is set";
    }
    if (xTried && waylandTried) {
        return "neither DISPLAY nor WAYLAND_DISPLAY names one that answers";
    }
    if (xTried || waylandTried) {
        return std::string(xTried ? "DISPLAY" : "WAYLAND_DISPLAY") + " names none that answers";
    }
    return "the display QT_QPA_PLATFORM asks for is not set";
}
