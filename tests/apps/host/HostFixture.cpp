/*
 * Sets up the shared fixture for the host GUI tests. Four bundled samples are copied into a
 * temporary folder, and host options are parsed as if ambrel-host had been started with --folder
 * on that copy. The designer is then initialized from those options and the main window is shown.
 * Tests drive menu commands through trigger, which looks each action up by its object name.
 */
#include "HostFixture.h"

#include <QDir>

#include <fstream>
#include <iterator>

namespace ambrel::testing {

std::string samplesFolder() {
    return AMBREL_SAMPLES_DIR;
}

std::string sampleBytes(const std::string& name) {
    // The file is read in binary mode, so bytes such as \r\n line endings reach the copy
    // unchanged.
    std::ifstream in(samplesFolder() + "/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

HostTest::HostTest() {
    for (const char* sample :
         {"sales-report.amm", "sales-report.txt", "legacy-orders.amm", "legacy-orders.txt"})
        folder.write(sample, sampleBytes(sample));
    QString error;
    options = *host::parseHostOptions(
        {QStringLiteral("ambrel-host"), QStringLiteral("--folder"), folderPath()}, error);
    host::initializeDesigner(designer, options);
    window = std::make_unique<host::HostWindow>(designer);
    window->show();
}

void HostTest::trigger(const char* actionName) {
    // findChild searches all descendants. A failed ASSERT here returns only from trigger, not from
    // the calling test.
    auto* action = window->findChild<QAction*>(QLatin1String(actionName));
    ASSERT_NE(action, nullptr) << actionName;
    action->trigger();
}

QString HostTest::folderPath() const {
    // Passing an empty name gives the folder itself. QDir::absolutePath turns it into the form
    // that file dialogs report for their directory.
    return QDir(QString::fromStdString(folder.file(""))).absolutePath();
}

} // namespace ambrel::testing
