"""What the asset generators in tools/ share: the JSON writer, the checker, and the helpers for
scenes, templates and pixel-art sprite sheets."""
