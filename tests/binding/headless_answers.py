#!/usr/bin/env python3
"""A script without a display answers the component's message boxes through
the C interface's callback and gets the answer it gave.

    headless_answers.py LIBRARY MODEL_FILE
"""
import ctypes
import sys

AMBREL_OK = 0
AMBREL_TEXT = 2
ANSWER_CANCEL, ANSWER_NO = 2, 7
BUTTONS_YES_NO_CANCEL = 2

BoxCallback = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_char_p, ctypes.c_size_t,
                               ctypes.c_char_p, ctypes.c_size_t, ctypes.c_int, ctypes.c_int)


class Variant(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("value", ctypes.c_int16),
                ("text", ctypes.c_char_p), ("text_length", ctypes.c_size_t)]


def main(library, model):
    lib = ctypes.CDLL(library)
    lib.ambrel_create.restype = ctypes.c_void_p
    lib.ambrel_destroy.argtypes = [ctypes.c_void_p]
    lib.ambrel_LoadModel.argtypes = [ctypes.c_void_p, ctypes.POINTER(Variant),
                                     ctypes.POINTER(ctypes.c_int16)]
    lib.ambrel_set_ModelDescription.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_size_t]
    lib.ambrel_set_message_box_callback.argtypes = [BoxCallback, ctypes.c_void_p]

    boxes = []
    answer = [ANSWER_CANCEL]

    def on_box(_user, title, title_length, text, text_length, buttons, default):
        boxes.append((title[:title_length], text[:text_length], buttons, default))
        return answer[0]

    callback = BoxCallback(on_box)
    assert lib.ambrel_set_message_box_callback(callback, None) == AMBREL_OK

    name = model.encode("cp1252")
    argument = Variant(AMBREL_TEXT, 0, name, len(name))
    designer = lib.ambrel_create()
    loaded = ctypes.c_int16()

    def load():
        assert lib.ambrel_LoadModel(designer, ctypes.byref(argument),
                                    ctypes.byref(loaded)) == AMBREL_OK
        return loaded.value

    assert load() == -1 and not boxes
    lib.ambrel_set_ModelDescription(designer, b"changed", 7)
    # Cancel keeps the changed model; No drops the changes and loads.
    for given, expected in ((ANSWER_CANCEL, 0), (ANSWER_NO, -1)):
        answer[0] = given
        result = load()
        print("answered %d: loaded %d" % (given, result))
        assert result == expected, result
    assert boxes == [(b"Ambrel", b"The model has changed.\r\rDo you want to save the changes?",
                      BUTTONS_YES_NO_CANCEL, ANSWER_CANCEL)] * 2, boxes
    lib.ambrel_set_message_box_callback(BoxCallback(), None)
    lib.ambrel_destroy(designer)
    print("headless answers: ok")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2]))
