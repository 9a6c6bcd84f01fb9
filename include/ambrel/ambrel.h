/*
 * Ambrel Designer: the C interface of the component, for hosts in any language.
 *
 * A host creates one designer with ambrel_create, calls ambrel_Initialize once,
 * and then uses the members below, which follow the order of the component's
 * interface. Every call runs on the host's user-interface thread and returns
 * when its dialogs and windows have closed.
 *
 * Texts are 8-bit Windows-1252 bytes with explicit lengths; they may hold any
 * byte, NUL included. Text results go into buffers the caller owns: a call
 * copies as much as fits, adds a NUL when there is room, reports the full
 * length, and answers AMBREL_TRUNCATED when the buffer was too small (a getter
 * can simply be called again; ambrel_last_result copies the last result again).
 * The library allocates nothing the caller has to free.
 *
 * Booleans have the host form: True is -1, False is 0 (any value other than 0
 * counts as True when passed in). Counts, indexes and numbers are signed 16-bit.
 *
 * No failure crosses this interface as anything but a status: ambrel_Initialize,
 * ambrel_NewModel and ambrel_ModifyModel answer AMBREL_FAILED when the member
 * fails, and ambrel_last_error gives its number and description. Every other
 * member handles its own failures and reports through its result.
 */
#ifndef AMBREL_AMBREL_H
#define AMBREL_AMBREL_H

#include <stddef.h>
#include <stdint.h>
#include <string.h>

#if defined(__GNUC__)
#define AMBREL_API __attribute__((visibility("default")))
#else
#define AMBREL_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

#define AMBREL_VERSION_MAJOR 5
#define AMBREL_VERSION_MINOR 0
#define AMBREL_VERSION_PATCH 0

typedef enum ambrel_status {
    AMBREL_OK = 0,
    /* The member failed; ambrel_last_error tells why. */
    AMBREL_FAILED = 1,
    /* A text result did not fit the caller's buffer; its full length was reported. */
    AMBREL_TRUNCATED = 2,
    /* A NULL designer or output pointer, or an input variant that is not well formed. */
    AMBREL_INVALID_ARGUMENT = 3,
    /* ambrel_import_next: there are no more records. */
    AMBREL_END = 4
} ambrel_status;

typedef enum ambrel_variant_type {
    AMBREL_EMPTY = 0,
    AMBREL_MISSING = 1,
    AMBREL_TEXT = 2,
    AMBREL_INTEGER = 3,
    AMBREL_BOOLEAN = 4
} ambrel_variant_type;

/* A variant passed in. A NULL pointer where a variant is expected counts as missing. */
typedef struct ambrel_variant {
    ambrel_variant_type type;
    /* AMBREL_INTEGER: the number; AMBREL_BOOLEAN: -1 or 0. */
    int16_t value;
    /* AMBREL_TEXT: text_length bytes at text (text may be NULL when the length is 0). */
    const char* text;
    size_t text_length;
} ambrel_variant;

/* A variant given back. The caller sets text and text_capacity to its buffer
 * (NULL and 0 when it wants no text); the call sets the rest. */
typedef struct ambrel_result {
    ambrel_variant_type type;
    int16_t value;
    char* text;
    size_t text_capacity;
    /* The full length of a text result (0 for other types). */
    size_t text_length;
} ambrel_result;

/* Convenience constructors of input variants. */
static inline ambrel_variant ambrel_variant_text_n(const char* text, size_t length) {
    ambrel_variant v = {AMBREL_TEXT, 0, text, length};
    return v;
}
static inline ambrel_variant ambrel_variant_text(const char* text) {
    return ambrel_variant_text_n(text, text ? strlen(text) : 0);
}
static inline ambrel_variant ambrel_variant_integer(int16_t value) {
    ambrel_variant v = {AMBREL_INTEGER, value, NULL, 0};
    return v;
}
static inline ambrel_variant ambrel_variant_boolean(int value) {
    ambrel_variant v = {AMBREL_BOOLEAN, (int16_t)(value ? -1 : 0), NULL, 0};
    return v;
}
static inline ambrel_variant ambrel_variant_missing(void) {
    ambrel_variant v = {AMBREL_MISSING, 0, NULL, 0};
    return v;
}

typedef struct ambrel_designer ambrel_designer;

/* The library's version as "5.0.0"; a static text. */
AMBREL_API const char* ambrel_version(void);

/* A new designer with an empty model; NULL when it cannot be created. */
AMBREL_API ambrel_designer* ambrel_create(void);
/* Ends a designer (NULL is allowed); the directory current at its creation becomes current again.
 */
AMBREL_API void ambrel_destroy(ambrel_designer* designer);

/* The failure of the last call on this designer: its number (0 when the call
 * succeeded) and its description, copied like every text result. */
AMBREL_API ambrel_status ambrel_last_error(const ambrel_designer* designer, long* number,
                                           char* buffer, size_t capacity, size_t* length);
/* Copies the last variant or text result of this designer again. */
AMBREL_API ambrel_status ambrel_last_result(const ambrel_designer* designer, ambrel_result* result);

/* 1. True tells the caller not to go on: the user cancelled, or saving failed. */
AMBREL_API ambrel_status ambrel_IsDirtyCheck(ambrel_designer* designer, int16_t* result);
/* 2. May fail (AMBREL_FAILED) when default_path cannot be made current. */
AMBREL_API ambrel_status ambrel_Initialize(ambrel_designer* designer, const char* software_key,
                                           size_t software_key_length, const char* software_name,
                                           size_t software_name_length, const char* default_path,
                                           size_t default_path_length, const char* help_file,
                                           size_t help_file_length);
/* 3. The host commands; arg1 to arg4 may be NULL (missing). */
AMBREL_API ambrel_status ambrel_SysCmd(ambrel_designer* designer, const ambrel_variant* cmd,
                                       const ambrel_variant* arg1, const ambrel_variant* arg2,
                                       const ambrel_variant* arg3, const ambrel_variant* arg4,
                                       ambrel_result* result);
/* 4, 5. Run the wizard; may fail (AMBREL_FAILED). */
AMBREL_API ambrel_status ambrel_NewModel(ambrel_designer* designer, int16_t* result);
AMBREL_API ambrel_status ambrel_ModifyModel(ambrel_designer* designer, int16_t* result);
/* 6. model_file_name may be NULL (missing: the open dialog asks). */
AMBREL_API ambrel_status ambrel_LoadModel(ambrel_designer* designer,
                                          const ambrel_variant* model_file_name, int16_t* result);
/* 7. model_file_name may be NULL (missing); model_file_name_out, when not NULL,
 * receives the name as the member leaves it (the name chosen in the dialog). */
AMBREL_API ambrel_status ambrel_SaveModel(ambrel_designer* designer,
                                          const ambrel_variant* model_file_name,
                                          ambrel_result* model_file_name_out, int16_t show_dialog,
                                          int16_t* result);

/* 8 to 14. The text parameters; get copies into the caller's buffer. */
AMBREL_API ambrel_status ambrel_get_LogFile(ambrel_designer* designer, char* buffer,
                                            size_t capacity, size_t* length);
AMBREL_API ambrel_status ambrel_set_LogFile(ambrel_designer* designer, const char* text,
                                            size_t text_length);
AMBREL_API ambrel_status ambrel_get_ModelFile(ambrel_designer* designer, char* buffer,
                                              size_t capacity, size_t* length);
AMBREL_API ambrel_status ambrel_set_ModelFile(ambrel_designer* designer, const char* text,
                                              size_t text_length);
AMBREL_API ambrel_status ambrel_get_ModelDescription(ambrel_designer* designer, char* buffer,
                                                     size_t capacity, size_t* length);
AMBREL_API ambrel_status ambrel_set_ModelDescription(ambrel_designer* designer, const char* text,
                                                     size_t text_length);
AMBREL_API ambrel_status ambrel_get_SourceFile(ambrel_designer* designer, char* buffer,
                                               size_t capacity, size_t* length);
AMBREL_API ambrel_status ambrel_set_SourceFile(ambrel_designer* designer, const char* text,
                                               size_t text_length);
AMBREL_API ambrel_status ambrel_get_DestDBConnect(ambrel_designer* designer, char* buffer,
                                                  size_t capacity, size_t* length);
AMBREL_API ambrel_status ambrel_set_DestDBConnect(ambrel_designer* designer, const char* text,
                                                  size_t text_length);
AMBREL_API ambrel_status ambrel_get_DestDBFile(ambrel_designer* designer, char* buffer,
                                               size_t capacity, size_t* length);
AMBREL_API ambrel_status ambrel_set_DestDBFile(ambrel_designer* designer, const char* text,
                                               size_t text_length);
AMBREL_API ambrel_status ambrel_get_DestTable(ambrel_designer* designer, char* buffer,
                                              size_t capacity, size_t* length);
AMBREL_API ambrel_status ambrel_set_DestTable(ambrel_designer* designer, const char* text,
                                              size_t text_length);

/* 15 to 17. The Boolean and number parameters. */
AMBREL_API ambrel_status ambrel_get_Append(ambrel_designer* designer, int16_t* value);
AMBREL_API ambrel_status ambrel_set_Append(ambrel_designer* designer, int16_t value);
AMBREL_API ambrel_status ambrel_get_ShowWarnings(ambrel_designer* designer, int16_t* value);
AMBREL_API ambrel_status ambrel_set_ShowWarnings(ambrel_designer* designer, int16_t value);
AMBREL_API ambrel_status ambrel_get_YY1900Cutoff(ambrel_designer* designer, int16_t* value);
AMBREL_API ambrel_status ambrel_set_YY1900Cutoff(ambrel_designer* designer, int16_t value);

/* 18 to 25. The model by index: counts, and one property value per call. */
AMBREL_API ambrel_status ambrel_ParameterPropertyCount(ambrel_designer* designer, int16_t* count);
AMBREL_API ambrel_status ambrel_ParameterPropertyGet(ambrel_designer* designer,
                                                     int16_t property_index, ambrel_result* result);
AMBREL_API ambrel_status ambrel_MarkerCount(ambrel_designer* designer, int16_t* count);
AMBREL_API ambrel_status ambrel_MarkerPropertyCount(ambrel_designer* designer, int16_t* count);
AMBREL_API ambrel_status ambrel_MarkerPropertyGet(ambrel_designer* designer, int16_t marker_no,
                                                  int16_t property_index, ambrel_result* result);
AMBREL_API ambrel_status ambrel_FieldCount(ambrel_designer* designer, int16_t* count);
AMBREL_API ambrel_status ambrel_FieldPropertyCount(ambrel_designer* designer, int16_t* count);
AMBREL_API ambrel_status ambrel_FieldPropertyGet(ambrel_designer* designer, int16_t field_no,
                                                 int16_t property_index, ambrel_result* result);

/* 26. */
AMBREL_API ambrel_status ambrel_IsModelLoaded(ambrel_designer* designer, int16_t* result);

/*
 * Hosts without a display. The component's message boxes and file dialogs
 * can be answered by the host instead of a person. The settings are
 * process-wide; make them before the first call that may show a box.
 */

typedef enum ambrel_buttons {
    AMBREL_BUTTONS_OK = 0,
    AMBREL_BUTTONS_YES_NO = 1,
    AMBREL_BUTTONS_YES_NO_CANCEL = 2
} ambrel_buttons;

/* The classic message box answers. */
typedef enum ambrel_answer {
    AMBREL_ANSWER_OK = 1,
    AMBREL_ANSWER_CANCEL = 2,
    AMBREL_ANSWER_YES = 6,
    AMBREL_ANSWER_NO = 7
} ambrel_answer;

/* Answers one message box. The texts are Windows-1252 with lengths (and a NUL
 * after them); default_answer is the answer of a box closed without a choice
 * (OK, No or Cancel). An answer that is not one of the box's buttons counts as
 * default_answer. */
typedef int (*ambrel_message_box_callback)(void* user_data, const char* title, size_t title_length,
                                           const char* text, size_t text_length, int buttons,
                                           int default_answer);

/* Installs the callback (NULL removes it); user_data is passed through. */
AMBREL_API ambrel_status ambrel_set_message_box_callback(ambrel_message_box_callback callback,
                                                         void* user_data);

/* The dialog being answered; chosen files are added with ambrel_file_dialog_choose. */
typedef struct ambrel_file_dialog ambrel_file_dialog;

/* Answers one file dialog: return nonzero when files were chosen (each added
 * with ambrel_file_dialog_choose), 0 to cancel. Texts as above; filter has the
 * form "Label|pattern|Label|pattern". */
typedef int (*ambrel_file_dialog_callback)(void* user_data, ambrel_file_dialog* dialog, int save,
                                           const char* title, size_t title_length,
                                           const char* filter, size_t filter_length,
                                           const char* initial_folder, size_t initial_folder_length,
                                           const char* file_name, size_t file_name_length,
                                           int multi_select);

AMBREL_API ambrel_status ambrel_set_file_dialog_callback(ambrel_file_dialog_callback callback,
                                                         void* user_data);
/* Adds one chosen file (a full path) to the dialog's answer; only inside the callback. */
AMBREL_API ambrel_status ambrel_file_dialog_choose(ambrel_file_dialog* dialog, const char* path,
                                                   size_t path_length);

typedef enum ambrel_dialog_mode {
    /* Windows when there is a display; without one (no DISPLAY, WAYLAND_DISPLAY
     * or QT_QPA_PLATFORM) as AMBREL_DIALOGS_NON_INTERACTIVE. */
    AMBREL_DIALOGS_AUTOMATIC = 0,
    /* No window at all: each box is written to stderr as "Title: text -> Answer"
     * and gets its default answer, file dialogs are cancelled, help is refused
     * and the wizard ends without saving. The callbacks still come first. */
    AMBREL_DIALOGS_NON_INTERACTIVE = 1
} ambrel_dialog_mode;

AMBREL_API ambrel_status ambrel_set_dialog_mode(int mode);

/*
 * Import: one run of the current model over its source files, read record by
 * record or run into its database destination (once per run). Records,
 * column names and warnings are UTF-8; names passed in are Windows-1252 and
 * NUL-terminated. Pointers the run hands out stay valid until the next call
 * of the same kind on it (ambrel_import_next, ambrel_import_warning_count)
 * or until ambrel_import_close. A failure answers AMBREL_FAILED and
 * ambrel_import_last_error tells why.
 *
 * ambrel_import_open reads the designer's model and so runs on the thread of
 * its members; the run it opens has its own copy of the model, and may then
 * be read or run on another thread, one call at a time (ambrel_import_cancel
 * excepted, which any thread may call at any time).
 */

typedef struct ambrel_import ambrel_import;

typedef enum ambrel_append_choice {
    AMBREL_APPEND_AS_MODEL = 0,
    AMBREL_APPEND_REPLACE = 1, /* the table is created anew */
    AMBREL_APPEND_ADD = 2      /* rows are added to the table */
} ambrel_append_choice;

/* What the run takes instead of the model's own parameters; NULL members (or
 * a NULL options pointer) keep the model's. */
typedef struct ambrel_import_options {
    const char* const* source_files;
    size_t source_file_count;
    const char* database_file; /* an SQLite file, taken before connection */
    const char* connection;    /* a PostgreSQL connection text */
    const char* table;
    int append; /* ambrel_append_choice */
} ambrel_import_options;

/* Opens a run on the designer's current model; checks the model and its
 * sources. AMBREL_FAILED: ambrel_last_error of the designer tells why. */
AMBREL_API ambrel_status ambrel_import_open(ambrel_designer* designer,
                                            const ambrel_import_options* options,
                                            ambrel_import** run);
/* Ends the run (NULL is allowed); a run still reading is cancelled. */
AMBREL_API void ambrel_import_close(ambrel_import* run);
/* The failure of the last call on this run, as ambrel_last_error. */
AMBREL_API ambrel_status ambrel_import_last_error(const ambrel_import* run, long* number,
                                                  char* buffer, size_t capacity, size_t* length);

AMBREL_API ambrel_status ambrel_import_column_count(const ambrel_import* run, size_t* count);
AMBREL_API ambrel_status ambrel_import_column_name(const ambrel_import* run, size_t index,
                                                   const char** name, size_t* length);

/* The next record: count values, each values[i] of lengths[i] bytes (and a
 * NUL after them); an empty value is a missing one. AMBREL_END after the last. */
AMBREL_API ambrel_status ambrel_import_next(ambrel_import* run, const char* const** values,
                                            const size_t** lengths, size_t* count);

/* Called while the run goes on, on its thread; nonzero cancels the run. */
typedef int (*ambrel_progress_callback)(void* user_data, uint64_t bytes_done, uint64_t bytes_total);

typedef struct ambrel_import_summary {
    uint64_t files;
    uint64_t lines;
    uint64_t records;
    uint64_t unmatched_lines;
    uint64_t warnings;
    uint64_t bytes;
    int64_t rows_written;
    const char* destination; /* the database and table, never with a password */
    const char* log_file;    /* where the warnings and the summary went, or "" */
} ambrel_import_summary;

/* Runs the import into the destination in one transaction; progress may be
 * NULL. A failed or cancelled run leaves the destination as it was. */
AMBREL_API ambrel_status ambrel_import_run(ambrel_import* run, ambrel_progress_callback progress,
                                           void* user_data, ambrel_import_summary* summary);
/* Stops the run; may be called from any thread. */
AMBREL_API ambrel_status ambrel_import_cancel(ambrel_import* run);

typedef struct ambrel_import_warning {
    const char* file;
    int64_t line; /* 0: no particular line */
    const char* field;
    const char* message;
    const char* text; /* the raw text concerned, or "" */
    uint64_t record;  /* while reading records: the record (from 1) whose value it */
    int64_t column;   /* left empty, and its column (from 0); else 0 and -1 */
} ambrel_import_warning;

/* The warnings so far: the count, then each by index (from the same count). */
AMBREL_API ambrel_status ambrel_import_warning_count(ambrel_import* run, size_t* count);
AMBREL_API ambrel_status ambrel_import_warning_at(const ambrel_import* run, size_t index,
                                                  ambrel_import_warning* warning);

#ifdef __cplusplus
}
#endif

#endif /* AMBREL_AMBREL_H */
