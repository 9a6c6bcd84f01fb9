#pragma once

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>

namespace ambrel::testing {

// While it lives, runs act on every modal window of type W as soon as it is
// up: the user answering the dialogs that a menu command opens and waits on.
// A test that expects no dialog uses one on QDialog to catch and close any.
template <typename W> class ModalAnswer {
public:
    explicit ModalAnswer(std::function<void(W&)> act)
        : timer_(std::make_unique<QTimer>()) {
        timer_->setInterval(5);
        QObject::connect(timer_.get(), &QTimer::timeout, [this, act = std::move(act)] {
            auto* modal = qobject_cast<W*>(QApplication::activeModalWidget());
            if (!modal || modal == last_)
                return;
            last_ = modal;
            ++count_;
            act(*modal);
        });
        timer_->start();
    }

    // How many windows it answered.
    int count() const { return count_; }

    void stop() { timer_->stop(); }

private:
    std::unique_ptr<QTimer> timer_;
    QPointer<QWidget> last_;
    int count_ = 0;
};

// Runs act on the next modal window of type W only; for closing a dialog
// that a call under test opens and waits on. The answer goes once act has
// returned (act may itself wait on a window).
template <typename W> void whenModal(std::function<void(W&)> act) {
    auto answer = std::make_shared<std::unique_ptr<ModalAnswer<W>>>();
    *answer = std::make_unique<ModalAnswer<W>>([answer, act = std::move(act)](W& modal) {
        (*answer)->stop();
        act(modal);
        QTimer::singleShot(0, [answer] { answer->reset(); });
    });
}

} // namespace ambrel::testing
