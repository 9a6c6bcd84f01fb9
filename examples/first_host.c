/* A host in C: initialise the designer, load a model file, list its fields. */
#include <ambrel/ambrel_c.h>
#include <stdio.h>

int main(int argc, char** argv) {
    ambrel_designer* designer = ambrel_create();
    ambrel_variant model = ambrel_variant_text(argc > 1 ? argv[1] : "orders.amm");
    char text[256];
    ambrel_result field = {AMBREL_EMPTY, 0, text, sizeof text, 0};
    int16_t loaded = 0, count = 0, f;

    if (!designer)
        return 1;
    if (ambrel_Initialize(designer, "key", 3, "My Importer", 11, ".", 1, "", 0) != AMBREL_OK) {
        long number = 0;
        ambrel_last_error(designer, &number, text, sizeof text, NULL);
        fprintf(stderr, "Initialize failed (%ld): %s\n", number, text);
        return 1;
    }
    if (ambrel_LoadModel(designer, &model, &loaded) == AMBREL_OK && loaded) {
        ambrel_FieldCount(designer, &count);
        for (f = 0; f < count; ++f) {
            /* Texts are Windows-1252 bytes; a longer name gives AMBREL_TRUNCATED. */
            if (ambrel_FieldPropertyGet(designer, f, 0, &field) == AMBREL_OK)
                printf("%.*s\n", (int)field.text_length, text);
        }
    }
    ambrel_destroy(designer);
    return loaded ? 0 : 1;
}
