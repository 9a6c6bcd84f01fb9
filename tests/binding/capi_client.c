/*
 * A host written in C: it drives every member of the component through
 * <ambrel/ambrel_c.h> against a model file, and checks what comes back.
 * Usage: capi_client MODEL_FILE SCRATCH_FOLDER
 */
#include <ambrel/ambrel_c.h>

#include <stdio.h>
#include <string.h>

/* Number of failed checks; main exits with 1 if any check failed. */
static int failures = 0;

/* Prints the failing condition with its file and line and goes on, so one run reports every failed
   check. The do-while makes the macro a single statement, even after an if. */
#define CHECK(condition)                                                                           \
    do {                                                                                           \
        if (!(condition)) {                                                                        \
            fprintf(stderr, "%s:%d: failed: %s\n", __FILE__, __LINE__, #condition);                \
            ++failures;                                                                            \
        }                                                                                          \
    } while (0)

/* A result with room for a text. */
typedef struct {
    /* Its text pointer is aimed at buffer by slot(). */
    ambrel_result result;
    char buffer[512];
} result_slot;

/* Zeroes the slot and points the result's text at the slot's own 512-byte buffer. Each call thus
   starts from an empty result, and one slot can serve call after call. */
static ambrel_result* slot(result_slot* s) {
    memset(s, 0, sizeof *s);
    s->result.text = s->buffer;
    s->result.text_capacity = sizeof s->buffer;
    return &s->result;
}

/* Compares by length and memcmp, so a text result is matched on its exact bytes and needs no
   terminating NUL. */
static int is_text(const ambrel_result* r, const char* expected) {
    return r->type == AMBREL_TEXT && r->text_length == strlen(expected) &&
           memcmp(r->text, expected, r->text_length) == 0;
}

/* Matches a number by variant type and value; true booleans are expected as -1. */
static int is_number(const ambrel_result* r, ambrel_variant_type type, int16_t expected) {
    return r->type == type && r->value == expected;
}

/* A fresh designer reports fixed property counts and 0 from IsModelLoaded before any load. */
static void check_counts_and_constants(ambrel_designer* d) {
    int16_t n = 0;
    CHECK(strcmp(ambrel_version(), "5.0.0") == 0);
    CHECK(ambrel_ParameterPropertyCount(d, &n) == AMBREL_OK && n == 14);
    CHECK(ambrel_MarkerPropertyCount(d, &n) == AMBREL_OK && n == 3);
    CHECK(ambrel_FieldPropertyCount(d, &n) == AMBREL_OK && n == 12);
    CHECK(ambrel_IsModelLoaded(d, &n) == AMBREL_OK && n == 0);
}

/* Every text argument is passed with its byte length, as "key" with 3 and "C Host" with 6. A
   missing folder fails with error 76 and a message naming the folder. A good folder then clears
   the error, so last_error gives number 0 and length 0. */
static void check_initialize(ambrel_designer* d, const char* folder) {
    const char* missing = "/no/such/folder";
    long number = 0;
    char message[256];
    size_t length = 0;

    CHECK(ambrel_Initialize(d, "key", 3, "C Host", 6, missing, strlen(missing), "", 0) ==
          AMBREL_FAILED);
    CHECK(ambrel_last_error(d, &number, message, sizeof message, &length) == AMBREL_OK);
    CHECK(number == 76);
    CHECK(length > 0 && strstr(message, missing) != NULL);

    /* A NULL text with length 0 is accepted where the first call passed an empty string. */
    CHECK(ambrel_Initialize(d, "key", 3, "C Host", 6, folder, strlen(folder), NULL, 0) ==
          AMBREL_OK);
    CHECK(ambrel_last_error(d, &number, message, sizeof message, &length) == AMBREL_OK);
    CHECK(number == 0 && length == 0);
}

/* SysCmd matches the command name exactly: FormCaption returns the host name given to Initialize,
   while the lowercase spelling returns an empty result. */
static void check_syscmd(ambrel_designer* d, const char* folder) {
    result_slot s;
    const ambrel_variant caption = ambrel_variant_text("FormCaption");
    const ambrel_variant lower = ambrel_variant_text("formcaption");
    const ambrel_variant view = ambrel_variant_text("ViewTextFile");
    const ambrel_variant open = ambrel_variant_text("ComDlg_FileOpen");
    const ambrel_variant help = ambrel_variant_text("HelpContents");
    const ambrel_variant title = ambrel_variant_text("Pick a file");
    const ambrel_variant modal = ambrel_variant_integer(1);
    char missing_file[512];
    ambrel_variant missing_name;

    CHECK(ambrel_SysCmd(d, &caption, NULL, NULL, NULL, NULL, slot(&s)) == AMBREL_OK);
    CHECK(is_text(&s.result, "C Host"));
    CHECK(ambrel_SysCmd(d, &lower, NULL, NULL, NULL, NULL, slot(&s)) == AMBREL_OK);
    CHECK(s.result.type == AMBREL_EMPTY);
    CHECK(ambrel_SysCmd(d, &view, NULL, NULL, NULL, NULL, slot(&s)) == AMBREL_OK);
    CHECK(is_text(&s.result, ""));
    CHECK(ambrel_SysCmd(d, &help, NULL, NULL, NULL, NULL, slot(&s)) == AMBREL_OK);
    CHECK(s.result.type == AMBREL_EMPTY);
    /* The user cancels the dialog, and closes the viewer's error box. */
    CHECK(ambrel_SysCmd(d, &open, &title, NULL, NULL, NULL, slot(&s)) == AMBREL_OK);
    CHECK(is_text(&s.result, ""));
    /* snprintf keeps the path within 512 bytes, cutting a long folder name short. */
    snprintf(missing_file, sizeof missing_file, "%s/missing.txt", folder);
    missing_name = ambrel_variant_text(missing_file);
    CHECK(ambrel_SysCmd(d, &view, &missing_name, &modal, NULL, NULL, slot(&s)) == AMBREL_OK);
    /* Even though the viewer could not show the file, SysCmd returns the name that was passed in. */
    CHECK(is_text(&s.result, missing_file));
}

/* Parameters are read by indexes 1 to 14, matching the count of 14. Markers and fields are read
   from index 0, as the calls below use them. */
static void check_load_and_enumeration(ambrel_designer* d, const char* model) {
    const ambrel_variant name = ambrel_variant_text(model);
    result_slot s;
    int16_t n = 0;
    char small[4];
    size_t length = 0;

    /* True comes back as -1. */
    CHECK(ambrel_LoadModel(d, &name, &n) == AMBREL_OK && n == -1);
    CHECK(ambrel_IsModelLoaded(d, &n) == AMBREL_OK && n == -1);

    CHECK(ambrel_ParameterPropertyGet(d, 1, slot(&s)) == AMBREL_OK);
    CHECK(is_text(&s.result, "Monthly orders, \"as printed\""));
    CHECK(ambrel_ParameterPropertyGet(d, 7, slot(&s)) == AMBREL_OK);
    CHECK(is_number(&s.result, AMBREL_BOOLEAN, -1));
    CHECK(ambrel_ParameterPropertyGet(d, 9, slot(&s)) == AMBREL_OK);
    CHECK(is_number(&s.result, AMBREL_INTEGER, 50));
    CHECK(ambrel_ParameterPropertyGet(d, 14, slot(&s)) == AMBREL_OK);
    CHECK(is_text(&s.result, ""));

    CHECK(ambrel_MarkerCount(d, &n) == AMBREL_OK && n == 2);
    CHECK(ambrel_MarkerPropertyGet(d, 1, 1, slot(&s)) == AMBREL_OK);
    CHECK(is_text(&s.result, "  ##/##/##"));
    CHECK(ambrel_MarkerPropertyGet(d, 0, 0, slot(&s)) == AMBREL_OK);
    CHECK(is_number(&s.result, AMBREL_INTEGER, 1));

    CHECK(ambrel_FieldCount(d, &n) == AMBREL_OK && n == 3);
    CHECK(ambrel_FieldPropertyGet(d, 1, 0, slot(&s)) == AMBREL_OK);
    CHECK(is_text(&s.result, "Kunde M\xfc"
                             "nchen"));
    CHECK(ambrel_FieldPropertyGet(d, 1, 3, slot(&s)) == AMBREL_OK);
    CHECK(is_number(&s.result, AMBREL_BOOLEAN, -1));
    CHECK(ambrel_FieldPropertyGet(d, 2, 7, slot(&s)) == AMBREL_OK);
    CHECK(is_number(&s.result, AMBREL_INTEGER, 8));

    /* A text that does not fit: the full length, and the text again from ambrel_last_result. */
    CHECK(ambrel_get_DestTable(d, small, sizeof small, &length) == AMBREL_TRUNCATED);
    /* length reports all 6 bytes while only 4 fit. The buffer holds the 4 bytes with no room for a
       NUL, so it is compared with memcmp. */
    CHECK(length == 6 && memcmp(small, "Orde", 4) == 0);
    CHECK(ambrel_last_result(d, slot(&s)) == AMBREL_OK && is_text(&s.result, "Orders"));
}

/* Shapes of the text property accessors: getters fill a buffer and report the full length, setters
   take bytes and a length. */
typedef ambrel_status (*text_getter)(ambrel_designer*, char*, size_t, size_t*);
typedef ambrel_status (*text_setter)(ambrel_designer*, const char*, size_t);

static void check_parameter_properties(ambrel_designer* d) {
    static const struct {
        text_getter get;
        text_setter set;
    } texts[] = {{ambrel_get_LogFile, ambrel_set_LogFile},
                 {ambrel_get_ModelFile, ambrel_set_ModelFile},
                 {ambrel_get_ModelDescription, ambrel_set_ModelDescription},
                 {ambrel_get_SourceFile, ambrel_set_SourceFile},
                 {ambrel_get_DestDBConnect, ambrel_set_DestDBConnect},
                 {ambrel_get_DestDBFile, ambrel_set_DestDBFile},
                 {ambrel_get_DestTable, ambrel_set_DestTable}};
    /* Any byte goes through, NUL and Windows-1252 letters included. */
    static const char value[] = "caf\xe9\0tail";
    char buffer[64];
    size_t length = 0;
    int16_t n = 0;
    size_t i;

    for (i = 0; i < sizeof texts / sizeof texts[0]; ++i) {
        /* sizeof value - 1 drops only the literal's closing NUL, so all 9 bytes, the inner NUL
           included, are set and must come back. */
        CHECK(texts[i].set(d, value, sizeof value - 1) == AMBREL_OK);
        CHECK(texts[i].get(d, buffer, sizeof buffer, &length) == AMBREL_OK);
        CHECK(length == sizeof value - 1 && memcmp(buffer, value, length) == 0);
    }

    /* A boolean set as 1 reads back as -1, and 0 reads back as 0. */
    CHECK(ambrel_set_Append(d, 0) == AMBREL_OK);
    CHECK(ambrel_get_Append(d, &n) == AMBREL_OK && n == 0);
    CHECK(ambrel_set_ShowWarnings(d, 1) == AMBREL_OK);
    CHECK(ambrel_get_ShowWarnings(d, &n) == AMBREL_OK && n == -1);
    CHECK(ambrel_set_YY1900Cutoff(d, 29) == AMBREL_OK);
    CHECK(ambrel_get_YY1900Cutoff(d, &n) == AMBREL_OK && n == 29);
}

/* Runs after check_parameter_properties has changed the model, so the model starts out dirty. */
static void check_save_and_dirty_check(ambrel_designer* d, const char* folder) {
    char saved[512];
    ambrel_variant name;
    result_slot s;
    int16_t n = 0;

    /* The model is dirty: the user cancels the question, so the caller must not go on. */
    CHECK(ambrel_IsDirtyCheck(d, &n) == AMBREL_OK && n == -1);

    snprintf(saved, sizeof saved, "%s/saved.amm", folder);
    name = ambrel_variant_text(saved);
    /* With 0 as the fourth argument the given name is used without a dialog. The call returns true
       and the saved path, and the model is clean afterwards. */
    CHECK(ambrel_SaveModel(d, &name, slot(&s), 0, &n) == AMBREL_OK && n == -1);
    CHECK(is_text(&s.result, saved));
    CHECK(ambrel_IsDirtyCheck(d, &n) == AMBREL_OK && n == 0);

    /* The Save dialog is cancelled: nothing saved, and the host's name becomes empty. */
    CHECK(ambrel_SaveModel(d, &name, slot(&s), -1, &n) == AMBREL_OK && n == 0);
    CHECK(is_text(&s.result, ""));
}

static void check_wizard(ambrel_designer* d) {
    /* n starts at 1, so a result of 0 shows that the call wrote its output. */
    int16_t n = 1;
    /* The user cancels the source file dialog, then the source file question. */
    CHECK(ambrel_NewModel(d, &n) == AMBREL_OK && n == 0);
    n = 1;
    CHECK(ambrel_ModifyModel(d, &n) == AMBREL_OK && n == 0);
}

/* Each malformed input gets AMBREL_INVALID_ARGUMENT: a null designer, an unknown variant type, a
   text variant with a length but no bytes, and a null text with length 3. */
static void check_bad_arguments(ambrel_designer* d) {
    const ambrel_variant unknown = {(ambrel_variant_type)99, 0, NULL, 0};
    const ambrel_variant no_bytes = {AMBREL_TEXT, 0, NULL, 5};
    int16_t n = 0;

    CHECK(ambrel_IsModelLoaded(NULL, &n) == AMBREL_INVALID_ARGUMENT);
    CHECK(ambrel_SysCmd(d, &unknown, NULL, NULL, NULL, NULL, NULL) == AMBREL_INVALID_ARGUMENT);
    CHECK(ambrel_LoadModel(d, &no_bytes, &n) == AMBREL_INVALID_ARGUMENT);
    CHECK(ambrel_set_LogFile(d, NULL, 3) == AMBREL_INVALID_ARGUMENT);
    /* Outputs the caller does not want may be NULL. */
    CHECK(ambrel_FieldCount(d, NULL) == AMBREL_OK);
    /* A null designer must be accepted here without failing. */
    ambrel_destroy(NULL);
}

/* Takes the model file and a scratch folder and exits 0 only when no check failed. It exits 2 on
   wrong usage and 1 when the designer cannot be created. */
int main(int argc, char** argv) {
    ambrel_designer* d;
    if (argc != 3) {
        fprintf(stderr, "usage: capi_client MODEL_FILE SCRATCH_FOLDER\n");
        return 2;
    }
    d = ambrel_create();
    CHECK(d != NULL);
    if (!d)
        return 1;

    check_counts_and_constants(d);
    /* Must come before check_syscmd, whose FormCaption check expects the host name set here. */
    check_initialize(d, argv[2]);
    check_syscmd(d, argv[2]);
    check_load_and_enumeration(d, argv[1]);
    check_parameter_properties(d);
    check_save_and_dirty_check(d, argv[2]);
    check_wizard(d);
    check_bad_arguments(d);

    ambrel_destroy(d);
    if (failures == 0)
        printf("capi_client: all checks passed\n");
    return failures == 0 ? 0 : 1;
}
