"""The one JSON layout every generated file uses, so that the files read and diff like code.

Objects put one key a line, in the order the generator built them, indented by two spaces. Lists of
numbers (positions, sizes, colours) stay on one line while it is short; every other list puts one
item a line, so that a sprite's rows stand one under the other.
"""
import json

INDENT = 2
WIDTH = 120  # the line length up to which a list of numbers stays on one line


def dumps(value):
    return _text(value, 0, 0) + "\n"


def _text(value, indent, column):
    """`value` as it reads from `column` on a line whose items are indented by `indent` spaces."""
    if isinstance(value, dict) and value:
        inner = " " * (indent + INDENT)
        items = []
        for key, item in value.items():
            head = inner + json.dumps(key) + ": "
            items.append(head + _text(item, indent + INDENT, len(head)))
        return "{\n" + ",\n".join(items) + "\n" + " " * indent + "}"
    if isinstance(value, (list, tuple)) and value:
        flat = "[" + ", ".join(json.dumps(item) for item in value) + "]"
        if all(_is_number(item) for item in value) and column + len(flat) + 1 <= WIDTH:  # +1: the comma after it
            return flat
        inner = " " * (indent + INDENT)
        items = [inner + _text(item, indent + INDENT, len(inner)) for item in value]
        return "[\n" + ",\n".join(items) + "\n" + " " * indent + "]"
    return json.dumps(value)


def _is_number(value):
    return value is None or isinstance(value, (bool, int, float))
