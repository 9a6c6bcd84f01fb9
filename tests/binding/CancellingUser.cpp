// Plays the user for the C client: every modal window the component shows
// (file dialog, message box, modal viewer) is closed as soon as it appears,
// which cancels a dialog and answers a question with its escape button.
#include <QCoreApplication>
#include <QEvent>
#include <QMetaObject>
#include <QPointer>
#include <QWidget>

namespace {

class CancellingUser : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            auto* window = static_cast<QWidget*>(watched);
            if (window->isWindow() && window->isModal()) {
                QPointer<QWidget> target(window);
                QMetaObject::invokeMethod(
                    this,
                    [target] {
                        if (target)
                            target->close();
                    },
                    Qt::QueuedConnection);
            }
        }
        return false;
    }
};

void startCancellingUser() {
    QCoreApplication* app = QCoreApplication::instance();
    app->installEventFilter(new CancellingUser(app));
}

} // namespace

// Runs when the component creates its QApplication.
Q_COREAPP_STARTUP_FUNCTION(startCancellingUser)
