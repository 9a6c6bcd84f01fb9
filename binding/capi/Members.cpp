// The C functions of the members that run the component's work: creation,
// Initialize, SysCmd, the wizard and the model files, and the failure and
// result of the last call.
#include "CVariant.h"
#include "Designer.h"

#include <ambrel/ambrel_c.h>

#include <new>

using namespace ambrel;
using namespace ambrel::capi;

extern "C" {

// The version text is a string literal with static storage, so a caller may keep the pointer for
// the life of the program and must never free it.
const char* ambrel_version(void) {
    return "5.0.0";
}

// A failing allocation or a throwing constructor is turned into a null handle, so no C++ exception
// leaves through the C boundary; a host checks for null before making any other call.
ambrel_designer* ambrel_create(void) {
    try {
        return new ambrel_designer;
    } catch (...) {
        return nullptr;
    }
}

// Deleting a null handle does nothing, and any exception raised while the component is torn down
// is swallowed here; the handle must not be used after this call.
void ambrel_destroy(ambrel_designer* designer) {
    try {
        delete designer;
    } catch (...) {
    }
}

// A null number pointer skips the number and only the description is handed to copyText, which
// receives the buffer, its capacity and the length slot.
ambrel_status ambrel_last_error(const ambrel_designer* designer, long* number, char* buffer,
                                size_t capacity, size_t* length) {
    if (!designer)
        return AMBREL_INVALID_ARGUMENT;
    if (number)
        *number = designer->errorNumber;
    return copyText(designer->errorDescription, buffer, capacity, length);
}

// With a null result pointer this only checks the handle and answers AMBREL_OK; otherwise the
// stored lastResult is copied into the caller's structure.
ambrel_status ambrel_last_result(const ambrel_designer* designer, ambrel_result* result) {
    if (!designer)
        return AMBREL_INVALID_ARGUMENT;
    return result ? copyResult(designer->lastResult, *result) : AMBREL_OK;
}

// IsDirtyCheck can open a save prompt, so this call may wait on the user before the int16_t answer
// is written.
ambrel_status ambrel_IsDirtyCheck(ambrel_designer* designer, int16_t* result) {
    return guarded(designer, [&](ambrel_designer& d) {
        return giveBoolean(d.component.IsDirtyCheck(), result);
    });
}

ambrel_status ambrel_Initialize(ambrel_designer* designer, const char* software_key,
                                size_t software_key_length, const char* software_name,
                                size_t software_name_length, const char* default_path,
                                size_t default_path_length, const char* help_file,
                                size_t help_file_length) {
    // All four texts are converted before any is used, so one bad argument means Initialize never
    // runs and neither the settings nor the current folder change.
    return guarded(designer, [&](ambrel_designer& d) {
        const auto key = textArgument(software_key, software_key_length);
        const auto name = textArgument(software_name, software_name_length);
        const auto path = textArgument(default_path, default_path_length);
        const auto help = textArgument(help_file, help_file_length);
        if (!key || !name || !path || !help)
            return AMBREL_INVALID_ARGUMENT;
        // Initialize throws AmError when the default path is empty or cannot be entered; guarded
        // decides which status that becomes.
        d.component.Initialize(*key, *name, *path, *help);
        return AMBREL_OK;
    });
}

ambrel_status ambrel_SysCmd(ambrel_designer* designer, const ambrel_variant* cmd,
                            const ambrel_variant* arg1, const ambrel_variant* arg2,
                            const ambrel_variant* arg3, const ambrel_variant* arg4,
                            ambrel_result* result) {
    // All five variants must convert, including Arg3 and Arg4 which no command reads, or the
    // command does not run.
    return guarded(designer, [&](ambrel_designer& d) {
        const auto c = toVariant(cmd);
        const auto a1 = toVariant(arg1);
        const auto a2 = toVariant(arg2);
        const auto a3 = toVariant(arg3);
        const auto a4 = toVariant(arg4);
        if (!c || !a1 || !a2 || !a3 || !a4)
            return AMBREL_INVALID_ARGUMENT;
        // The command's variant goes to giveResult together with the designer and the caller's
        // result.
        return giveResult(d, d.component.SysCmd(*c, *a1, *a2, *a3, *a4), result);
    });
}

// The wizard's failures are not caught inside the component, so anything NewModel throws ends up
// in guarded.
ambrel_status ambrel_NewModel(ambrel_designer* designer, int16_t* result) {
    return guarded(designer,
                   [&](ambrel_designer& d) { return giveBoolean(d.component.NewModel(), result); });
}

// ModifyModel skips the dirty check and lets the wizard edit the current model in place.
ambrel_status ambrel_ModifyModel(ambrel_designer* designer, int16_t* result) {
    return guarded(designer, [&](ambrel_designer& d) {
        return giveBoolean(d.component.ModifyModel(), result);
    });
}

ambrel_status ambrel_LoadModel(ambrel_designer* designer, const ambrel_variant* model_file_name,
                               int16_t* result) {
    return guarded(designer, [&](ambrel_designer& d) {
        // A missing variant makes LoadModel ask for the file through a dialog; the old model is
        // discarded before reading, so a failed load leaves a fresh or partly read one.
        const auto name = toVariant(model_file_name);
        if (!name)
            return AMBREL_INVALID_ARGUMENT;
        return giveBoolean(d.component.LoadModel(*name), result);
    });
}

ambrel_status ambrel_SaveModel(ambrel_designer* designer, const ambrel_variant* model_file_name,
                               ambrel_result* model_file_name_out, int16_t show_dialog,
                               int16_t* result) {
    return guarded(designer, [&](ambrel_designer& d) {
        // The name is not const because SaveModel overwrites it with the dialog's answer when it
        // is missing or show_dialog is nonzero.
        auto name = toVariant(model_file_name);
        if (!name)
            return AMBREL_INVALID_ARGUMENT;
        // The status of writing the boolean is dropped; the function answers with the status of
        // giving back the name. For example, show_dialog 0 with the text name a.amm saves to a.amm
        // and gives a.amm back in model_file_name_out.
        giveBoolean(d.component.SaveModel(*name, show_dialog != 0), result);
        return giveResult(d, *name, model_file_name_out);
    });
}

} // extern "C"
