#pragma once

#include "import/destinations/DatabaseSink.h"

#include <ambrel/ImportSession.h>

#include <memory>

namespace ambrel {
class AmModel;
}

namespace ambrel::import {

// The database sink of a session: the options' destination, else the model's
// (DestDBConnect before DestDBFile, a relative file taken from the model
// file's folder, a ".mdb" name written as ".sqlite"). Throws AmError
// (ImportFailed) when no database or table is named.
std::unique_ptr<DatabaseSink> openSessionDestination(const AmModel& model,
                                                     const ImportSessionOptions& options);

// The model's log file as the file system takes it, from the model file's
// folder; empty when the model names none.
std::string sessionLogFile(const AmModel& model);

} // namespace ambrel::import
