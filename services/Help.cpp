/*
 * Opens the help file named in the process settings, at its contents or at a numbered topic.
 */
#include "ProcessSettings.h"
#include "basAm.h"

#include "platform/Platform.h"

namespace ambrel {

void ShowHelpContents() {
    currentPlatform().showHelp(processSettings().helpFile, std::nullopt);
}

void ShowHelpTopic(int topicno) {
    currentPlatform().showHelp(processSettings().helpFile, topicno);
}

} // namespace ambrel
