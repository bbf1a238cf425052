#!/usr/bin/env python3
"""Draws the application icon (packaging/tumbleverse.svg) from the game's own
figure sprite in content/sprites.json, on a rounded sky tile with a hill."""
import json
import pathlib
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
DARK = "#1f1a29"


def colour(c):
    """#rrggbbaa -> (#rrggbb, opacity)."""
    return (c[:7], int(c[7:9], 16) / 255) if len(c) == 9 else (c, 1.0)


def svg_shape(s):
    fill, alpha = colour(s["fill"])
    outline = s.get("outline", 0)
    edge = colour(s.get("outlineColor", DARK))[0]
    kind = s["shape"]
    if kind == "line":
        pts = " ".join(f"{x},{y}" for x, y in s["points"])
        w = s["width"]
        out = []
        if outline:
            out.append(f'<polyline points="{pts}" fill="none" stroke="{edge}" stroke-width="{w + outline}" '
                       'stroke-linecap="round" stroke-linejoin="round"/>')
        out.append(f'<polyline points="{pts}" fill="none" stroke="{fill}" stroke-opacity="{alpha}" '
                   f'stroke-width="{w}" stroke-linecap="round" stroke-linejoin="round"/>')
        return "".join(out)
    stroke = f' stroke="{edge}" stroke-width="{outline}"' if outline else ""
    paint = f'fill="{fill}" fill-opacity="{alpha}"{stroke}'
    if kind == "rect":
        (x, y), (w, h) = s["at"], s["size"]
        return f'<rect x="{x}" y="{y}" width="{w}" height="{h}" {paint}/>'
    if kind == "roundrect":
        (x, y), (w, h) = s["at"], s["size"]
        return f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="{s["radius"]}" {paint}/>'
    if kind == "circle":
        (x, y) = s["center"]
        return f'<circle cx="{x}" cy="{y}" r="{s["radius"]}" {paint}/>'
    if kind == "ellipse":
        (x, y), (rx, ry) = s["center"], s["radii"]
        return f'<ellipse cx="{x}" cy="{y}" rx="{rx}" ry="{ry}" {paint}/>'
    if kind == "polygon":
        pts = " ".join(f"{x},{y}" for x, y in s["points"])
        return f'<polygon points="{pts}" fill-rule="evenodd" {paint}/>'
    raise SystemExit(f"make_icon: no SVG form for shape {kind}")


def main():
    sprites = json.loads((ROOT / "content/sprites.json").read_text())["sprites"]
    figure = sprites["figure_jump"]
    w, h = figure["size"]
    scale = 200 / h
    body = "".join(svg_shape(s) for s in figure["shapes"])
    svg = (
        '<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" viewBox="0 0 256 256">'
        '<rect x="8" y="8" width="240" height="240" rx="44" fill="#8ecff0" stroke="#1f1a29" stroke-width="8"/>'
        '<path d="M12 200 Q128 140 244 200 L244 204 Q244 244 204 244 L52 244 Q12 244 12 204 Z" '
        'fill="#7cc26a" stroke="#1f1a29" stroke-width="6"/>'
        f'<g transform="translate({128 - w * scale / 2},{24}) scale({scale})">{body}</g>'
        "</svg>\n"
    )
    out = ROOT / "packaging/tumbleverse.svg"
    out.write_text(svg)
    print(f"wrote {out}", file=sys.stderr)


if __name__ == "__main__":
    main()
