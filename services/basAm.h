#pragma once

#include <ambrel/Variant.h>

#include <string>

namespace ambrel {

// The shared module of small helpers: delimiter tokens, file names, Yes/No
// forms, and the user-facing services (dialogs, help, error reporting, busy
// pointer) on top of the platform port.

// Delimiter tokens and file-name helpers.
std::string TokenToChar(const std::string& t);
std::string SplitFileName(const std::string& path, bool wantFolder, bool wantName);
// True when at least one ordinary file matches name (wildcards * and ?).
bool FileExists(const std::string& name);
bool YesNoToBool(const std::string& yn);
std::string BoolToYesNo(bool b);
std::string ReplaceTabs(std::string text);

// File dialogs: the chosen name, or an empty text on cancel.
std::string OpenFileDialog(const std::string& title);
std::string OpenModelDialog();
std::string OpenDatabaseDialog();
std::string SaveModelDialog(const std::string& proposedName);
// One file as its full path; several as "folder\first" "second" ...
std::string OpenFilesDialog(const std::string& title);

// Help of the file given to Initialize; failures reach the caller as AmError.
void ShowHelpContents();
void ShowHelpTopic(int topicno);

// Shows the failure being handled ("Error N in module M", two CRs, the
// description) with the title "Ambrel Application Error". Call it from inside
// a catch block; the failure counts as handled afterwards.
void ReportError(const std::string& module);

void SetBusyPointer(bool on);

} // namespace ambrel
