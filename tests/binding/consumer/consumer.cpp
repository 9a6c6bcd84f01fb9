// Loads a model through the installed C++ interface and prints its field names.
#include <ambrel/Ambrel.h>

#include <iostream>

int main(int argc, char** argv) {
    ambrel::Ambrel designer;
    if (argc < 2 || !designer.LoadModel(argv[1]))
        return 1;
    for (std::int16_t f = 0; f < designer.FieldCount(); ++f)
        std::cout << designer.FieldPropertyGet(f, 0).asText() << '\n';
    return designer.FieldCount() > 0 ? 0 : 1;
}
