#include "QtApplication.h"

#include <QApplication>
#include <QPointer>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace ambrel {

namespace {

std::vector<QtApplication*>& liveClients() {
    static std::vector<QtApplication*> clients;
    return clients;
}

// The application whose destruction is being watched.
QPointer<QCoreApplication>& watchedApplication() {
    static QPointer<QCoreApplication> application;
    return application;
}

} // namespace

class ApplicationWatch {
public:
    // A Qt post routine: runs inside the destructor of the QApplication, while
    // widgets can still be deleted safely.
    static void applicationEnding() {
        watchedApplication() = nullptr;
        const std::vector<QtApplication*> clients = liveClients();
        for (QtApplication* client : clients)
            client->onApplicationEnd_();
    }
};

QtApplication::QtApplication(std::function<void()> onApplicationEnd)
    : onApplicationEnd_(std::move(onApplicationEnd)) {
    liveClients().push_back(this);
}

QtApplication::~QtApplication() {
    auto& clients = liveClients();
    clients.erase(std::remove(clients.begin(), clients.end(), this), clients.end());
    own_.reset();
}

namespace {

bool environmentNames(const char* variable) {
    const char* value = std::getenv(variable);
    return value && *value;
}

} // namespace

bool QtApplication::displayAvailable() {
    return QCoreApplication::instance() || environmentNames("QT_QPA_PLATFORM") ||
           environmentNames("DISPLAY") || environmentNames("WAYLAND_DISPLAY");
}

void QtApplication::ensure() {
    if (!QCoreApplication::instance()) {
        // QApplication keeps references to these for its whole life.
        static int argc = 1;
        static char name[] = "ambrel";
        static char* argv[] = {name, nullptr};
        own_ = std::make_unique<QApplication>(argc, argv);
    }
    if (watchedApplication() != QCoreApplication::instance()) {
        watchedApplication() = QCoreApplication::instance();
        qAddPostRoutine(&ApplicationWatch::applicationEnding);
    }
}

} // namespace ambrel
