#!/usr/bin/env python3
"""The sweep of slices that are not convex: diagrams of a fixed moment's plane ("JUST ...
INTE FIXE") on sections whose fixed moment's extreme along N is not convex, in frames turned
and moved so that two of its local extremes are about level, each held against its own
verdicts and against the exact slice of tests/kernel/outils/lobes_reference.cpp.

    python3 scripts/balayer_lobes.py FOLDER VOK [-j JOBS] [--sections K] [--graine SEED]
                                     [--echecs DIR] [--faits]

Families (K sections each, 3 by default): a U whose bars carry no compression (bars in its
floor, C30 to C90), an I, an L and a T of high-strength concrete (C70 to C90) with two or
three bars, and skew shapes (a trapezoid with its top moved aside, an I with its flanges moved
apart). For each section and a fixed MY or MZ, the least and greatest fixed moment along N is
taken in frames turned every 20 degrees about the centroid (`vok_reference_diagrammes
--profil`); the two frames and sides whose profile lies furthest from its convex hull are
kept (one where the second repeats the first, mirrored), and each frame's origin is moved along its axis so that the hull's edge over that dip
is level: the two extremes it touches are then about equal. Each frame gives planes at 0.85,
0.9, 0.95, 0.98, 0.99, 0.995, 0.999, 0.9999 and 1.001 of its capacity, and at three levels
between its saddle and its lesser hump.

For each plane FOLDER gets NAME.cas (the case), NAME.lref (the exact slice: its lobes and
loads, `vok_lobes_reference`) and NAME.vok (a JUST of those loads with the diagram of the
plane); a section whose frames are already there is only run (--faits: no other section). Each run is
checked:
 (a) every load the run accepts lies inside a curve of its own diagram, every load it
     refuses outside, unless within 0.5 % of the drawing's ranges of N and of the free moment
     from a curve (scripts/verdicts_diagramme.py);
 (b) every lobe of the exact slice is drawn: the drawn points nearest to it reach its ends
     along N within 0.5 % of its length (the note's rounding of N aside); a lobe thinner than
     the diagram's floor (1e-4 of the efforts' norm) is not asked for, nor the part of a tip
     beyond a drawn end where the lobe is that thin; and nothing is drawn
     outside the slice: no drawn point nor middle of a drawn side further than 0.5 % of the
     slice's ranges of N and of the free moment from every lobe and outside the domain by
     more than 1e-4 of its efforts' norm;
 (c) every verdict agrees with the exact solver: "Equilibre" outside the domain or "Non
     Equilibre" inside, further than 1e-4 of the efforts' norm from its boundary, is wrong.
The table counts the planes by family and band of level, with each kind of disagreement;
each failing plane's data file is copied into DIR (--echecs) with a line in DIR/LISEZMOI.txt.
JOBS planes (2 by default) are worked on at once. Units: m, MN, MN.m, MPa.
The exit status is 1 when a plane fails.
"""
import argparse
import concurrent.futures
import math
import os
import random
import re
import shutil
import subprocess
import sys
import threading

sys.dont_write_bytecode = True  # no __pycache__ left in the scripts' folder
from comparer_diagrammes import executer, lire_courbes, lire_verdicts  # noqa: E402
from generer_diagrammes import Section, centre, enrobage, rangee, texte_cas, texte_vok  # noqa: E402
from verdicts_diagramme import dedans, distance  # noqa: E402

NIVEAUX = [0.85, 0.9, 0.95, 0.98, 0.99, 0.995, 0.999, 0.9999, 1.001]
TOLERANCE = 0.005  # (a) of the drawing's ranges, (b) of a lobe's length
TOLERANCE_VERDICT = 1e-4  # of the efforts' norm: closer to the boundary, a verdict is "limite"
PLANCHER = 1e-4  # of the efforts' norm: the diagram's floor
NIVEAUX_CONNUS = [0.97, 0.985, 0.9935, 0.997]  # more levels of the issue family
BANDES = [("0.85-0.95", 0.85, 0.95), ("0.95-0.99", 0.95, 0.99), ("0.99-0.999", 0.99, 0.999),
          ("0.999-0.9999", 0.999, 0.99995), ("au-dela", 1.00001, 9.0)]


# ---------------------------------------------------------------------------------------
# Sections (outline in m, bars (y, z, diameter in mm)).

def forme_u(r):
    b, h, t, tb = r.uniform(0.9, 1.6), r.uniform(0.5, 0.9), r.uniform(0.12, 0.2), r.uniform(0.12, 0.2)
    contour = [(-b / 2, -h / 2), (b / 2, -h / 2), (b / 2, h / 2), (b / 2 - t, h / 2), (b / 2 - t, -h / 2 + tb),
               (-b / 2 + t, -h / 2 + tb), (-b / 2 + t, h / 2), (-b / 2, h / 2)]
    d = r.choice([25, 32, 40])
    c = enrobage(d)
    return contour, rangee(r, -b / 2 + c, b / 2 - c, -h / 2 + c, r.randint(2, 5), d)


def forme_i(r):
    h, bw = r.uniform(0.7, 1.2), r.uniform(0.14, 0.25)
    bi, hi = r.uniform(0.6, 1.0), r.uniform(0.15, 0.25)
    bs, hs = r.uniform(0.3, 0.6), r.uniform(0.1, 0.18)
    zb, zh = -h / 2, h / 2
    contour = [(-bi / 2, zb), (bi / 2, zb), (bi / 2, zb + hi), (bw / 2, zb + hi), (bw / 2, zh - hs),
               (bs / 2, zh - hs), (bs / 2, zh), (-bs / 2, zh), (-bs / 2, zh - hs), (-bw / 2, zh - hs),
               (-bw / 2, zb + hi), (-bi / 2, zb + hi)]
    d = r.choice([25, 32, 40])
    c = enrobage(d)
    return contour, rangee(r, -bi / 2 + c, bi / 2 - c, zb + c, r.randint(2, 3), d)


def forme_l(r):
    a, t1 = r.uniform(0.7, 1.3), r.uniform(0.16, 0.26)
    b, t2 = r.uniform(0.4, 0.8), r.uniform(0.16, 0.26)
    contour = [(0, 0), (a, 0), (a, t1), (t2, t1), (t2, b), (0, b)]
    d = r.choice([20, 25, 32])
    c = enrobage(d)
    return contour, rangee(r, c + t2, a - c, c, r.randint(2, 3), d)


def forme_te(r):
    h, bw = r.uniform(0.6, 1.1), r.uniform(0.15, 0.3)
    bf, hf = r.uniform(0.8, 1.5), r.uniform(0.12, 0.2)
    contour = [(-bw / 2, -h / 2), (bw / 2, -h / 2), (bw / 2, h / 2 - hf), (bf / 2, h / 2 - hf), (bf / 2, h / 2),
               (-bf / 2, h / 2), (-bf / 2, h / 2 - hf), (-bw / 2, h / 2 - hf)]
    d = r.choice([25, 32])
    c = enrobage(d)
    return contour, rangee(r, -bw / 2 + c, bw / 2 - c, -h / 2 + c, 2, d)


def forme_biais(r):
    if r.random() < 0.5:
        # A trapezoid whose top is moved aside, past the bottom's edge.
        b1, b2, h, s = r.uniform(0.5, 0.9), r.uniform(0.2, 0.4), r.uniform(0.6, 1.1), r.uniform(0.3, 0.6)
        s *= r.choice([-1, 1])
        contour = [(-b1 / 2, -h / 2), (b1 / 2, -h / 2), (s + b2 / 2, h / 2), (s - b2 / 2, h / 2)]
        d = r.choice([20, 25, 32])
        c = enrobage(d)
        return contour, rangee(r, -b1 / 2 + 2 * c, b1 / 2 - 2 * c, -h / 2 + c, r.randint(2, 3), d)
    # An I whose flanges are moved apart sideways.
    h, bw = r.uniform(0.7, 1.1), r.uniform(0.14, 0.22)
    bi, bs, hi, hs, s = r.uniform(0.5, 0.9), r.uniform(0.4, 0.8), 0.18, 0.15, r.uniform(0.15, 0.3)
    zb, zh = -h / 2, h / 2
    contour = [(-bi / 2, zb), (bi / 2, zb), (bi / 2, zb + hi), (bw / 2, zb + hi), (bw / 2, zh - hs),
               (s + bs / 2, zh - hs), (s + bs / 2, zh), (s - bs / 2, zh), (s - bs / 2, zh - hs), (-bw / 2, zh - hs),
               (-bw / 2, zb + hi), (-bi / 2, zb + hi)]
    d = r.choice([25, 32])
    c = enrobage(d)
    return contour, rangee(r, -bi / 2 + c, bi / 2 - c, zb + c, r.randint(2, 3), d)


# family: (shape, its concretes (MPa), whether its bars carry compression)
FAMILLES = [("u", forme_u, (30, 90), False), ("i", forme_i, (70, 90), None), ("l", forme_l, (70, 90), None),
            ("te", forme_te, (70, 90), None), ("biais", forme_biais, (40, 90), None)]


# The issue family: the U of C60 whose lobes stand side by side and the I of C45 with a long
# tail, in their own frames.
U_C60 = ([(-0.771315725, -0.255122619), (0.715643523, -0.255122619), (0.715643523, 0.511773109),
          (0.556386897, 0.511773109), (0.556386897, -0.13072201), (-0.639043875, -0.13072201),
          (-0.639043875, 0.511773109), (-0.771315725, 0.511773109)],
         [(y, -0.195122619, 40) for y in (-0.711315725, -0.255662643, 0.19999044, 0.655643523)])
I_C45 = ([(-0.190243181, -1.087182705), (0.190243181, -1.087182705), (0.190243181, -0.949823533),
          (0.118592525, -0.949823533), (0.118592525, 0.608238412), (0.759976673, 0.608238412),
          (0.759976673, 0.723219348), (-0.759976673, 0.723219348), (-0.759976673, 0.608238412),
          (-0.118592525, 0.608238412), (-0.118592525, -0.949823533), (-0.190243181, -0.949823533)],
         [(0.0, -1.025366878, 25)] + [(y, 0.669727218, 20) for y in (-0.719976673, 0.0, 0.719976673)])


def sections_connues():
    u = Section("connue", "u", 60, 600, "B", False, U_C60[0], U_C60[1], "tourne", None)
    u.nom, u.composante, u.reperes = "u_c60", "MZ", [((0.02292741085925, -0.08556625989885, 105.0), False, 0.0)]
    i = Section("connue", "i", 45, 600, "B", True, I_C45[0], I_C45[1], "tourne", None)
    i.nom, i.composante, i.reperes = "i_c45", "MY", [((-0.07596294766312, 0.0, 270.0), False, 0.0)]
    return [u, i]


def sections(graine, nombre):
    r = random.Random(graine)
    for k in range(nombre):
        for famille, construire, (f1, f2), compression in FAMILLES:
            contour, barres = construire(r)
            confine = r.random() < 0.5 if compression is None else compression
            s = Section(famille, famille, r.randint(f1, f2), r.choice([500, 600]), r.choice("AB"), confine,
                        contour, barres, "tourne", None)
            s.nom = "%s%d" % (famille, k + 1)
            s.composante = "MZ" if k % 2 == 0 else "MY"
            s.reperes = None
            yield s


# ---------------------------------------------------------------------------------------
# Frames whose fixed moment's extreme along N has two extremes about level.

def efforts_extremes(s):
    """About the least and greatest N (MN): the bars at fyd, the concrete at fcd."""
    aire = abs(sum(float(y1) * float(z2) - float(y2) * float(z1)
                   for (y1, z1), (y2, z2) in zip(s.contour, s.contour[1:] + s.contour[:1]))) / 2
    acier = sum(math.pi * (d / 1000) ** 2 / 4 for _, _, d in s.barres) * s.fyk / 1.15
    return -acier, aire * s.fck / 1.5 + (acier if s.confine else 0.0)


def profil(outil, chemin, n1, n2, nb=48):
    sortie = subprocess.run([outil, "--profil", chemin, repr(n1), repr(n2), str(nb)], capture_output=True,
                            text=True, check=True).stdout
    return [tuple(float(x) for x in ligne.split()) for ligne in sortie.splitlines() if ligne.strip()]


def creux(points, plus):
    """How far the profile (N, value) lies from its convex hull on the side of the extreme
    (below it for the least values, above for the greatest), as a fraction of the extreme, the
    slope of the hull's edge over the deepest point, and the saddle's value."""
    sens = 1.0 if plus else -1.0
    p = [(n, sens * v) for n, v in points]
    h = []  # the upper hull of the sign-adjusted values
    for q in p:
        while len(h) >= 2 and (h[-1][0] - h[-2][0]) * (q[1] - h[-2][1]) - (h[-1][1] - h[-2][1]) * (q[0] - h[-2][0]) >= 0:
            h.pop()
        h.append(q)
    extreme = max(v for _, v in p)
    meilleur, pente, col = 0.0, 0.0, None
    for (a, va), (b, vb) in zip(h, h[1:]):
        for n, v in p:
            if a < n < b:
                ecart = va + (vb - va) * (n - a) / (b - a) - v
                if ecart > meilleur:
                    meilleur, pente, col = ecart, sens * (vb - va) / (b - a), sens * v
    return meilleur / abs(extreme) if extreme else 0.0, pente, col


def choisir_reperes(outil, s, dossier):
    """The two frames (angle, side) of the section whose profile has the deepest dips, each
    with its origin moved so that the dip's hull edge is level."""
    cy, cz = centre([(float(y), float(z)) for y, z in s.contour])
    n_min, n_max = efforts_extremes(s)
    n1, n2 = n_min + 0.005 * (n_max - n_min), n_max - 0.005 * (n_max - n_min)
    essais = []
    for angle in range(0, 360, 20):
        s.cadre = (cy, cz, float(angle))
        chemin = os.path.join(dossier, "essai_%s.cas" % s.nom)
        with open(chemin, "w") as f:
            f.write(texte_cas(s, s.composante, "MIN", 1.0, None))
        p = profil(outil, chemin, n1, n2)
        os.remove(chemin)
        for plus in (False, True):
            profondeur, pente, _ = creux([(n, mx if plus else mn) for n, mn, mx in p], plus)
            essais.append((profondeur, angle, plus, pente))
    essais.sort(reverse=True)
    choisis = []
    for profondeur, angle, plus, pente in essais:
        # Not near a frame taken, nor its mirror image (a symmetric section's profile is the
        # same there).
        if any(abs((angle - a + 180) % 360 - 180) < 40 or abs(profondeur - p) <= 1e-6 * p
               for p, a, _, _ in choisis):
            continue
        choisis.append((profondeur, angle, plus, pente))
        if len(choisis) == 2:
            break
    reperes = []
    for profondeur, angle, plus, pente in choisis:
        # Moving the origin by d along y' adds d N to Mz'; by d along z', -d N to My'.
        a = math.radians(angle)
        dy, dz = (-pente, 0.0) if s.composante == "MZ" else (0.0, pente)
        y0 = cy + dy * math.cos(a) - dz * math.sin(a)
        z0 = cz + dy * math.sin(a) + dz * math.cos(a)
        reperes.append(((y0, z0, float(angle)), plus, profondeur))
    return reperes


def niveaux_plan(outil, s, composante, plus, dossier):
    """The levels of a frame: the shared ones and three between its saddle and its lesser
    hump (from its profile in the moved frame)."""
    n_min, n_max = efforts_extremes(s)
    chemin = os.path.join(dossier, "essai_%s.cas" % s.nom)
    with open(chemin, "w") as f:
        f.write(texte_cas(s, composante, "MIN", 1.0, None))
    p = profil(outil, chemin, n_min + 0.005 * (n_max - n_min), n_max - 0.005 * (n_max - n_min), 96)
    os.remove(chemin)
    valeurs = [mx if plus else mn for _, mn, mx in p]
    extreme = max(valeurs) if plus else min(valeurs)
    _, _, col = creux([(n, v) for (n, _, _), v in zip(p, valeurs)], plus)
    niveaux = list(NIVEAUX) + (NIVEAUX_CONNUS if s.famille == "connue" else [])
    if col is not None and 0.5 < col / extreme < 0.999:
        bas = col / extreme
        niveaux += [round(bas + (0.9999 - bas) * t, 5) for t in (0.25, 0.5, 0.75)]
    return sorted(set(niveaux))


# ---------------------------------------------------------------------------------------
# The exact slice.

def lire_lobes(texte):
    """The planes of a `vok_lobes_reference` output: level -> reference."""
    plans, ref = {}, None
    for ligne in texte.splitlines():
        m = ligne.split()
        if not m:
            continue
        if m[0] == "plan":
            ref = {"lobes": [], "bords": {}, "charges": [], "morceaux": []}
            plans[float(m[1])] = ref
        elif m[0] == "fixe":
            ref["fixe"], ref["valeur"] = m[1], float(m[2])
        elif m[0] in ("capacite", "efforts_normaux"):
            ref[m[0]] = (float(m[1]), float(m[2]))
        elif m[0] == "morceau":
            ref["morceaux"].append((float(m[2]), float(m[3])))
        elif m[0] == "lobe":
            ref["lobes"].append(tuple(float(x) for x in m[2:6]))
        elif m[0] == "bord":
            ref["bords"].setdefault(int(m[1]) - 1, []).append(tuple(float(x) for x in m[2:5]))
        elif m[0] == "charge":
            ref["charges"].append((m[1], float(m[2]), float(m[3]), float(m[4]), float(m[5])))
    return plans


def polygone_lobe(bords):
    """The outline of a lobe (free moment, N): its lower edge up, its upper edge down."""
    return [(lo, n) for n, lo, _ in bords] + [(hi, n) for n, _, hi in reversed(bords)]


# ---------------------------------------------------------------------------------------
# The checks of a run.

def mince(ref, c, j):
    """Whether the lobe j is thinner than the diagram's floor (and a quarter more, for the
    program's inside point): drawn, it would be "reduit a un point ou un segment"."""
    a, b, mlo, mhi = ref["lobes"][j]
    largeur = max(hi - lo for _, lo, hi in ref["bords"][j])
    return largeur < 1.25 * PLANCHER * math.sqrt(((a + b) / 2) ** 2 + c * c + ((mlo + mhi) / 2) ** 2)


def largeur_a(bords, n):
    """The width of a lobe at N (its intervals by level, linearly between them)."""
    for (n1, lo1, hi1), (n2, lo2, hi2) in zip(bords, bords[1:]):
        if n1 <= n <= n2:
            t = (n - n1) / (n2 - n1) if n2 > n1 else 0.0
            return (hi1 - lo1) + t * ((hi2 - lo2) - (hi1 - lo1))
    return 0.0


def minces(ref, c):
    return all(mince(ref, c, j) for j in range(len(ref["lobes"])))


OUTILS = {}  # the reference tools: "lobes"


def verifier_plan(vok, dossier, nom, ref, cas):
    statut, sortie, erreurs, note = executer(vok, dossier, nom)
    tout = sortie + "\n" + erreurs
    courbes = [[(p[0], p[1]) for p in c] for c in lire_courbes(note)]
    arrondis = [[p[2] for p in c] for c in lire_courbes(note)]
    verdicts = lire_verdicts(sortie)
    reduit = "reduit a un point ou un segment" in tout
    vide = "Diagramme d'interactions vide" in tout and not reduit
    lobes = ref["lobes"]
    cote_a_cote = any(lobes[i][0] < lobes[j][1] and lobes[j][0] < lobes[i][1]
                      for i in range(len(lobes)) for j in range(i + 1, len(lobes)))
    r = {"statut": statut, "courbes": len(courbes), "lobes": len(lobes), "cote_a_cote": cote_a_cote,
         "a": [], "b": [], "c": [],
         "autres": [], "vide": vide, "reduit": reduit, "verdicts": 0, "limites": 0}
    if statut not in (0, 1) or (statut == 1 and not (vide or reduit)):
        r["autres"].append("statut %s" % statut)
    c = ref["valeur"]
    cap_min, cap_max = ref["capacite"]
    exces = max((c - cap_max) / abs(cap_max), (cap_min - c) / abs(cap_min))
    m = re.search(r"Diagramme d'interactions vide[^\n]*", tout)
    dit = " (\"%s\")" % m.group(0).strip() if m else ""
    # (a) the drawing against the run's verdicts.
    if courbes:
        xs = [p[0] for k in courbes for p in k]
        ys = [p[1] for k in courbes for p in k]
        ex, ey = max(xs) - min(xs) or 1.0, max(ys) - min(ys) or 1.0
    for titre, n, my, mz, excedent in ref["charges"]:
        v = verdicts.get(titre)
        if v is None:
            r["autres"].append("verdict absent: %s" % titre)
            continue
        r["verdicts"] += 1
        libre = my if ref["fixe"] == "MZ" else mz
        if courbes:
            interieur = any(dedans(k, libre, n) for k in courbes)
            pres = min(distance(k, libre, n, ex, ey) for k in courbes)
            if interieur != (v == "E") and pres > TOLERANCE:
                r["a"].append("%s (N %.4f, %s %.4f) %s, %s du dessin (N %.4f a %.4f) a %.2g %% de ses etendues" % (
                    titre, n, "MY" if ref["fixe"] == "MZ" else "MZ", libre,
                    "Equilibre" if v == "E" else "Non Equilibre", "hors" if v == "E" else "dans", min(ys), max(ys),
                    100 * pres))
        elif v == "E" and not (reduit and minces(ref, c)):
            r["a"].append("%s (N %.4f, libre %.4f) Equilibre, aucun dessin%s" % (titre, n, libre, dit))
        # (c) the verdict against the exact solver.
        if abs(excedent) <= TOLERANCE_VERDICT * math.sqrt(n * n + my * my + mz * mz):
            r["limites"] += 1
        elif (v == "E") != (excedent < 0):
            r["c"].append("%s (N %.4f, libre %.4f) %s, distance exacte %.3g" % (
                titre, n, libre, "Equilibre" if v == "E" else "Non Equilibre", excedent))
    # (b) each lobe drawn, its ends along N within 0.5 % of its length.
    if exces > 0:
        if courbes and exces > 1.001e-4:
            r["b"].append("dessin au-dela de la capacite (%.2g)" % exces)
        return r
    lobes = ref["lobes"]
    if not lobes:
        return r
    n_lo = min(l[0] for l in lobes)
    n_hi = max(l[1] for l in lobes)
    m_lo = min(l[2] for l in lobes)
    m_hi = max(l[3] for l in lobes)
    en, em = (n_hi - n_lo) or 1.0, (m_hi - m_lo) or 1.0
    polygones = [polygone_lobe(ref["bords"][j]) for j in range(len(lobes))]

    def ecart_lobe(j, libre, n):
        if dedans(polygones[j], libre, n):
            return 0.0
        return distance(polygones[j], libre, n, em, en)

    attribues = [[] for _ in lobes]
    hors = []  # drawn points and middles of drawn sides outside every lobe (normalised distance)
    for k, courbe in enumerate(courbes):
        for (libre, n), arrondi in zip(courbe, arrondis[k]):
            j = min(range(len(lobes)), key=lambda i: ecart_lobe(i, libre, n))
            attribues[j].append((n, arrondi))
        for (x1, n1), (x2, n2) in zip(courbe, courbe[1:] + courbe[:1]):
            for libre, n in ((x1, n1), ((x1 + x2) / 2, (n1 + n2) / 2)):
                e = min(ecart_lobe(i, libre, n) for i in range(len(lobes)))
                if e > TOLERANCE:
                    hors.append((e, n, libre))
    if hors:
        # Only those that the exact solver puts outside the domain by more than the verdicts'
        # tolerance (the lobes' outlines are chords between levels).
        entree = "".join("%.17g %.17g\n" % (n, libre) for _, n, libre in hors)
        sortie_exacte = subprocess.run([OUTILS["lobes"], cas, "--distances", repr(c)], input=entree,
                                       capture_output=True, text=True, check=True).stdout.split()
        hors = [h for h, d in zip(hors, sortie_exacte)
                if float(d) > TOLERANCE_VERDICT * math.sqrt(h[1] ** 2 + c * c + h[2] ** 2)]
    if hors:
        e, n, libre = max(hors)
        r["b"].append("%d point(s) du dessin hors de la tranche exacte, au plus a %.2g %% de ses etendues "
                      "(N %.4f, libre %.4f)" % (len(hors), 100 * e, n, libre))
    for j, (a, b, mlo, mhi) in enumerate(lobes):
        longueur = b - a
        trop_mince = mince(ref, c, j)
        if not attribues[j]:
            if not (trop_mince or reduit):
                r["b"].append("lobe %d (N %.4f a %.4f, libre %.4f a %.4f) non dessine" % (j + 1, a, b, mlo, mhi))
            continue
        (bas, arr_bas), (haut, arr_haut) = min(attribues[j]), max(attribues[j])
        for bout, erreur, arrondi in (("bas", bas - a, arr_bas), ("haut", b - haut, arr_haut)):
            e = max(abs(erreur) - arrondi, 0.0)
            n_dessine = bas if bout == "bas" else haut
            if erreur > 0 and largeur_a(ref["bords"][j], n_dessine) < 1.25 * PLANCHER * math.sqrt(
                    n_dessine ** 2 + c * c + ((mlo + mhi) / 2) ** 2):
                continue  # a tip thinner than the diagram's floor where the drawing stops
            if e > TOLERANCE * longueur and not trop_mince:
                r["b"].append("lobe %d (N %.4f a %.4f): bout %s %s de %.3g %% de sa longueur (N dessine %.5g)" % (
                    j + 1, a, b, bout, "court" if erreur > 0 else "au-dela", 100 * e / longueur,
                    bas if bout == "bas" else haut))
    return r


def bande(niveau):
    for nom, a, b in BANDES:
        if a <= niveau <= b:
            return nom
    return "autre"


# ---------------------------------------------------------------------------------------

verrou = threading.Lock()


def signaler(echecs, dossier, plan, r):
    """A failing plane's data file into `echecs`, with its line in LISEZMOI.txt."""
    if not echecs:
        return
    with verrou:
        os.makedirs(echecs, exist_ok=True)
        shutil.copy(os.path.join(dossier, plan["nom"] + ".vok"), echecs)
        quoi = []
        for cle in ("a", "b", "c"):
            if r[cle]:
                quoi.append("(%s) %s%s" % (cle, "; ".join(r[cle][:3]),
                                           " ... (%d en tout)" % len(r[cle]) if len(r[cle]) > 3 else ""))
        quoi += r["autres"]
        with open(os.path.join(echecs, "LISEZMOI.txt"), "a", encoding="latin-1") as f:
            f.write("%s.vok | %s | niveau %s | %d lobe(s) exact(s), %d courbe(s) | %s\n" % (
                plan["nom"], plan["section"], plan["niveau"], r["lobes"], r["courbes"], "; ".join(quoi)))


def plans_repere(dossier, s, nom_repere, niveaux, repere, composante, cote, profondeur):
    """The planes of a frame whose reference FOLDER holds."""
    return [{"nom": "%s_%s%s_%s" % (nom_repere, composante.lower(), cote.lower(), "%.6g" % niveau),
             "famille": s.famille, "lref": nom_repere + ".lref", "niveau": niveau, "profondeur": profondeur,
             "section": "%s C%d %s, %s %s, repere %.6g %.6g %.4g" % (
                 s.forme, s.fck, "CONF OUI" if s.confine else "CONF NON", composante, cote.lower(), repere[0],
                 repere[1], repere[2])} for niveau in niveaux]


def plans_faits(dossier, s):
    """The planes of the section's frames already in FOLDER (each NAME_rK.cas with its
    NAME_rK.lref), or None."""
    plans, k = [], 1
    while os.path.exists(os.path.join(dossier, "%s_r%d.lref" % (s.nom, k))):
        nom_repere = "%s_r%d" % (s.nom, k)
        cas = open(os.path.join(dossier, nom_repere + ".cas")).read().split("\n")
        repere = next(tuple(float(x) for x in l.split()[1:4]) for l in cas if l.startswith("repere"))
        _, composante, cote, _ = next(l for l in cas if l.startswith("fixe")).split()
        niveaux = list(lire_lobes(open(os.path.join(dossier, nom_repere + ".lref")).read()))
        plans += plans_repere(dossier, s, nom_repere, niveaux, repere, composante, cote, "-")
        k += 1
    return plans or None


def preparer_repere(outil_ref, outil_lobes, dossier, s, k, repere, plus, profondeur):
    """The cases of the section's k-th frame: its levels' references and data files. A list of
    planes."""
    t = Section(s.famille, s.forme, s.fck, s.fyk, s.classe, s.confine,
                [(float(y), float(z)) for y, z in s.contour], [(float(y), float(z), d) for y, z, d in s.barres],
                "tourne", repere)
    t.nom, composante, cote = "%s_r%d" % (s.nom, k), s.composante, "MAX" if plus else "MIN"
    niveaux = niveaux_plan(outil_ref, t, composante, plus, dossier)
    chemin = os.path.join(dossier, t.nom + ".cas")
    with open(chemin, "w") as f:
        f.write(texte_cas(t, composante, cote, 1.0, None))
    sortie = subprocess.run([outil_lobes, chemin] + [repr(x) for x in niveaux], capture_output=True, text=True,
                            check=True).stdout
    refs = lire_lobes(sortie)
    plans = plans_repere(dossier, s, t.nom, list(refs), repere, composante, cote, "%.4f" % profondeur)
    for plan in plans:
        with open(os.path.join(dossier, plan["nom"] + ".vok"), "w") as f:
            f.write(texte_vok(plan["nom"], t, composante, cote, plan["niveau"], None, refs[plan["niveau"]]))
    # The reference last: a frame whose reference is there has its data files.
    with open(os.path.join(dossier, t.nom + ".lref"), "w") as f:
        f.write(sortie)
    return plans


def main():
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    p.add_argument("dossier")
    p.add_argument("vok")
    p.add_argument("-j", type=int, default=2, dest="jobs")
    p.add_argument("--sections", type=int, default=3)
    p.add_argument("--graine", type=int, default=119)
    p.add_argument("--echecs")
    p.add_argument("--faits", action="store_true", help="only the frames already in FOLDER")
    outils = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "build", "outils", "tests", "kernel")
    p.add_argument("--outils", default=outils)
    a = p.parse_args()
    outil_ref = os.path.join(a.outils, "vok_reference_diagrammes")
    outil_lobes = os.path.join(a.outils, "vok_lobes_reference")
    OUTILS["lobes"] = outil_lobes
    vok = os.path.abspath(a.vok)
    os.makedirs(a.dossier, exist_ok=True)
    resultats = []

    def verifier(plan):
        refs = lire_lobes(open(os.path.join(a.dossier, plan["lref"])).read())
        r = verifier_plan(vok, a.dossier, plan["nom"], refs[plan["niveau"]],
                          os.path.join(a.dossier, plan["lref"][:-len(".lref")] + ".cas"))
        r["plan"] = plan
        if r["a"] or r["b"] or r["c"] or r["autres"]:
            signaler(a.echecs, a.dossier, plan, r)
        with verrou:
            resultats.append(r)
            print("%-40s %d lobe(s), %d courbe(s): %s" % (
                plan["nom"], r["lobes"], r["courbes"],
                "; ".join(["(a) %d" % len(r["a"])] * bool(r["a"]) + ["(b) " + x for x in r["b"][:2]] +
                          ["(c) %d" % len(r["c"])] * bool(r["c"]) + r["autres"][:2]) or "ok"), flush=True)
        return r

    def travailler(s):
        plans = plans_faits(a.dossier, s)
        if plans is None and a.faits:
            return []
        if plans is None:
            plans = []
            reperes = s.reperes or choisir_reperes(outil_ref, s, a.dossier)
            for k, (repere, plus, profondeur) in enumerate(reperes):
                plans += preparer_repere(outil_ref, outil_lobes, a.dossier, s, k + 1, repere, plus, profondeur)
        for plan in plans:
            verifier(plan)
        return plans

    secs = sections_connues() + list(sections(a.graine, a.sections))
    with concurrent.futures.ThreadPoolExecutor(a.jobs) as ex:
        plans = [p for trouves in ex.map(travailler, secs) for p in trouves]
    with open(os.path.join(a.dossier, "plans.tsv"), "w") as f:
        f.write("nom\tfamille\tsection\tniveau\tlref\n")
        for plan in plans:
            f.write("\t".join(str(plan[k]) for k in ("nom", "famille", "section", "niveau", "lref")) + "\n")
    tableau(resultats, vok)
    return 1 if any(r["a"] or r["b"] or r["c"] or r["autres"] for r in resultats) else 0


def tableau(resultats, vok):
    print("\nvok: %s\nplanes: %d" % (vok, len(resultats)))
    print("Planes by family and band of level: planes; failing planes; exact lobes (planes of "
          "two or more / of lobes side by side at one N); verdicts (near the boundary); (a) loads "
          "whose verdict the drawing contradicts (planes); (b) lobes not drawn / ends off by more "
          "than 0.5 % of the lobe's length / planes drawn outside the slice (planes); (c) verdicts against the exact solver: "
          "Equilibre outside / Non Equilibre inside; other: status or missing verdicts")
    tete = ("famille", "bande", "plans", "echecs", "lobes(2+/cote)", "verdicts(lim)", "(a) charges(plans)",
            "(b) absents/bouts/hors(plans)", "(c) E_hors/N_dans", "autres")
    print("%-8s %-13s %5s %6s %14s %13s %18s %29s %16s %6s" % tete)
    familles = sorted({r["plan"]["famille"] for r in resultats})
    for f in familles + ["total"]:
        for b, _, _ in BANDES + [("tout", 0, 0)]:
            choix = [r for r in resultats if (f == "total" or r["plan"]["famille"] == f) and
                     (b == "tout" or bande(r["plan"]["niveau"]) == b)]
            if not choix:
                continue
            absents = sum(1 for r in choix for x in r["b"] if "non dessine" in x)
            bouts = sum(1 for r in choix for x in r["b"] if "bout" in x)
            dehors = sum(1 for r in choix for x in r["b"] if "hors de la tranche" in x)
            e_hors = sum(1 for r in choix for x in r["c"] if ") Equilibre" in x)
            print("%-8s %-13s %5d %6d %14s %13s %18s %29s %16s %6d" % (
                f, b, len(choix), sum(1 for r in choix if r["a"] or r["b"] or r["c"] or r["autres"]),
                "%d(%d/%d)" % (sum(r["lobes"] for r in choix), sum(1 for r in choix if r["lobes"] > 1),
                               sum(1 for r in choix if r["cote_a_cote"])),
                "%d(%d)" % (sum(r["verdicts"] for r in choix), sum(r["limites"] for r in choix)),
                "%d(%d)" % (sum(len(r["a"]) for r in choix), sum(1 for r in choix if r["a"])),
                "%d/%d/%d(%d)" % (absents, bouts, dehors, sum(1 for r in choix if r["b"])),
                "%d/%d" % (e_hors, sum(len(r["c"]) for r in choix) - e_hors),
                sum(1 for r in choix if r["autres"])))


if __name__ == "__main__":
    sys.exit(main())
