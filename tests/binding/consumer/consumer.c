/* Loads a model through the installed C interface and prints its field names. */
#include <ambrel/ambrel.h>

#include <stdio.h>

int main(int argc, char** argv) {
    ambrel_designer* designer = ambrel_create();
    ambrel_variant model = ambrel_variant_text(argc > 1 ? argv[1] : "");
    int16_t loaded = 0, count = 0, f;
    char name[256];
    /* Field names are written into name; text_length gives their size, because the text need not
       end in a NUL. */
    ambrel_result result = {AMBREL_EMPTY, 0, name, sizeof name, 0};

    if (!designer || ambrel_LoadModel(designer, &model, &loaded) != AMBREL_OK || !loaded)
        return 1;
    ambrel_FieldCount(designer, &count);
    for (f = 0; f < count; ++f) {
        if (ambrel_FieldPropertyGet(designer, f, 0, &result) == AMBREL_OK)
            printf("%.*s\n", (int)result.text_length, name);
    }
    ambrel_destroy(designer);
    /* Exits 1 when the loaded model has no fields. */
    return count > 0 ? 0 : 1;
}
