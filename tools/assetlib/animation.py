"""Animation state machines as the game's controller files hold them: states of sprite frames, a
default state, parameters and transitions."""


def frames(prefix, count):
    """The names of a numbered run of sprite frames: prefix_0 to prefix_(count - 1)."""
    return ["%s_%d" % (prefix, i) for i in range(count)]


def controller(states, default, parameters=(), transitions=()):
    return {"parameters": list(parameters), "defaultState": default, "states": states,
            "transitions": list(transitions)}


def state(name, frame_names, fps, loop=True):
    return {"name": name, "frames": frame_names, "fps": fps, "loop": loop}
