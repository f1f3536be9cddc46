"""Building blocks of scene and template data: objects, components, UI elements, screens, buttons,
and the managers and camera every scene carries.

An object's keys come out in one order whatever the call looks like: its name, its own keys
(tag, position, active...), its components, its children.
"""
SOUNDS = ["LevelBackground", "IntroMusic", "LevelStart", "LevelUp", "PlayerScore", "PlayerHit", "PlayerLose",
          "KO", "Sleep", "NearDeath", "Ehit01", "Ehit02", "Ehit03", "LetsGetIt"]
LOOPING = {"LevelBackground", "IntroMusic"}
MUSIC = {"LevelBackground", "IntroMusic", "LevelStart"}  # under the music volume; the rest are effects

WHITE = [1, 1, 1, 1]
INK = [0.95, 0.93, 0.85, 1]  # body text
GOLD = [1, 0.85, 0.3, 1]  # titles and highlights
DARK = [0.1, 0.11, 0.17, 1]  # text on light buttons
GREY = [0.55, 0.55, 0.6, 1]  # secondary text


def comp(type_, enabled=None, **fields):
    c = {"type": type_}
    if enabled is not None:
        c["enabled"] = enabled
    if fields:
        c["fields"] = fields
    return c


def obj(name, *components, children=None, **keys):
    o = {"name": name}
    o.update(keys)
    if components:
        o["components"] = list(components)
    if children:
        o["children"] = children
    return o


def ui(type_, anchor, size, offset=(0, 0), pivot=(0.5, 0.5), **fields):
    return comp(type_, anchor=list(anchor), size=list(size), offset=list(offset), pivot=list(pivot), **fields)


def text(name, anchor, size, value, font, color=INK, offset=(0, 0), pivot=(0.5, 0.5), alignment=None, **keys):
    """A label the pointer passes through; without `alignment` the text is centred."""
    aligned = {"alignment": alignment} if alignment else {}
    return obj(name, ui("UIText", anchor, size, offset, pivot, text=value, fontSize=font, color=color, **aligned,
                        raycastTarget=False), **keys)


def image(name, anchor, size, sprite, color=WHITE, offset=(0, 0), pivot=(0.5, 0.5), raycast=False, **keys):
    return obj(name, ui("UIImage", anchor, size, offset, pivot, sprite=sprite, color=color, raycastTarget=raycast),
               **keys)


def screen(name, order, children, active=True, first=None, back=None):
    """A canvas of its own that the keys and the gamepad can move around in: the focus starts on
    the button at the path `first`, and Escape (the gamepad's B) makes the calls `back`."""
    extra = dict(({"firstSelected": first} if first else {}), **({"onBack": back} if back else {}))
    return obj(name, comp("Canvas", sortingOrder=order, keyboardNavigation=True, **extra), children=children,
               **({} if active else {"active": False}))


def button(name, anchor, size, offset, label, on_press, on_release=None, font=28, pivot=(0.5, 0.5), active=True,
           sprite="ui_button"):
    fields = {"normalSprite": sprite, "pressedSprite": sprite + "_pressed" if sprite == "ui_button" else sprite}
    if sprite == "ui_button":
        fields["hoverSprite"] = "ui_button_hover"
    fields["onPress"] = on_press
    if on_release:
        fields["onRelease"] = on_release
    b = obj(name, ui("UIButton", anchor, size, offset, pivot, **fields),
            children=[obj("Label", ui("UIText", (0.5, 0.5), size, raycastTarget=False, text=label, fontSize=font,
                                      color=DARK))] if label else None)
    if not active:
        b["active"] = False
    return b


def bind(target, type_, method, arg=None):
    """One call a button makes: `method` of the behaviour `type_` on the object at `target`."""
    b = {"target": target, "type": type_, "method": method}
    if arg is not None:
        b["arg"] = arg
    return b


def managers():
    """The singletons every scene carries, so that any scene also starts on its own."""
    table = [dict({"name": n, "soundClip": n, "soundLoop": n in LOOPING}, **({"soundGroup": "music"} if n in MUSIC else {}))
             for n in SOUNDS]
    return [
        obj("_AudioManager", comp("AudioManager", masterVolume=1.0, sounds=table)),
        obj("_HighScoreManager", comp("HighScoreManager"), comp("AchievementManager")),
        obj("_AdsManager", comp("AdsManager", adPlayCount=1, runAds=True)),
        # The screens over the game: pause and settings, the services' screens, ads and sharing.
        {"template": "PauseMenu"},
        {"template": "Overlays"},
    ]


def camera():
    return obj("CameraRig", position=[0, 1.2], children=[
        obj("Main Camera", comp("Camera", isMain=True, orthographicSize=2.4, backgroundColor=[0.05, 0.05, 0.08, 1]),
            comp("Shaker"), tag="MainCamera")])
