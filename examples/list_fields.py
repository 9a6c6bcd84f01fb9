#!/usr/bin/env python3
"""Lists the fields of an Ambrel model file through the component's C interface.

    list_fields.py [--library PATH] MODEL_FILE

The library is libambrel.so.5, found by the system's loader unless --library
names it. Texts cross the interface as Windows-1252 bytes.
"""
import argparse
import ctypes
import sys

AMBREL_OK = 0
AMBREL_TEXT = 2
FIELD_PROPERTIES = ("Name", "Typ", "Format", "Repeat", "Section", "Line", "Start",
                    "Length", "DelimFieldNo", "Delimiter_FR", "DelimTextQual_FR",
                    "FileDelimFieldNo")
SHOWN = ("Name", "Typ", "Line", "Start", "Length", "Format")


class Variant(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("value", ctypes.c_int16),
                ("text", ctypes.c_char_p), ("text_length", ctypes.c_size_t)]


class Result(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("value", ctypes.c_int16),
                ("text", ctypes.POINTER(ctypes.c_char)), ("text_capacity", ctypes.c_size_t),
                ("text_length", ctypes.c_size_t)]


class Designer:
    """One designer of the library, with the few members this script needs."""

    def __init__(self, library):
        self.lib = ctypes.CDLL(library)
        self.lib.ambrel_create.restype = ctypes.c_void_p
        self.lib.ambrel_destroy.argtypes = [ctypes.c_void_p]
        self.lib.ambrel_LoadModel.argtypes = [ctypes.c_void_p, ctypes.POINTER(Variant),
                                              ctypes.POINTER(ctypes.c_int16)]
        self.lib.ambrel_FieldCount.argtypes = [ctypes.c_void_p, ctypes.POINTER(ctypes.c_int16)]
        self.lib.ambrel_FieldPropertyGet.argtypes = [ctypes.c_void_p, ctypes.c_int16,
                                                     ctypes.c_int16, ctypes.POINTER(Result)]
        self.handle = self.lib.ambrel_create()
        if not self.handle:
            raise RuntimeError("the designer could not be created")
        self.buffer = ctypes.create_string_buffer(4096)

    def close(self):
        self.lib.ambrel_destroy(self.handle)

    def load_model(self, path):
        name = path.encode("cp1252")
        argument = Variant(AMBREL_TEXT, 0, name, len(name))
        loaded = ctypes.c_int16()
        status = self.lib.ambrel_LoadModel(self.handle, ctypes.byref(argument),
                                           ctypes.byref(loaded))
        return status == AMBREL_OK and loaded.value != 0

    def field_count(self):
        count = ctypes.c_int16()
        self.lib.ambrel_FieldCount(self.handle, ctypes.byref(count))
        return count.value

    def field_property(self, field_no, index):
        result = Result(0, 0, ctypes.cast(self.buffer, ctypes.POINTER(ctypes.c_char)),
                        len(self.buffer), 0)
        if self.lib.ambrel_FieldPropertyGet(self.handle, field_no, index,
                                            ctypes.byref(result)) != AMBREL_OK:
            raise RuntimeError("field property %d of field %d is too long" % (index, field_no))
        if result.type == AMBREL_TEXT:
            return self.buffer.raw[:result.text_length].decode("cp1252", errors="replace")
        return result.value


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--library", default="libambrel.so.5")
    parser.add_argument("model")
    args = parser.parse_args()

    designer = Designer(args.library)
    try:
        if not designer.load_model(args.model):
            print("The model file could not be loaded: %s" % args.model, file=sys.stderr)
            return 1
        rows = []
        for field_no in range(designer.field_count()):
            values = {name: designer.field_property(field_no, index)
                      for index, name in enumerate(FIELD_PROPERTIES)}
            rows.append([str(values[name]) for name in SHOWN])
        widths = [max(len(row[i]) for row in [list(SHOWN)] + rows) for i in range(len(SHOWN))]
        for row in [list(SHOWN)] + rows:
            print("  ".join(cell.ljust(width) for cell, width in zip(row, widths)).rstrip())
        return 0
    finally:
        designer.close()


if __name__ == "__main__":
    sys.exit(main())
