#!/usr/bin/env python3
"""Holds the diagram of a "JUST ... INTE FIXE" run against the run's own verdicts.

    python3 scripts/verdicts_diagramme.py VOK DATA.vok [...]

Each data file runs in a temporary folder. The loads of its load sets whose fixed component
(the "INTE FIXE" one) has the plane's value lie in the diagram's plane; each must lie inside a
closed curve of the note's tables when the run finds it in equilibrium ("Equilibre"), and
outside every curve when it does not ("Non Equilibre"), unless it lies within half a per
cent of the drawing's ranges of N and of the free moment from a curve. A line a load; the
exit status is 1 when a load disagrees with the drawing or the run ends with a status other
than 0. Units: MN, MN.m.
"""
import math
import os
import re
import shutil
import subprocess
import sys
import tempfile

sys.dont_write_bytecode = True  # no __pycache__ left in the scripts' folder
from comparer_diagrammes import lire_courbes, lire_verdicts  # noqa: E402

TOLERANCE = 0.005  # of the drawing's ranges


def lire_charges(texte):
    """The fixed component and value of the "INTE FIXE" line, and the loads: title -> (N, My, Mz)."""
    fixe = re.search(r"INTE\s+FIXE\s+(MY|MZ)\s+(\S+)", texte)
    composante, valeur = fixe.group(1), float(fixe.group(2).replace("D", "E"))
    charges = {}
    for m in re.finditer(r"EFFO\s+\S+\s+TITR\s+'([^']*)'\s+N\s+(\S+)\s+MY\s+(\S+)\s+MZ\s+(\S+)", texte):
        charges[m.group(1)] = tuple(float(x.replace("D", "E")) for x in m.group(2, 3, 4))
    return composante, valeur, charges


def dedans(courbe, x, y):
    """Even-odd rule: whether (x, y) lies inside the closed polygon."""
    r = False
    for (x1, y1), (x2, y2) in zip(courbe, courbe[1:] + courbe[:1]):
        if (y1 > y) != (y2 > y) and x < x1 + (y - y1) * (x2 - x1) / (y2 - y1):
            r = not r
    return r


def distance(courbe, x, y, ex, ey):
    d = math.inf
    for (x1, y1), (x2, y2) in zip(courbe, courbe[1:] + courbe[:1]):
        ax, ay, bx, by, px, py = x1 / ex, y1 / ey, x2 / ex, y2 / ey, x / ex, y / ey
        l2 = (bx - ax) ** 2 + (by - ay) ** 2
        t = 0.0 if l2 == 0 else max(0.0, min(1.0, ((px - ax) * (bx - ax) + (py - ay) * (by - ay)) / l2))
        d = min(d, math.hypot(ax + t * (bx - ax) - px, ay + t * (by - ay) - py))
    return d


def verifier(vok, chemin):
    nom = os.path.splitext(os.path.basename(chemin))[0]
    texte = open(chemin, encoding="latin-1").read()
    composante, valeur, charges = lire_charges(texte)
    with tempfile.TemporaryDirectory() as dossier:
        shutil.copy(chemin, dossier)
        for style in os.listdir(os.path.dirname(os.path.abspath(vok))):
            if style.endswith((".css", ".js", ".svg")):
                shutil.copy(os.path.join(os.path.dirname(os.path.abspath(vok)), style), dossier)
        run = subprocess.run([os.path.abspath(vok), nom + ".vok"], cwd=dossier, capture_output=True)
        sortie = run.stdout.decode("latin-1")
        note = open(os.path.join(dossier, nom + ".txt"), encoding="latin-1").read()
    courbes = [[(p[0], p[1]) for p in c] for c in lire_courbes(note)]
    verdicts = lire_verdicts(sortie)
    fautes = 0 if run.returncode == 0 else 1
    print(f"{nom}: status {run.returncode}, {len(courbes)} curve(s)")
    if not courbes:
        return 1
    xs = [p[0] for c in courbes for p in c]
    ys = [p[1] for c in courbes for p in c]
    ex, ey = max(xs) - min(xs), max(ys) - min(ys)
    for titre, (n, my, mz) in charges.items():
        if (mz if composante == "MZ" else my) != valeur or titre not in verdicts:
            continue
        x = my if composante == "MZ" else mz
        interieur = any(dedans(c, x, n) for c in courbes)
        porte = verdicts[titre] == "E"
        pres = min(distance(c, x, n, ex, ey) for c in courbes) <= TOLERANCE
        accord = interieur == porte or pres
        fautes += 0 if accord else 1
        print(f"  {titre}: N {n:.4f} free moment {x:.4f}: {'Equilibre' if porte else 'Non Equilibre'}, "
              f"{'inside' if interieur else 'outside'} the drawing{' (within 0.5 %)' if pres else ''}"
              f"{'' if accord else '  <-- disagrees'}")
    return fautes


def main():
    vok, fichiers = sys.argv[1], sys.argv[2:]
    fautes = sum(verifier(vok, f) for f in fichiers)
    print(f"{fautes} disagreement(s)")
    return 1 if fautes else 0


if __name__ == "__main__":
    sys.exit(main())
