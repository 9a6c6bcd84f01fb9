#pragma once

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace ambrel::testing {

// Runs act on the modal window of type W as soon as it is up; for closing
// dialogs that a call under test opens and waits on.
template <typename W> void whenModal(std::function<void(W&)> act) {
    auto* timer = new QTimer(qApp);
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, act] {
        if (auto* modal = qobject_cast<W*>(QApplication::activeModalWidget())) {
            timer->stop();
            timer->deleteLater();
            act(*modal);
        }
    });
    timer->start();
}

} // namespace ambrel::testing
