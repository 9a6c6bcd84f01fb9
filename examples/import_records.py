#!/usr/bin/env python3
"""Imports a text file with an Ambrel model and prints its records, through
the component's C interface. Runs without a display: the component's message
boxes are answered by this script (each is printed to stderr and closed with
its default answer).

    import_records.py [--library PATH] [--limit N] MODEL_FILE [SOURCE_FILE...]

The records are read one by one, so nothing is written to the model's
database. The library is libambrel.so.5, found by the system's loader unless
--library names it.
"""
import argparse
import ctypes
import os
import sys

AMBREL_OK, AMBREL_END = 0, 4
AMBREL_TEXT = 2

BoxCallback = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_char_p, ctypes.c_size_t,
                               ctypes.c_char_p, ctypes.c_size_t, ctypes.c_int, ctypes.c_int)


class Variant(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("value", ctypes.c_int16),
                ("text", ctypes.c_char_p), ("text_length", ctypes.c_size_t)]


class ImportOptions(ctypes.Structure):
    _fields_ = [("source_files", ctypes.POINTER(ctypes.c_char_p)),
                ("source_file_count", ctypes.c_size_t),
                ("database_file", ctypes.c_char_p), ("connection", ctypes.c_char_p),
                ("table", ctypes.c_char_p), ("append", ctypes.c_int)]


class Warning(ctypes.Structure):
    _fields_ = [("file", ctypes.c_char_p), ("line", ctypes.c_int64),
                ("field", ctypes.c_char_p), ("message", ctypes.c_char_p),
                ("text", ctypes.c_char_p), ("record", ctypes.c_uint64),
                ("column", ctypes.c_int64)]


def declare(lib):
    """Gives ctypes the signatures of the functions this script calls."""
    p = ctypes.c_void_p
    size = ctypes.POINTER(ctypes.c_size_t)
    lib.ambrel_create.restype = p
    lib.ambrel_destroy.argtypes = [p]
    lib.ambrel_set_message_box_callback.argtypes = [BoxCallback, p]
    lib.ambrel_LoadModel.argtypes = [p, ctypes.POINTER(Variant), ctypes.POINTER(ctypes.c_int16)]
    lib.ambrel_last_error.argtypes = [p, ctypes.POINTER(ctypes.c_long), ctypes.c_char_p,
                                      ctypes.c_size_t, size]
    lib.ambrel_import_open.argtypes = [p, ctypes.POINTER(ImportOptions), ctypes.POINTER(p)]
    lib.ambrel_import_close.argtypes = [p]
    lib.ambrel_import_last_error.argtypes = lib.ambrel_last_error.argtypes
    lib.ambrel_import_column_count.argtypes = [p, size]
    lib.ambrel_import_column_name.argtypes = [p, ctypes.c_size_t,
                                              ctypes.POINTER(ctypes.c_char_p), size]
    lib.ambrel_import_next.argtypes = [p, ctypes.POINTER(ctypes.POINTER(ctypes.c_char_p)),
                                       ctypes.POINTER(size), size]
    lib.ambrel_import_warning_count.argtypes = [p, size]
    lib.ambrel_import_warning_at.argtypes = [p, ctypes.c_size_t, ctypes.POINTER(Warning)]


def failure(lib, function, handle):
    buffer = ctypes.create_string_buffer(1024)
    function(handle, None, buffer, len(buffer), None)
    return buffer.value.decode("utf-8", errors="replace")


def answer_box(_user, title, title_length, text, text_length, _buttons, default_answer):
    shown = text[:text_length].decode("cp1252").replace("\r", "\n")
    print("%s: %s" % (title[:title_length].decode("cp1252"), shown), file=sys.stderr)
    return default_answer


def read_records(lib, run, limit):
    """The column names and up to limit records, each a list of texts."""
    count = ctypes.c_size_t()
    lib.ambrel_import_column_count(run, ctypes.byref(count))
    name = ctypes.c_char_p()
    columns = []
    for index in range(count.value):
        lib.ambrel_import_column_name(run, index, ctypes.byref(name), None)
        columns.append(name.value.decode("utf-8"))
    records = []
    values = ctypes.POINTER(ctypes.c_char_p)()
    lengths = ctypes.POINTER(ctypes.c_size_t)()
    while len(records) < limit:
        status = lib.ambrel_import_next(run, ctypes.byref(values), ctypes.byref(lengths),
                                        ctypes.byref(count))
        if status == AMBREL_END:
            break
        if status != AMBREL_OK:
            raise RuntimeError(failure(lib, lib.ambrel_import_last_error, run))
        records.append([ctypes.string_at(values[i], lengths[i]).decode("utf-8")
                        for i in range(count.value)])
    return columns, records


def print_warnings(lib, run):
    count = ctypes.c_size_t()
    lib.ambrel_import_warning_count(run, ctypes.byref(count))
    warning = Warning()
    for index in range(count.value):
        lib.ambrel_import_warning_at(run, index, ctypes.byref(warning))
        where = "record %d" % warning.record if warning.record else "line %d" % warning.line
        print("warning: %s: %s: %s: \"%s\"" % (where, warning.field.decode("utf-8"),
                                              warning.message.decode("utf-8"),
                                              warning.text.decode("utf-8")), file=sys.stderr)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--library", default="libambrel.so.5")
    parser.add_argument("--limit", type=int, default=1000000)
    parser.add_argument("model")
    parser.add_argument("sources", nargs="*")
    args = parser.parse_args()

    lib = ctypes.CDLL(args.library)
    declare(lib)
    callback = BoxCallback(answer_box)  # kept alive while the library may call it
    lib.ambrel_set_message_box_callback(callback, None)
    designer = lib.ambrel_create()
    run = ctypes.c_void_p()
    try:
        # Loading makes the model's folder current: names given relative to
        # the folder this script started in are made full first.
        name = os.path.abspath(args.model).encode("cp1252")
        loaded = ctypes.c_int16()
        lib.ambrel_LoadModel(designer, ctypes.byref(Variant(AMBREL_TEXT, 0, name, len(name))),
                             ctypes.byref(loaded))
        if not loaded.value:
            print("The model file could not be loaded: %s" % args.model, file=sys.stderr)
            return 1
        sources = [os.path.abspath(s).encode("cp1252") for s in args.sources]
        options = ImportOptions((ctypes.c_char_p * max(1, len(sources)))(*sources),
                                len(sources), None, None, None, 0)
        if lib.ambrel_import_open(designer, ctypes.byref(options), ctypes.byref(run)) != AMBREL_OK:
            print("The import cannot start: %s"
                  % failure(lib, lib.ambrel_last_error, designer), file=sys.stderr)
            return 1
        columns, records = read_records(lib, run, args.limit)
        widths = [max(len(row[i]) for row in [columns] + records) for i in range(len(columns))]
        for row in [columns] + records:
            print("  ".join(cell.ljust(width) for cell, width in zip(row, widths)).rstrip())
        print_warnings(lib, run)
        return 0
    finally:
        lib.ambrel_import_close(run)
        lib.ambrel_destroy(designer)


if __name__ == "__main__":
    sys.exit(main())
