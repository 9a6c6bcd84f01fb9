#pragma once

#include <QTextBrowser>

#include <optional>
#include <string>

namespace ambrel {

// The component's help window: the host's HTML help file at its top (the
// contents) or at the anchor named by a topic number ("#1018").
class HelpWindow : public QTextBrowser {
    Q_OBJECT

public:
    explicit HelpWindow(QWidget* parent = nullptr);

    // Throws AmError when the file is missing or cannot be read.
    void showHelp(const std::string& helpFile, std::optional<int> topic);

private:
    // Shows the topic's heading at the top of the view, once the view has its size.
    void scrollToTopic(const QString& anchor);
};

} // namespace ambrel
