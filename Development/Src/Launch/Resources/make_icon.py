#!/usr/bin/env python3
"""Draws the game program's icon at build time and writes the resource script that names it.

    make_icon.py OUT_DIR    writes OUT_DIR/VantorGame.ico and OUT_DIR/GameIcon.rc

The icon is resource 125, the one the game's tray balloon loads from its own program."""
import os
import sys

from PIL import Image, ImageDraw

ICON_RESOURCE = 125


def icon():
    image = Image.new("RGBA", (64, 64), (0, 0, 0, 0))
    draw = ImageDraw.Draw(image)
    draw.rounded_rectangle([3, 3, 60, 60], radius=12, fill=(24, 44, 40, 255), outline=(120, 220, 170, 255), width=4)
    draw.polygon([(14, 18), (24, 18), (32, 40), (40, 18), (50, 18), (36, 50), (28, 50)], fill=(200, 255, 225, 255))
    return image


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: make_icon.py OUT_DIR")
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    path = os.path.join(out, "VantorGame.ico")
    icon().save(path, sizes=[(16, 16), (32, 32), (48, 48)])
    with open(os.path.join(out, "GameIcon.rc"), "w") as rc:
        rc.write('%d ICON "%s"\n' % (ICON_RESOURCE, path))


if __name__ == "__main__":
    main()
