#include "HelpWindow.h"

#include "Cp1252.h"

#include "services/FileMatch.h"

#include <ambrel/AmError.h>

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QScrollBar>
#include <QTextFrame>
#include <QUrl>

namespace ambrel {

HelpWindow::HelpWindow(QWidget* parent)
    : QTextBrowser(parent) {
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowFlag(Qt::Window);
    setOpenExternalLinks(true);
    resize(640, 720);
}

void HelpWindow::showHelp(const std::string& helpFile, std::optional<int> topic) {
    const QString path = toQString(NativePath(helpFile));
    QFile file(path);
    if (helpFile.empty() || !QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        throw AmError(ErrorNumber::FileNotFound,
                      "The help file '" + helpFile + "' cannot be opened");
    file.close();

    QUrl url = QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath());
    if (topic)
        url.setFragment(QString::number(*topic));
    setSource(url);
    if (!topic)
        verticalScrollBar()->setValue(0);
    setWindowTitle(documentTitle().isEmpty() ? QStringLiteral("Ambrel Help") : documentTitle());

    // A window shown while a modal wizard runs would be blocked by it; the
    // help then comes up modal itself, on top of the wizard.
    QWidget* modal = QApplication::activeModalWidget();
    const Qt::WindowModality modality =
        modal && modal != this ? Qt::ApplicationModal : Qt::NonModal;
    if (windowModality() != modality) {
        hide();
        setWindowModality(modality);
    }
    show();
    raise();
    activateWindow();
    if (topic)
        scrollToTopic(QString::number(*topic));
}

void HelpWindow::scrollToTopic(const QString& anchor) {
    // Room below the end of the file, so that a topic near its end can stand
    // at the top of the view like any other.
    QTextFrameFormat page = document()->rootFrame()->frameFormat();
    page.setBottomMargin(viewport()->height());
    document()->rootFrame()->setFrameFormat(page);
    scrollToAnchor(anchor);
}

} // namespace ambrel
