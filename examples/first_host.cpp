// A host in C++: initialise the designer, load a model file, list its fields.
#include <ambrel/Ambrel.h>
#include <iostream>

int main(int argc, char** argv) {
    ambrel::Ambrel designer;
    try {
        designer.Initialize("key", "My Importer", ".", "");
    } catch (const ambrel::AmError& e) { // only Initialize, NewModel and ModifyModel throw
        std::cerr << "Initialize failed (" << e.number() << "): " << e.what() << '\n';
        return 1;
    }
    if (!designer.LoadModel(argc > 1 ? argv[1] : "orders.amm"))
        return 1;
    // Texts are Windows-1252 bytes.
    for (std::int16_t f = 0; f < designer.FieldCount(); ++f)
        std::cout << designer.FieldPropertyGet(f, 0).asText() << '\n';
    return 0;
}
