#!/usr/bin/env python3
"""Writes data files of interaction diagrams whose slice is one convex piece, to measure what
such a plane costs near the capacity of its fixed moment (bash scripts/couts_callgrind.sh).

    python3 scripts/plans_une_piece.py VOK FOLDER

Families: a rectangle, a T symmetric about its web and an I symmetric about both axes, of
C30 with bars of B500 (units m, MPa, mm for the bars' diameters), each in its principal frame
and in that frame turned 30 degrees about the centroid, MZ fixed at levels from 0.5 to 0.9999
of its greatest value. The greatest value is read from the run of VOK on a plane far beyond
it (the note gives it to five digits, a few millionths of itself). One file a plane, named
family_frame_level.vok, holding one JUST whose INTE FIXE draws the plane's diagram.
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile

SECTIONS = {
    # The outline (y, z) and the bars (y, z, diameter).
    "rectangle": (
        [(-0.2, -0.4), (0.2, -0.4), (0.2, 0.4), (-0.2, 0.4)],
        [(-0.15, -0.35, 25), (0.15, -0.35, 25), (-0.15, 0.35, 25), (0.15, 0.35, 25)],
    ),
    "te": (
        [(-0.15, -0.5), (0.15, -0.5), (0.15, 0.35), (0.6, 0.35), (0.6, 0.5), (-0.6, 0.5), (-0.6, 0.35),
         (-0.15, 0.35)],
        [(-0.1, -0.45, 25), (0.1, -0.45, 25), (-0.5, 0.45, 16), (0.5, 0.45, 16)],
    ),
    "i": (
        [(-0.3, -0.5), (0.3, -0.5), (0.3, -0.38), (0.1, -0.38), (0.1, 0.38), (0.3, 0.38), (0.3, 0.5),
         (-0.3, 0.5), (-0.3, 0.38), (-0.1, 0.38), (-0.1, -0.38), (-0.3, -0.38)],
        [(-0.25, -0.45, 20), (0.25, -0.45, 20), (-0.25, 0.45, 20), (0.25, 0.45, 20)],
    ),
}
FRAMES = {"principal": "REPE BRUT", "tourne30": "REPE Y 0.0D+00 Z 0.0D+00 ANGL 3.0D+01"}
LEVELS = [0.5, 0.7, 0.9, 0.95, 0.99, 0.999, 0.9999]


def nombre(x):
    """A real in the data file's D format."""
    return f"{x:.12E}".replace("E", "D")


def data_file(section, frame, mz):
    outline, bars = SECTIONS[section]
    lines = ["VOK", f"TITR '{section} {frame}'",
             "MATE BETO CB", "  TITR 'Beton'", "  FCK 3.0D+01", "  PREC NON", "  SITU EXPL SERV",
             "    TITR 'Exploitation'", "    ELS EQUI 1.5D+01", "  FIN_SITU", "FIN_MATE",
             "MATE ACIE HA", "  TITR 'Acier'", "  FYK 5.0D+02", "  TYPE T_B", "  CONF OUI", "FIN_MATE",
             "SECT S", f"  TITR '{section}'", "  CONT BETON", "    TITR 'Beton'", "    MATE CB", "    POIN"]
    lines += [f"      NUME {k + 1} Y {nombre(y)} Z {nombre(z)}" for k, (y, z) in enumerate(outline)]
    lines += ["    FIN_POIN", "    FERR F1", "      TITR 'barres'", "      MATE HA",
              f"      DIAM {nombre(bars[0][2])}", "      POIN"]
    lines += [f"        NUME {1001 + k} Y {nombre(y)} Z {nombre(z)}"
              for k, (y, z, _) in enumerate(bars) if _ == bars[0][2]]
    lines += ["      FIN_POIN", "    FIN_FERR"]
    autres = [(y, z) for (y, z, d) in bars if d != bars[0][2]]
    if autres:
        d = next(d for (_, _, d) in bars if d != bars[0][2])
        lines += ["    FERR F2", "      TITR 'barres 2'", "      MATE HA", f"      DIAM {nombre(d)}", "      POIN"]
        lines += [f"        NUME {2001 + k} Y {nombre(y)} Z {nombre(z)}" for k, (y, z) in enumerate(autres)]
        lines += ["      FIN_POIN", "    FIN_FERR"]
    lines += ["  FIN_CONT", "FIN_SECT",
              "SOLL W SECT S", "  TITR 'repere'", f"  {FRAMES[frame]}", "  ETAT ELU DURA SITU EXPL SERV POND",
              "    EFFO G TITR 'K0' N 1.0D-01 MY 0.0D+00 MZ 0.0D+00 FIN_EFFO",
              "  FIN_ETAT", "FIN_SOLL",
              "JUST S", "  DEFO BORN", f"  INTE FIXE MZ {nombre(mz)}", "  SOLL W", "FIN_JUST",
              "FIN_CALC"]
    return "\n".join(lines) + "\n"


def capacity(vok, section, frame):
    """The greatest MZ of the section in the frame, read from the note of a plane beyond it."""
    with tempfile.TemporaryDirectory() as d:
        for f in os.listdir(os.path.dirname(vok)):
            if f.endswith((".css", ".js", ".svg")):
                shutil.copy(os.path.join(os.path.dirname(vok), f), d)
        with open(os.path.join(d, "c.vok"), "w") as f:
            f.write(data_file(section, frame, 1e3))
        out = subprocess.run([vok, "c.vok"], cwd=d, capture_output=True, text=True, errors="replace").stdout
    m = re.search(r"plus grande valeur dans la section \(([-0-9.E+]+)\)", out)
    if not m:
        sys.exit(f"no capacity for {section} {frame}:\n{out[-2000:]}")
    return float(m.group(1))


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    vok, folder = os.path.realpath(sys.argv[1]), sys.argv[2]
    os.makedirs(folder, exist_ok=True)
    for section in SECTIONS:
        for frame in FRAMES:
            cap = capacity(vok, section, frame)
            for level in LEVELS:
                name = f"{section}_{frame}_{str(level).replace('.', '')}.vok"
                with open(os.path.join(folder, name), "w") as f:
                    f.write(data_file(section, frame, level * cap))
            print(section, frame, cap)


if __name__ == "__main__":
    main()
