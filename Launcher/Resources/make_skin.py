#!/usr/bin/python3
"""Draws the launcher's skin: the translucent background picture, the button pictures in all their
states, the progress bars, the splash and the icon, and writes Skin.rc naming them by resource id.

    make_skin.py OUTPUT_FOLDER

The buttons are cut from the background at their places in the main dialog, so their corners match
what lies under them exactly (the dialog over the background is opaque wherever it draws).
"""
import os
import sys

from PIL import Image, ImageDraw, ImageFilter, ImageFont

WIDTH, HEIGHT = 800, 600
PANEL = (8, 150, 792, 592)
FONT_BOLD = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
FONT_REGULAR = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"

# Buttons: resource ids of (normal, hover, pressed, disabled), place, size, label and colour scheme.
BUTTONS = [
    ("start", (188, 189, 205, 1002), (580, 267), (190, 40), "START", "gold", 17),
    ("exit", (190, 191, 201, 1004), (755, 163), (22, 22), "\u00d7", "dark", 16),
    ("signup", (192, 193, 204, 1003), (667, 312), (103, 30), "Sign Up", "steel", 12),
    ("guide", (194, 195, 202, None), (147, 543), (120, 30), "User Guide", "steel", 12),
    ("minimise", (196, 197, 203, 206), (730, 163), (22, 22), "\u2013", "dark", 14),
    ("redist", (235, 234, 236, 233), (580, 312), (82, 30), "Setup", "steel", 12),
]
OVERALL_BAR = (199, (33, 269), (520, 14))
STEP_BAR = (1005, (33, 292), (520, 10))

SCHEMES = {
    # top and bottom colours of the face in the normal state, the text colour
    "gold": ((255, 183, 64), (201, 104, 18), (40, 20, 5)),
    "steel": ((92, 116, 148), (44, 58, 82), (235, 240, 248)),
    "dark": ((70, 78, 92), (34, 38, 48), (225, 228, 235)),
}


def font(path, size):
    return ImageFont.truetype(path, size)


def vertical_gradient(size, top, bottom):
    width, height = size
    gradient = Image.new("RGBA", size)
    draw = ImageDraw.Draw(gradient)
    for y in range(height):
        t = y / max(1, height - 1)
        colour = tuple(int(top[i] + (bottom[i] - top[i]) * t) for i in range(3))
        draw.line([(0, y), (width, y)], fill=colour + (255,))
    return gradient


def rounded_mask(size, radius, inset=0):
    mask = Image.new("L", size, 0)
    ImageDraw.Draw(mask).rounded_rectangle(
        [inset, inset, size[0] - 1 - inset, size[1] - 1 - inset], radius=radius, fill=255)
    return mask


def background():
    image = Image.new("RGBA", (WIDTH, HEIGHT), (0, 0, 0, 0))
    left, top, right, bottom = PANEL
    panel_size = (right - left, bottom - top)

    # A soft shadow around the panel: the window's translucent edge.
    shadow = Image.new("RGBA", (WIDTH, HEIGHT), (0, 0, 0, 0))
    ImageDraw.Draw(shadow).rounded_rectangle([left - 2, top - 2, right + 2, bottom + 4], radius=22,
                                             fill=(0, 0, 0, 170))
    image = Image.alpha_composite(image, shadow.filter(ImageFilter.GaussianBlur(6)))

    face = vertical_gradient(panel_size, (30, 38, 54), (12, 15, 22))
    art = ImageDraw.Draw(face)
    # The banner behind the logo and the version: a dusk sky over a ridge of towers.
    banner = vertical_gradient((panel_size[0], 105), (64, 44, 70), (146, 82, 48))
    face.paste(banner, (0, 0))
    for index, x in enumerate(range(0, panel_size[0], 23)):
        height = 18 + (index * 37) % 46
        art.rectangle([x, 105 - height, x + 15, 105], fill=(22, 20, 30, 255))
        for window in range(105 - height + 5, 102, 8):
            if (index + window) % 3 == 0:
                art.rectangle([x + 5, window, x + 8, window + 2], fill=(255, 196, 110, 255))
    art.line([(0, 105), (panel_size[0], 105)], fill=(255, 170, 60, 255), width=2)
    # The progress area and the news box.
    art.rounded_rectangle([14, 108, 558, 186], radius=8, fill=(10, 13, 20, 255), outline=(58, 70, 92, 255))
    art.rounded_rectangle([14, 196, 558, 384], radius=8, fill=(17, 22, 32, 255), outline=(58, 70, 92, 255))
    news = font(FONT_BOLD, 15)
    body = font(FONT_REGULAR, 12)
    art.text((30, 208), "SEASON ONE: FRONTLINE", font=news, fill=(255, 183, 64, 255))
    for line, text in enumerate([
            "New map: Harbour Siege, with three capture points.",
            "Squads of four now share their spotted enemies.",
            "Weekend event: double experience for every match.",
            "Read the user guide for the controls and the classes."]):
        art.text((30, 236 + line * 22), "\u25b8 " + text, font=body, fill=(196, 204, 220, 255))
    art.rounded_rectangle([566, 108, 776, 384], radius=8, fill=(17, 22, 32, 255), outline=(58, 70, 92, 255))
    art.text((586, 250), "Ready your squad.", font=body, fill=(150, 160, 180, 255))

    # Grooves under the two bars, in the dialog's client coordinates less the panel's corner.
    for _, (x, y), (width, height) in (OVERALL_BAR, STEP_BAR):
        art.rounded_rectangle([x - left - 2, y - top - 2, x - left + width + 1, y - top + height + 1], radius=4,
                              fill=(4, 5, 8, 255), outline=(70, 82, 104, 255))

    face.putalpha(rounded_mask(panel_size, 18))
    image.alpha_composite(face, (left, top))
    ImageDraw.Draw(image).rounded_rectangle([left, top, right - 1, bottom - 1], radius=18,
                                            outline=(96, 110, 136, 255), width=1)

    # The logo stands above the panel, with a glow that fades into the desktop.
    logo_font = font(FONT_BOLD, 86)
    glow = Image.new("RGBA", (WIDTH, HEIGHT), (0, 0, 0, 0))
    ImageDraw.Draw(glow).text((40, 70), "VANTOR", font=logo_font, fill=(255, 140, 30, 200))
    image = Image.alpha_composite(image, glow.filter(ImageFilter.GaussianBlur(9)))
    logo = Image.new("RGBA", (WIDTH, HEIGHT), (0, 0, 0, 0))
    draw = ImageDraw.Draw(logo)
    draw.text((43, 73), "VANTOR", font=logo_font, fill=(20, 10, 0, 230))
    draw.text((40, 70), "VANTOR", font=logo_font, fill=(255, 214, 140, 255))
    draw.text((48, 176), "O N L I N E", font=font(FONT_BOLD, 18), fill=(255, 236, 200, 255))
    return Image.alpha_composite(image, logo)


def button_face(base, place, size, label, scheme, text_size, state):
    top, bottom, text = SCHEMES[scheme]
    if state == "hover":
        top, bottom = [tuple(min(255, c + 36) for c in colour) for colour in (top, bottom)]
    elif state == "pressed":
        top, bottom = bottom, top
    elif state == "disabled":
        grey = lambda colour: (sum(colour) // 3,) * 3
        top, bottom, text = grey(top), grey(bottom), (120, 120, 120)
    crop = base.crop((place[0], place[1], place[0] + size[0], place[1] + size[1]))
    face = vertical_gradient(size, top, bottom)
    face.putalpha(rounded_mask(size, min(8, size[1] // 3)))
    crop = Image.alpha_composite(crop, face)
    draw = ImageDraw.Draw(crop)
    outline = (255, 240, 200, 255) if state == "hover" else (12, 14, 20, 255)
    draw.rounded_rectangle([0, 0, size[0] - 1, size[1] - 1], radius=min(8, size[1] // 3), outline=outline)
    label_font = font(FONT_BOLD, text_size)
    box = draw.textbbox((0, 0), label, font=label_font)
    offset = 1 if state == "pressed" else 0
    x = (size[0] - (box[2] - box[0])) // 2 - box[0] + offset
    y = (size[1] - (box[3] - box[1])) // 2 - box[1] + offset
    draw.text((x, y), label, font=label_font, fill=text + (255,))
    return crop.convert("RGB")


def bar(size, top, bottom):
    image = vertical_gradient(size, top, bottom)
    draw = ImageDraw.Draw(image)
    draw.line([(0, 0), (size[0], 0)], fill=tuple(min(255, c + 60) for c in top) + (255,))
    return image.convert("RGB")


def splash():
    size = (360, 120)
    image = vertical_gradient(size, (40, 50, 70), (14, 18, 26))
    draw = ImageDraw.Draw(image)
    draw.rectangle([0, 0, size[0] - 1, size[1] - 1], outline=(255, 170, 60, 255), width=2)
    draw.text((24, 28), "VANTOR", font=font(FONT_BOLD, 28), fill=(255, 214, 140, 255))
    draw.text((24, 72), "Installing the components the game needs...", font=font(FONT_REGULAR, 12),
              fill=(220, 226, 236, 255))
    return image.convert("RGB")


def icon():
    image = Image.new("RGBA", (64, 64), (0, 0, 0, 0))
    draw = ImageDraw.Draw(image)
    draw.ellipse([2, 2, 61, 61], fill=(30, 38, 54, 255), outline=(255, 170, 60, 255), width=4)
    draw.polygon([(16, 16), (26, 16), (32, 38), (38, 16), (48, 16), (36, 50), (28, 50)], fill=(255, 214, 140, 255))
    return image


def main():
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    lines = ["// Generated by make_skin.py: the launcher's pictures by resource id."]
    base = background()
    base.save(os.path.join(out, "background.png"))
    lines.append('131 PNG "%s"' % os.path.join(out, "background.png"))
    for name, ids, place, size, label, scheme, text_size in BUTTONS:
        for state, resource in zip(("normal", "hover", "pressed", "disabled"), ids):
            if resource is None:
                continue
            path = os.path.join(out, "%s-%s.bmp" % (name, state))
            button_face(base, place, size, label, scheme, text_size, state).save(path)
            lines.append('%d BITMAP "%s"' % (resource, path))
    for resource, _, size in (OVERALL_BAR,):
        path = os.path.join(out, "overall-bar.bmp")
        bar(size, (255, 190, 80), (196, 98, 16)).save(path)
        lines.append('%d BITMAP "%s"' % (resource, path))
    for resource, _, size in (STEP_BAR,):
        path = os.path.join(out, "step-bar.bmp")
        bar(size, (120, 200, 255), (30, 110, 190)).save(path)
        lines.append('%d BITMAP "%s"' % (resource, path))
    path = os.path.join(out, "splash.bmp")
    splash().save(path)
    lines.append('237 BITMAP "%s"' % path)
    path = os.path.join(out, "launcher.ico")
    icon().save(path, sizes=[(16, 16), (32, 32), (48, 48)])
    lines.append('5 ICON "%s"' % path)
    with open(os.path.join(out, "Skin.rc"), "w") as rc:
        rc.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
