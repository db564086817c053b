#!/usr/bin/env python3
"""Writes the description that vok_chercher_reference reads (chercher_reference.cpp) of a
post-tensioned design data file of the shape scripts/generer_dimensionnements.py writes:
one concrete outline (C30 or another FCK), at most one hole, one-point tendons, zones of
bars, one "ELU DURA" block under A_PO of G efforts and one P effort without moments.

Under "PREC HYPE POST" and without Q, a verification solves each G + P combination before
the ducts are grouted: each tendon pulls with its tension times its area (the P factor 1 at
the ultimate limit state), a force that the section carries in compression at the tendon
on top of the combination. The description gives each tendon so ("cable"), each G at its
factors 1.4175 and 0.95 ("_max" and "_min") plus the P effort, and the zones in the order of
the file (their areas in that order on the command line of vok_chercher_reference --aires).

Usage: decrire_cas_precontraint.py FILE.vok > CASE.txt
"""

import re
import struct
import sys


def simple(x):
    """A real read without a "D" exponent is held in single precision."""
    return struct.unpack("f", struct.pack("f", float(x)))[0]


def nombres(ligne, cles):
    valeurs = {}
    for cle in cles:
        m = re.search(r"\b%s\s+(-?[0-9.]+(?:[eE][-+]?[0-9]+)?)" % cle, ligne)
        if m:
            valeurs[cle] = simple(m.group(1))
    return valeurs


def decrire(chemin):
    lignes = open(chemin, encoding="latin-1").read().splitlines()
    sortie = []
    fck = 30.0
    contour, vides, zones, cables, efforts_g, effort_p = [], [], [], [], [], None
    aire_cable = None
    courant = None  # the list the next points go to
    for ligne in lignes:
        mots = ligne.split()
        if not mots:
            continue
        if mots[0] == "MATE" and mots[1] == "BETO":
            fck = nombres(ligne, ["FCK"]).get("FCK", fck)
        elif mots[0] == "CONT":
            courant = contour
        elif mots[0] == "EVID":
            vides.append([])
            courant = vides[-1]
        elif mots[0] == "PREC" and "AIRE" in mots:
            aire_cable = nombres(ligne, ["AIRE"])["AIRE"]
            courant = "cable"
        elif mots[0] == "FERR":
            zones.append([])
            courant = zones[-1]
        elif mots[0] == "EFFO" and mots[1] == "G":
            v = nombres(ligne, ["N", "MY", "MZ"])
            efforts_g.append([v.get(k, 0.0) for k in ("N", "MY", "MZ")])
        elif mots[0] == "EFFO" and mots[1] == "P":
            v = nombres(ligne, ["N", "MY", "MZ"])
            effort_p = [v.get(k, 0.0) for k in ("N", "MY", "MZ")]
        elif mots[0] == "TENS" and mots[1] == "PREC":
            tension = nombres(ligne, ["TENS"])["TENS"]
            for c in cables:
                if c[2] is None:
                    c[2] = tension * aire_cable * 1e-6
        if "NUME" in mots and "Y" in mots and "Z" in mots:
            v = nombres(ligne, ["Y", "Z"])
            point = [v["Y"], v["Z"]]
            if courant == "cable":
                cables.append(point + [None])
            elif courant is not None:
                courant.append(point)
        if mots[0].startswith("FIN_POIN") and courant is contour:
            courant = None
    if any(m.startswith("Q") for m in re.findall(r"EFFO (\S+)", "\n".join(lignes))):
        sys.exit("%s: Q efforts are not described" % chemin)
    sortie.append("fck %.9g" % fck)
    sortie.append("contour " + " ".join("%.9g %.9g" % tuple(p) for p in contour))
    for v in vides:
        sortie.append("vide " + " ".join("%.9g %.9g" % tuple(p) for p in v))
    for z in zones:
        sortie.append("zone " + " ".join("%.9g %.9g" % tuple(p) for p in z))
    # Zones mirrored about an axis of the frame (the load set's "REPE GEOM"): the design
    # weighs the area they hold in common at 0.9.
    def miroir(z, axe):
        return sorted((-y, zz) if axe == 0 else (y, -zz) for y, zz in z)
    prises = set()
    for i in range(len(zones)):
        for j in range(i + 1, len(zones)):
            if i in prises or j in prises or len(zones[i]) != len(zones[j]):
                continue
            for axe in (0, 1):
                if all(abs(a - b) < 1e-4 for p, q in zip(miroir(zones[i], axe), sorted(zones[j])) for a, b in zip(p, q)):
                    sortie.append("paire %d %d" % (i, j))
                    prises.update((i, j))
                    break
    for y, z, f in cables:
        sortie.append("cable %.9g %.9g %.12g" % (y, z, f))
    for g in efforts_g:
        for facteur in (1.4175, 0.95):
            sortie.append("effort " + " ".join("%.12g" % (facteur * g[k] + effort_p[k]) for k in range(3)))
    return "\n".join(sortie) + "\n"


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    sys.stdout.write(decrire(sys.argv[1]))
