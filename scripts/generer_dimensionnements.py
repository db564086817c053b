#!/usr/bin/env python3
"""Writes fresh design data files for measuring the cost and the steel of designs.

    python3 scripts/generer_dimensionnements.py FOLDER [COUNT] [SEED]

Each file is one "DIME" of a section under one load set: a rectangle, a T, an inverted
T, an I or a box with a hole (C30 concrete, B500 bars of 16 mm, all designable), with 2 to
8 bar zones, mirrored about the vertical axis or not, under 1 to 50 combinations of an
axial force and bending about both axes, the forces scaled to the section so that most
designs balance; one file in eight is prestressed by a post-tensioned strand. The same
seed writes the same files. Units in the files: m, MN, MN.m.

With --varie the same files are varied by draws of their own (the sections and the efforts
stay those of the plain files): half the prestressed designs are pre-tensioned; about one
in seven is built in two phases, the section alone under a first permanent effort (and its
prestress) then with a slab cast on it under the combinations; about one in five of the
others with two or more combinations has each combination followed by 1, 2 or 4 near copies
(each component times 1 + j 1e-6), as load sets exported from a frame analysis hold.

    python3 scripts/generer_dimensionnements.py FOLDER [COUNT] [SEED] [--varie]
"""
import os
import random
import sys


def rectangle(r):
    b, h = r.uniform(0.25, 0.6), r.uniform(0.4, 1.0)
    contour = [(-b / 2, -h / 2), (b / 2, -h / 2), (b / 2, h / 2), (-b / 2, h / 2)]
    c = 0.05
    sites = [(b / 2 - c, -h / 2 + c), (b / 2 - c, h / 2 - c), (b / 2 - c, 0.0),
             (0.0, -h / 2 + c), (0.0, h / 2 - c), (b / 4, -h / 2 + c)]
    return "rectangle", contour, [], sites, b, h


def te(r, renverse):
    bw, h = r.uniform(0.2, 0.4), r.uniform(0.5, 1.0)
    bf, hf = r.uniform(0.6, 1.2), r.uniform(0.12, 0.25)
    s = -1.0 if renverse else 1.0
    # The flange at the top (z > 0), or at the bottom for the inverted T.
    zt, zb = s * h / 2, -s * h / 2
    contour = [(-bw / 2, zb), (bw / 2, zb), (bw / 2, zt - s * hf), (bf / 2, zt - s * hf),
               (bf / 2, zt), (-bf / 2, zt), (-bf / 2, zt - s * hf), (-bw / 2, zt - s * hf)]
    if renverse:
        contour.reverse()
    c = 0.05
    sites = [(bw / 2 - c, zb + s * c), (0.0, zb + s * c), (bf / 2 - c, zt - s * c),
             (bw / 2 - c, zt - s * c), (bw / 2 - c, 0.0), (0.0, zt - s * c)]
    return ("te_renverse" if renverse else "te"), contour, [], sites, bf, h


def poutre_i(r):
    bw, h = r.uniform(0.15, 0.3), r.uniform(0.6, 1.2)
    bf, hf = r.uniform(0.4, 0.8), r.uniform(0.12, 0.2)
    z1, z2 = h / 2, h / 2 - hf
    contour = [(-bf / 2, -z1), (bf / 2, -z1), (bf / 2, -z2), (bw / 2, -z2), (bw / 2, z2), (bf / 2, z2),
               (bf / 2, z1), (-bf / 2, z1), (-bf / 2, z2), (-bw / 2, z2), (-bw / 2, -z2), (-bf / 2, -z2)]
    c = 0.05
    sites = [(bf / 2 - c, -z1 + c), (bf / 2 - c, z1 - c), (0.0, -z1 + c), (0.0, z1 - c),
             (bw / 2 - c / 2, 0.0), (bw / 2 - c / 2, -z1 + c)]
    return "i", contour, [], sites, bf, h


def caisson(r):
    b, h = r.uniform(0.5, 1.0), r.uniform(0.6, 1.2)
    t = r.uniform(0.1, 0.2)
    contour = [(-b / 2, -h / 2), (b / 2, -h / 2), (b / 2, h / 2), (-b / 2, h / 2)]
    vide = [(-b / 2 + t, -h / 2 + t), (b / 2 - t, -h / 2 + t), (b / 2 - t, h / 2 - t), (-b / 2 + t, h / 2 - t)]
    c = 0.05
    sites = [(b / 2 - c, -h / 2 + c), (b / 2 - c, h / 2 - c), (0.0, -h / 2 + c), (0.0, h / 2 - c),
             (b / 2 - c, 0.0), (b / 4, h / 2 - c)]
    return "caisson", contour, vide, sites, b, h


def zones(r, sites):
    """2 to 8 bar positions: mirrored pairs about the z axis, or single bars."""
    n = r.randint(2, 8)
    symetrique = r.random() < 0.6
    barres = []
    candidats = sites[:]
    r.shuffle(candidats)
    for y, z in candidats:
        if len(barres) >= n:
            break
        if symetrique and y != 0.0 and len(barres) + 2 <= n:
            barres += [(-y, z), (y, z)]
        elif y == 0.0 or not symetrique:
            barres.append((y if r.random() < 0.5 else -y, z))
    if len(barres) < 2:
        barres = [(-sites[0][0], sites[0][1]), sites[0]]
    return barres


def points(coords, premier):
    # One point a line: the reader reads 80 columns of a line.
    return "\n".join("    NUME %d Y %.4f Z %.4f" % (premier + k, y, z) for k, (y, z) in enumerate(coords))


def dalle(contour, b, v):
    """A slab on the top of the section (m): wider than the section, 0.12 to 0.2 thick."""
    haut = max(z for _, z in contour)
    l, t = v.uniform(1.2, 2.5) * b / 2, v.uniform(0.12, 0.2)
    return [(-l, haut), (l, haut), (l, haut + t), (-l, haut + t)]


def donnees(r, numero, v=None):
    """One design data file from the draws of r; v, when given, draws its variations."""
    forme = r.choice(["rectangle", "te", "te_renverse", "i", "caisson"])
    if forme == "rectangle":
        nom, contour, vide, sites, b, h = rectangle(r)
    elif forme == "te":
        nom, contour, vide, sites, b, h = te(r, False)
    elif forme == "te_renverse":
        nom, contour, vide, sites, b, h = te(r, True)
    elif forme == "i":
        nom, contour, vide, sites, b, h = poutre_i(r)
    else:
        nom, contour, vide, sites, b, h = caisson(r)
    precontraint = r.random() < 0.125
    pretension = precontraint and v is not None and v.random() < 0.5
    phase = v is not None and v.random() < 0.15
    barres = zones(r, sites)
    aire = abs(sum(y1 * z2 - y2 * z1 for (y1, z1), (y2, z2) in zip(contour, contour[1:] + contour[:1]))) / 2
    if vide:
        aire -= abs(sum(y1 * z2 - y2 * z1 for (y1, z1), (y2, z2) in zip(vide, vide[1:] + vide[:1]))) / 2
    # MN, the concrete's design strength on the whole area; less under a prestressed load
    # set, whose permanent efforts are factored again.
    nc = aire * (12.0 if precontraint else 20.0)
    d = ["VOK", "TITR 'Dimensionnement %d : %s, %d zones%s'" % (numero, nom, len(barres),
                                                                  ", phases" if phase else ""),
         "MATE BETO C30 TITR 'Beton' FCK 30 PREC %s FIN_MATE" % ("OUI" if precontraint else "NON"),
         "MATE ACIE B500 TITR 'Acier' FYK 500 TYPE T_B CONF OUI FIN_MATE"]
    if precontraint:
        d.append("MATE PREC T15 TITR 'Toron' FP01 1500. FPK 1770. FIN_MATE")
    d += ["SECT S1 TITR 'Section'", " CONT BET TITR 'Beton' MATE C30",
          "  POIN", points(contour, 1), "  FIN_POIN"]
    if vide:
        d += ["  EVID VIDE TITR 'Vide' POIN", points(vide, 101), "  FIN_POIN FIN_EVID"]
    if precontraint:
        d += ["  PREC C1 TITR 'Cable' MATE T15 AIRE 150.",
              "   POIN NUME 301 Y 0.0 Z %.4f FIN_POIN FIN_PREC" % (-h / 2 + 0.12)]
    for k, (y, z) in enumerate(barres):
        d += ["  FERR B%d TITR 'B%d' MATE B500 DIAM 16 DIME OUI" % (k + 1, k + 1),
              "   POIN NUME %d Y %.4f Z %.4f FIN_POIN FIN_FERR" % (201 + k, y, z)]
    d.append(" FIN_CONT")
    if phase:
        d += [" CONT DALLE TITR 'Dalle' MATE C30", "  POIN", points(dalle(contour, b, v), 401), "  FIN_POIN",
              " FIN_CONT"]
    d += ["FIN_SECT", "SOLL L1 SECT S1%s TITR 'L' REPE GEOM" % (" PHAS" if phase else "")]
    if precontraint:
        d.append(" PREC HYPE " + ("PRET" if pretension else "POST"))
    # Prestressed load sets take the factors of their state (the strand's force unfactored).
    d.append(" ETAT ELU DURA SITU EXPL SERV " + ("A_PO" if precontraint else "POND"))
    ncomb = r.choice([1, 1, 2, 3, 4, 6, 8, 10, 12, 16, 20, 25, 30, 40, 50])
    # A load set about one mean effort, each combination a variant of it.
    n0 = r.uniform(-0.08, 0.15) * nc
    my0 = r.uniform(0.02, 0.08) * nc * h
    mz0 = r.uniform(-0.04, 0.04) * nc * b
    copies = 1
    if v is not None and not phase and ncomb >= 2 and v.random() < 0.2:
        copies = v.choice([2, 3, 5])
    precontrainte = ["  EFFO P TITR 'P' N 0.", "   TENS PREC C1 POIN 301 TENS 1100. INJE 1. FIN_TENS FIN_EFFO"]
    # A phased design: the section alone carries a small compression and a tenth of the mean
    # moments (MN, MN.m), and its prestress (alone when pre-tensioned: no G beside P there);
    # the slab adds its weight, then the combinations, lightened, act as variable efforts on
    # the section and its slab. The permanent states are solved with the steel of the pass
    # before, none at the first: they stay within what the concrete carries alone.
    g = (0.02 * nc + abs(n0) / 5, my0 / 10, mz0 / 10)
    if phase:
        d.append("  PHAS 'Section seule' ZONE BET FIN_ZONE")
        if not pretension:
            d.append("  EFFO G TITR 'G1' N %.6f MY %.6f MZ %.6f FIN_EFFO" % g)
        if precontraint:
            d += precontrainte
        d += ["  PHAS 'Section et dalle' ZONE BET DALLE FIN_ZONE",
              "  EFFO G TITR 'G2' N %.6f MY %.6f MZ %.6f FIN_EFFO" % g]
    for i in range(ncomb):
        n = n0 + r.uniform(-0.04, 0.04) * nc
        my = my0 * r.uniform(0.6, 1.2)
        mz = mz0 + r.uniform(-0.015, 0.015) * nc * b
        effort = "G"
        if phase:
            effort, n, my, mz = "Q", 0.6 * n, 0.6 * my, 0.6 * mz
        d.append("  EFFO %s TITR 'C%d' N %.6f MY %.6f MZ %.6f FIN_EFFO" % (effort, i + 1, n, my, mz))
        for j in range(1, copies):
            f = 1.0 + j * 1e-6
            d.append("  EFFO G TITR 'C%dV%d' N %.9f MY %.9f MZ %.9f FIN_EFFO" % (i + 1, j, n * f, my * f, mz * f))
    if precontraint and not phase:
        d += precontrainte
    d += [" FIN_ETAT", "FIN_SOLL", "DIME S1 SOLL L1 FIN_DIME", "FIN_CALC"]
    return nom, "\n".join(d) + "\n"


def main():
    arguments = [a for a in sys.argv[1:] if a != "--varie"]
    if not arguments:
        sys.exit(__doc__)
    dossier = arguments[0]
    nombre = int(arguments[1]) if len(arguments) > 1 else 40
    graine = int(arguments[2]) if len(arguments) > 2 else 1
    r = random.Random(graine)
    # The variations draw from a stream of their own, so the plain files stay as they were.
    v = random.Random(graine * 7919 + 17) if "--varie" in sys.argv[1:] else None
    os.makedirs(dossier, exist_ok=True)
    for k in range(1, nombre + 1):
        nom, texte = donnees(r, k, v)
        with open(os.path.join(dossier, "dim_%03d_%s.vok" % (k, nom)), "w") as f:
            f.write(texte)


if __name__ == "__main__":
    main()
