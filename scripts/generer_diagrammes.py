#!/usr/bin/env python3
"""Writes the sweep of interaction diagrams near their fixed moment's capacity, each data
file with its exact reference.

    python3 scripts/generer_diagrammes.py FOLDER [--graine SEED] [--sections COUNT]
                                          [--outil PATH] [-j JOBS] [--generees-seules]

Each case is one section, one plane of a fixed moment (MY or MZ) and one level of that
moment's least or greatest value over the section's domain: 0.9, 0.95, 0.98, 0.99, 0.995,
0.999 and 0.9999 of it, and past it, 1.0001, 1.001 and 1.01. For each case FOLDER gets:
- NAME.cas, the case for the reference tool (tests/kernel/outils/reference_diagrammes.cpp);
- NAME.ref, the tool's reference: the capacity, the fixed value, the slice's pieces along
  N, points of their boundary and loads of the plane with whether the section carries them;
- NAME.vok, the data file: the section, a load set of those loads in the case's frame, a
  "JUST" of them with the diagram of the plane ("INTE FIXE"), or, for the gross frame of the
  "INTE" command, the "JUST" without diagram and an "INTE" command of the plane;
and FOLDER/cas.tsv lists every case's family, shape, frame, plane and level.

Families: COUNT generated sections (30 by default; shapes I, L, T, offset trapezoid, U and
rectangle in turn; C20 to C90; bars of 12 to 40 mm, every other pair of sections with bars
carrying no compression; the frame of the "INTE" command, REPE BRUT, REPE GEOM with the
section turned and far from the origin, and a frame turned about a point off the centroid,
whose plane is inclined on the section's axes), each at the ten levels; the I of C84 in the
frame turned 30 degrees about (0.0077126, 0.0691622) at MZ' 0.94 to 0.96 of its least
value, where its slice is two pieces, and in a frame about (0.05, 0.1); the L of C84
turned 194.7 degrees whose bars carry no compression, under REPE GEOM, at MY 0.99 to 0.999
of its least value and at the ten levels; both at the fixed values of the issue's files;
and the family of two pieces (`candidats_deux_morceaux`): that I in other frames, planes,
places, scales and concretes, each at three levels between two humps of its fixed
moment's extreme along N, where the tool finds its slice in two pieces. The same seed
writes the same files. With --generees-seules, only the COUNT generated sections (the
families of the I and the L of C84 do not depend on the seed).

Units in the files: m, MN, MN.m, MPa (bar diameters in mm). The reference tool is built by
`cmake --build BUILD --target vok_reference_diagrammes` in a build configured with the
tests (VOK_TESTS=ON); --outil names it (build/outils/tests/kernel/vok_reference_diagrammes
by default). JOBS references (3 by default) are computed at once, 5 to 20 s of a core each
(about 20 minutes for the whole sweep on three cores).
"""
import argparse
import concurrent.futures
import math
import os
import random
import subprocess
import sys
import tempfile

NIVEAUX = [0.9, 0.95, 0.98, 0.99, 0.995, 0.999, 0.9999, 1.0001, 1.001, 1.01]


def reel(x):
    """A real as the data file reads it in double precision (a "D" exponent: without one
    the program holds a real in single precision)."""
    return ("%.16E" % x).replace("E", "D")


def coordonnee(x):
    """A coordinate (m), written alike in the case and the data file."""
    return "%.13g" % x


def aire_signee(contour):
    return sum(y1 * z2 - y2 * z1 for (y1, z1), (y2, z2) in zip(contour, contour[1:] + contour[:1])) / 2


def centre(contour):
    a = aire_signee(contour)
    cy = sum((y1 + y2) * (y1 * z2 - y2 * z1) for (y1, z1), (y2, z2) in zip(contour, contour[1:] + contour[:1]))
    cz = sum((z1 + z2) * (y1 * z2 - y2 * z1) for (y1, z1), (y2, z2) in zip(contour, contour[1:] + contour[:1]))
    return cy / (6 * a), cz / (6 * a)


# Shapes, in their own axes about a point near their centroid: the outline (m) and the bars
# (y, z in m, diameter in mm), each bar inside the outline by its cover.


def enrobage(d):
    return 0.04 + d / 2000.0


def rangee(r, y1, y2, z, n, d):
    return [(y1 + (y2 - y1) * k / (n - 1), z, d) for k in range(n)] if n > 1 else [((y1 + y2) / 2, z, d)]


def forme_i(r):
    h, bw = r.uniform(0.6, 1.2), r.uniform(0.14, 0.3)
    bi, hi = r.uniform(0.5, 1.0), r.uniform(0.14, 0.25)
    bs, hs = r.uniform(0.3, 0.8), r.uniform(0.12, 0.2)
    zb, zh = -h / 2, h / 2
    contour = [(-bi / 2, zb), (bi / 2, zb), (bi / 2, zb + hi), (bw / 2, zb + hi), (bw / 2, zh - hs),
               (bs / 2, zh - hs), (bs / 2, zh), (-bs / 2, zh), (-bs / 2, zh - hs), (-bw / 2, zh - hs),
               (-bw / 2, zb + hi), (-bi / 2, zb + hi)]
    d, c = r.choice([20, 25, 32, 40]), 0
    c = enrobage(d)
    barres = rangee(r, -bi / 2 + c, bi / 2 - c, zb + c, r.randint(3, 8), d)
    if r.random() < 0.5:
        d2 = r.choice([12, 16, 20])
        barres += rangee(r, -bs / 2 + enrobage(d2), bs / 2 - enrobage(d2), zh - enrobage(d2), 2, d2)
    return contour, barres


def forme_l(r):
    a, t1 = r.uniform(0.6, 1.4), r.uniform(0.18, 0.3)
    b, t2 = r.uniform(0.4, 0.9), r.uniform(0.18, 0.3)
    contour = [(0, 0), (a, 0), (a, t1), (t2, t1), (t2, b), (0, b)]
    d = r.choice([16, 20, 25, 32])
    c = enrobage(d)
    barres = rangee(r, c, a - c, c, r.randint(2, 6), d)
    if r.random() < 0.5:
        barres.append((t2 / 2, b - c, d))
    return contour, barres


def forme_te(r):
    h, bw = r.uniform(0.5, 1.1), r.uniform(0.15, 0.35)
    bf, hf = r.uniform(0.6, 1.4), r.uniform(0.12, 0.25)
    contour = [(-bw / 2, -h / 2), (bw / 2, -h / 2), (bw / 2, h / 2 - hf), (bf / 2, h / 2 - hf), (bf / 2, h / 2),
               (-bf / 2, h / 2), (-bf / 2, h / 2 - hf), (-bw / 2, h / 2 - hf)]
    d = r.choice([20, 25, 32])
    c = enrobage(d)
    barres = rangee(r, -bw / 2 + c, bw / 2 - c, -h / 2 + c, r.randint(2, 4), d)
    if r.random() < 0.6:
        d2 = r.choice([12, 16])
        barres += rangee(r, -bf / 2 + enrobage(d2), bf / 2 - enrobage(d2), h / 2 - enrobage(d2), r.randint(2, 5),
                         d2)
    return contour, barres


def forme_trapeze(r):
    # The top edge shifted sideways: a trapezoid without an axis of symmetry.
    b1, b2, h, s = r.uniform(0.5, 1.0), r.uniform(0.25, 0.5), r.uniform(0.5, 1.0), r.uniform(-0.15, 0.15)
    contour = [(-b1 / 2, -h / 2), (b1 / 2, -h / 2), (s + b2 / 2, h / 2), (s - b2 / 2, h / 2)]
    d = r.choice([16, 20, 25, 32])
    c = enrobage(d)
    barres = rangee(r, -b1 / 2 + 2 * c, b1 / 2 - 2 * c, -h / 2 + c, r.randint(2, 5), d)
    d2 = r.choice([12, 16])
    c2 = enrobage(d2)
    barres += rangee(r, s - b2 / 2 + 2 * c2, s + b2 / 2 - 2 * c2, h / 2 - c2, r.randint(1, 2), d2)
    return contour, barres


def forme_u(r):
    # A channel open upwards: its walls and its floor.
    b, h, t, tb = r.uniform(0.6, 1.2), r.uniform(0.5, 1.0), r.uniform(0.14, 0.25), r.uniform(0.15, 0.3)
    contour = [(-b / 2, -h / 2), (b / 2, -h / 2), (b / 2, h / 2), (b / 2 - t, h / 2), (b / 2 - t, -h / 2 + tb),
               (-b / 2 + t, -h / 2 + tb), (-b / 2 + t, h / 2), (-b / 2, h / 2)]
    d = r.choice([16, 20, 25])
    c = enrobage(d)
    barres = rangee(r, -b / 2 + c, b / 2 - c, -h / 2 + c, r.randint(2, 6), d)
    barres += [(-b / 2 + t / 2, h / 2 - c, d), (b / 2 - t / 2, h / 2 - c, d)]
    return contour, barres


def forme_rectangle(r):
    b, h = r.uniform(0.25, 0.6), r.uniform(0.3, 0.9)
    d = r.choice([16, 20, 25, 32])
    c = enrobage(d)
    contour = [(-b / 2, -h / 2), (b / 2, -h / 2), (b / 2, h / 2), (-b / 2, h / 2)]
    barres = rangee(r, -b / 2 + c, b / 2 - c, -h / 2 + c, r.randint(2, 4), d)
    barres += rangee(r, -b / 2 + c, b / 2 - c, h / 2 - c, r.randint(2, 3), r.choice([12, 16, d]))
    return contour, barres


FORMES = [("i", forme_i), ("l", forme_l), ("te", forme_te), ("trapeze", forme_trapeze), ("u", forme_u),
          ("rectangle", forme_rectangle)]
REPERES = ["inte", "brut", "geom", "tourne"]


def placer(contour, barres, angle, dy, dz):
    """The section turned by `angle` degrees about its centroid, then moved by (dy, dz)."""
    cy, cz = centre(contour)
    a = math.radians(angle)
    c, s = math.cos(a), math.sin(a)

    def p(y, z):
        y, z = y - cy, z - cz
        return y * c - z * s + dy, y * s + z * c + dz

    return [p(y, z) for y, z in contour], [p(y, z) + (d,) for y, z, d in barres]


class Section:
    """A section of a family: its materials, outline, bars and the load set's frame."""

    def __init__(self, famille, forme, fck, fyk, classe, confine, contour, barres, repere, cadre=None):
        if aire_signee(contour) < 0:
            contour = contour[::-1]
        self.famille, self.forme, self.fck, self.fyk = famille, forme, fck, fyk
        self.classe, self.confine, self.repere, self.cadre = classe, confine, repere, cadre
        self.contour = [(coordonnee(y), coordonnee(z)) for y, z in contour]
        self.barres = [(coordonnee(y), coordonnee(z), d) for y, z, d in barres]


def sections_generees(r, nombre):
    for k in range(nombre):
        forme, construire = FORMES[k % len(FORMES)]
        repere = REPERES[(k // len(FORMES)) % len(REPERES)]
        contour, barres = construire(r)
        fck = [20, 90, 50][k] if k < 3 else r.randint(20, 90)
        confine = (k // 2) % 2 == 0
        classe = r.choice("ABBBC")
        fyk = r.choice([400, 500, 500, 600])
        cadre = None
        if repere == "geom":
            # Turned and moved: the origin of REPE GEOM 0.2 to 0.6 m off the centroid.
            dist, t = r.uniform(0.2, 0.6), r.uniform(0, 2 * math.pi)
            contour, barres = placer(contour, barres, r.uniform(0, 360), dist * math.cos(t), dist * math.sin(t))
        elif repere == "tourne":
            contour, barres = placer(contour, barres, 0.0, r.uniform(-0.3, 0.3), r.uniform(-0.3, 0.3))
            cy, cz = centre(contour)
            cadre = (cy + r.uniform(-0.15, 0.15), cz + r.uniform(-0.15, 0.15), r.uniform(5, 355))
        elif r.random() < 0.5:
            contour, barres = placer(contour, barres, r.uniform(0, 360), r.uniform(-0.5, 0.5), r.uniform(-0.5, 0.5))
        yield Section("generee", forme, fck, fyk, classe, confine, contour, barres, repere, cadre)


I_C84_CONTOUR = [(-0.478716346, -0.391922445), (0.478716346, -0.391922445), (0.478716346, -0.183842635),
                 (0.095828886, -0.183842635), (0.095828886, 0.511475621), (0.234102304, 0.511475621),
                 (0.234102304, 0.642918492), (-0.234102304, 0.642918492), (-0.234102304, 0.511475621),
                 (-0.095828886, 0.511475621), (-0.095828886, -0.183842635), (-0.478716346, -0.183842635)]
I_C84_BARRES = [(y, -0.331416827, 40) for y in (-0.428716346, -0.3062259614286, -0.1837355768571,
                                                 -0.06124519228571, 0.06124519228571, 0.1837355768571,
                                                 0.3062259614286, 0.428716346)]
L_C84_CONTOUR = [(0.9864783975501, 0.2926611761565), (0.8821089915501, 0.6909485611565),
                 (0.6076543835501, 0.6190289741565), (0.6478534685501, 0.4656239751565),
                 (-0.3538025704499, 0.2031445441565), (-0.2896322494499, -0.04173784284348)]
L_C84_BARRES = [(0.8549168815501, 0.6369180661565, 20), (0.8056500065501, 0.6240079051565, 20),
                (0.7563831315501, 0.6110977431565, 20), (0.7071162565501, 0.5981875821565, 20),
                (0.6578493815501, 0.5852774201565, 20)]


def cas_tous(graine, nombre, deux_morceaux, familles=True):
    """Every case: (name, section, fixed moment, side, level or None, fixed value or None).
    `deux_morceaux` lists the family of two pieces (`cas_deux_morceaux`); without `familles`,
    the generated sections alone."""
    r = random.Random(graine)
    cas = []

    def ajouter(s, composante, cote, niveau, valeur=None):
        etiquette = "%s%s" % (composante, cote.lower())
        nom = "%03d_%s_%s_%s_%s" % (len(cas) + 1, s.forme, s.repere, etiquette,
                                     ("%.6g" % niveau) if valeur is None else "valeur")
        cas.append((nom, s, composante, cote, niveau, valeur))

    if not familles:
        for k, s in enumerate(sections_generees(r, nombre)):
            for niveau in NIVEAUX:
                ajouter(s, "MY" if k % 2 == 0 else "MZ", "MIN" if (k // 2) % 2 == 0 else "MAX", niveau)
        return cas
    i_tourne = Section("i_c84", "i_c84", 84, 600, "B", True, I_C84_CONTOUR, I_C84_BARRES, "tourne",
                       (0.0077126, 0.0691622, 30.0))
    for niveau in [0.94, 0.943, 0.945, 0.947, 0.949, 0.95, 0.951, 0.953, 0.955, 0.957, 0.96]:
        ajouter(i_tourne, "MZ", "MIN", niveau)
    ajouter(i_tourne, "MZ", "MIN", 0.95, -2.052357746766)
    i_autre = Section("i_c84", "i_c84", 84, 600, "B", True, I_C84_CONTOUR, I_C84_BARRES, "tourne",
                      (0.05, 0.1, 30.0))
    for niveau in [0.943, 0.95, 0.955]:
        ajouter(i_autre, "MZ", "MIN", niveau)
    l_geom = Section("l_c84", "l_c84", 84, 500, "B", False, L_C84_CONTOUR, L_C84_BARRES, "geom")
    for niveau in sorted(set([0.99, 0.991, 0.992, 0.993, 0.994, 0.995, 0.996, 0.997, 0.998, 0.999] + NIVEAUX)):
        ajouter(l_geom, "MY", "MIN", niveau)
    ajouter(l_geom, "MY", "MIN", 0.996, -0.4176087)
    for k, s in enumerate(sections_generees(r, nombre)):
        composante = "MY" if k % 2 == 0 else "MZ"
        cote = "MIN" if (k // 2) % 2 == 0 else "MAX"
        for niveau in NIVEAUX:
            ajouter(s, composante, cote, niveau)
    for s, composante, cote, niveau in deux_morceaux:
        ajouter(s, composante, cote, niveau)
    return cas


def candidats_deux_morceaux():
    """The family of the I of C84 whose slice is two pieces, each with its plane and side: the
    frame turned about (0.0077126, 0.0691622) by angles near 30 and 150 degrees, where two
    humps of the least MZ' along N come near (one in tension, one in compression); the same
    planes as MZ' greatest at 210 degrees and MY' greatest at 300 degrees (the same slices,
    the frame's axes turned); the section and its frame moved 3 m and -2 m off the origin;
    the section scaled by 0.5 and 2 (its efforts N by 0.25 and 4, its moments by 0.125 and
    8); C70 and C90 in place of C84."""
    o = (0.0077126, 0.0691622)

    def i_c84(cadre, fck=84, echelle=1.0, dy=0.0, dz=0.0):
        contour = [(echelle * y + dy, echelle * z + dz) for y, z in I_C84_CONTOUR]
        barres = [(echelle * y + dy, echelle * z + dz, echelle * d) for y, z, d in I_C84_BARRES]
        cadre = (echelle * cadre[0] + dy, echelle * cadre[1] + dz, cadre[2])
        return Section("deux_morceaux", "i_c84", fck, 600, "B", True, contour, barres, "tourne", cadre)

    for angle in (26, 28, 32, 34, 146, 148, 150, 152, 154):
        yield i_c84(o + (angle,)), "MZ", "MIN"
    yield i_c84(o + (210,)), "MZ", "MAX"
    yield i_c84(o + (300,)), "MY", "MAX"
    yield i_c84(o + (30,), dy=3.0, dz=-2.0), "MZ", "MIN"
    yield i_c84(o + (30,), echelle=0.5), "MZ", "MIN"
    yield i_c84(o + (30,), echelle=2.0), "MZ", "MIN"
    yield i_c84(o + (30,), fck=70), "MZ", "MIN"
    yield i_c84(o + (30,), fck=90), "MZ", "MIN"


def niveaux_deux_morceaux(ref, cote):
    """Levels of the capacity at which the slice is two pieces: between two humps along N of
    the fixed moment's extreme, a fixed value short of both humps and beyond the saddle
    between them; three levels across each such band wider than 0.002."""
    capacite = ref["capacite"][1 if cote == "MAX" else 0]
    bosses = sorted(ref["bosses"])
    niveaux = []
    for i, (n, col, genre) in enumerate(bosses):
        if genre != "col" or i == 0 or i + 1 == len(bosses):
            continue
        if bosses[i - 1][2] != "sommet" or bosses[i + 1][2] != "sommet":
            continue
        moindre = min(bosses[i - 1][1], bosses[i + 1][1], key=abs)
        bas, haut = col / capacite, moindre / capacite
        if haut - bas > 0.002:
            niveaux += [round(bas + (haut - bas) * t, 5) for t in (0.2, 0.5, 0.8)]
    return niveaux


def cas_deux_morceaux(outil, jobs):
    """Cases of the family of two pieces: each candidate's humps are read from its reference
    at 0.95, and its levels of two pieces taken."""
    essais = list(candidats_deux_morceaux())

    def bosses(essai):
        s, composante, cote = essai
        with tempfile.TemporaryDirectory() as travail:
            chemin = os.path.join(travail, "c.cas")
            with open(chemin, "w") as f:
                f.write(texte_cas(s, composante, cote, 0.95, None))
            sortie = subprocess.run([outil, chemin], capture_output=True, text=True, check=True)
        return niveaux_deux_morceaux(lire_reference(sortie.stdout), cote)

    cas = []
    with concurrent.futures.ThreadPoolExecutor(jobs) as ex:
        for (s, composante, cote), niveaux in zip(essais, ex.map(bosses, essais)):
            cas += [(s, composante, cote, niveau) for niveau in niveaux]
    return cas


def texte_cas(s, composante, cote, niveau, valeur):
    l = ["# %s %s, frame %s" % (s.famille, s.forme, s.repere),
         "beton %d" % s.fck, "acier %d %s %s" % (s.fyk, s.classe, "OUI" if s.confine else "NON")]
    if s.repere in ("inte", "brut"):
        l.append("repere BRUT")
    elif s.repere == "geom":
        l.append("repere GEOM")
    else:
        l.append("repere %s %s %s" % (reel_cas(s.cadre[0]), reel_cas(s.cadre[1]), reel_cas(s.cadre[2])))
    l += ["point %s %s" % p for p in s.contour]
    l += ["barre %s %s %d" % b for b in s.barres]
    if valeur is None:
        l.append("fixe %s %s %r" % (composante, cote, niveau))
    else:
        l.append("fixe %s VALEUR %r" % (composante, valeur))
    return "\n".join(l) + "\n"


def reel_cas(x):
    return "%.10g" % x


def lire_reference(texte):
    """A reference that the tool wrote (NAME.ref), as a dictionary of its lines."""
    ref = {"morceaux": [], "tolerance": {}, "frontiere": [], "charges": [], "bosses": [], "largeur": 0.0}
    for ligne in texte.splitlines():
        m = ligne.split()
        if not m:
            continue
        if m[0] == "fixe":
            ref["fixe"], ref["valeur"] = m[1], float(m[2])
        elif m[0] in ("capacite", "efforts_normaux"):
            ref[m[0]] = (float(m[1]), float(m[2]))
        elif m[0] == "morceau":
            ref["morceaux"].append((float(m[2]), float(m[3])))
        elif m[0] == "tolerance":
            ref["tolerance"][int(m[1]) - 1] = (float(m[2]), float(m[3]))
        elif m[0] == "frontiere":
            ref["frontiere"].append((int(m[1]), float(m[2]), float(m[3]), float(m[4])))
        elif m[0] == "largeur":
            ref["largeur"] = float(m[1])
        elif m[0] == "charge":
            ref["charges"].append((m[1], float(m[2]), float(m[3]), float(m[4]), float(m[5])))
        elif m[0] == "bosse":
            ref["bosses"].append((float(m[1]), float(m[2]), m[3]))
        elif m[0].startswith("controle"):
            ref[m[0]] = tuple(float(x) for x in m[1:])
    return ref


def alertes(ref):
    """The reference's own checks that do not hold: a level of the profile past the
    capacity, a hump past the exact solver's own capacity by more than 1e-6 of it (the
    reference then takes the hump), or an outer end of the slice that the exact solver's
    search of an end does not find within 1e-6 of the range of N (the reference holds the end
    its own search found)."""
    a = []
    cap_min, cap_max = ref["capacite"]
    echelle = abs(cap_min) + abs(cap_max)
    if max(ref["controle_capacite"][:2]) > 1e-8 * echelle:
        a.append("a level of the profile lies past the capacity by %.3g" % max(ref["controle_capacite"][:2]))
    if ref["controle_capacite"][2] > 1e-6 * echelle:
        a.append("a hump lies past the exact solver's capacity by %.3g" % ref["controle_capacite"][2])
    etendue = ref["efforts_normaux"][1] - ref["efforts_normaux"][0]
    if "controle_coupe" in ref and not max(abs(x) for x in ref["controle_coupe"]) <= 1e-6 * etendue:
        a.append("the exact solver's search of an end differs by %.3g MN" % max(ref["controle_coupe"], key=abs))
    return a


def texte_vok(nom, s, composante, cote, niveau, valeur, ref):
    fixe = ref["valeur"]
    niveau_texte = ("%s fois sa %s valeur" % (niveau, "plus petite" if cote == "MIN" else "plus grande")
                    if valeur is None else "a la valeur du cas de l'anomalie")
    d = ["VOK",
         "$ Balayage des diagrammes pres de la capacite : cas %s." % nom,
         "$ Famille %s, forme %s, repere %s ; %s fixe a %s" % (s.famille, s.forme, s.repere, composante,
                                                                niveau_texte),
         "$ (%s MN.m ; capacite exacte de %s de %s a %s MN.m)." % (reel(fixe), composante,
                                                                  "%.7g" % ref["capacite"][0],
                                                                  "%.7g" % ref["capacite"][1]),
         "$ Unites : coordonnees en m, diametres en mm, N en MN (compression positive), moments en MN.m,",
         "$ resistances en MPa.",
         "TITR 'Diagramme %s'" % nom[:60],
         "MATE BETO CB",
         "  TITR 'Beton C%d'" % s.fck,
         "  FCK %d.                $ MPa" % s.fck,
         "  PREC NON",
         "FIN_MATE",
         "MATE ACIE HA",
         "  TITR 'Acier'",
         "  FYK %d.               $ MPa" % s.fyk,
         "  TYPE T_%s" % s.classe,
         "  CONF %s" % ("OUI" if s.confine else "NON"),
         "FIN_MATE",
         "SECT S",
         "  TITR '%s'" % s.forme,
         "  CONT BETON",
         "    TITR 'Beton'",
         "    MATE CB",
         "    POIN"]
    d += ["      NUME %d Y %s Z %s" % (k + 1, reel(float(y)), reel(float(z))) for k, (y, z) in enumerate(s.contour)]
    d.append("    FIN_POIN")
    diametres = sorted(set(b[2] for b in s.barres))
    for j, diametre in enumerate(diametres):
        d += ["    FERR F%d" % (j + 1), "      TITR 'HA%d'" % diametre, "      MATE HA",
              "      DIAM %d.            $ mm" % diametre, "      POIN"]
        d += ["        NUME %d Y %s Z %s" % (1000 * (j + 1) + k + 1, reel(float(y)), reel(float(z)))
              for k, (y, z, _) in enumerate(b for b in s.barres if b[2] == diametre)]
        d += ["      FIN_POIN", "    FIN_FERR"]
    d += ["  FIN_CONT", "FIN_SECT"]
    if s.repere in ("inte", "brut"):
        repere = "REPE BRUT"
    elif s.repere == "geom":
        repere = "REPE GEOM"
    else:
        repere = "REPE Y %s Z %s ANGL %s" % tuple(reel(float(reel_cas(x))) for x in s.cadre)
    d += ["SOLL W SECT S", "  TITR 'plan'", "  " + repere, "  ETAT ELU DURA SITU EXPL SERV POND"]
    for nom_charge, n, my, mz, _ in ref["charges"]:
        d.append("    EFFO G TITR '%s' N %s MY %s MZ %s FIN_EFFO" % (nom_charge, reel(n), reel(my), reel(mz)))
    d += ["  FIN_ETAT", "FIN_SOLL", "JUST S", "  DEFO BORN"]
    if s.repere != "inte":
        d.append("  INTE FIXE %s %s" % (composante, reel(fixe)))
    d += ["  SOLL W", "FIN_JUST"]
    if s.repere == "inte":
        d += ["INTE D SECT S", "  TITR 'plan'", "  FIXE %s %s" % (composante, reel(fixe)), "  ETAT ELU DURA",
              "  SITU EXPL SERV", "FIN_INTE"]
    d.append("FIN_CALC")
    return "\n".join(d) + "\n"


def ecrire_cas(dossier, outil, c):
    nom, s, composante, cote, niveau, valeur = c
    chemin = os.path.join(dossier, nom)
    with open(chemin + ".cas", "w") as f:
        f.write(texte_cas(s, composante, cote, niveau, valeur))
    sortie = subprocess.run([outil, chemin + ".cas"], capture_output=True, text=True)
    if sortie.returncode != 0:
        raise RuntimeError("%s: %s" % (nom, sortie.stderr))
    with open(chemin + ".ref", "w") as f:
        f.write(sortie.stdout)
    ref = lire_reference(sortie.stdout)
    with open(chemin + ".vok", "w") as f:
        f.write(texte_vok(nom, s, composante, cote, niveau, valeur, ref))
    return nom, len(ref["morceaux"]), alertes(ref)


def main():
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    p.add_argument("dossier")
    p.add_argument("--graine", type=int, default=113)
    p.add_argument("--sections", type=int, default=30)
    p.add_argument("--outil", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "build",
                                                  "outils", "tests", "kernel", "vok_reference_diagrammes"))
    p.add_argument("-j", type=int, default=3, dest="jobs")
    p.add_argument("--generees-seules", action="store_true")
    a = p.parse_args()
    if not os.access(a.outil, os.X_OK):
        sys.exit("no reference tool at %s (see --help)" % a.outil)
    os.makedirs(a.dossier, exist_ok=True)
    deux = cas_deux_morceaux(a.outil, a.jobs) if not a.generees_seules else []
    cas = cas_tous(a.graine, a.sections, deux, not a.generees_seules)
    with concurrent.futures.ThreadPoolExecutor(a.jobs) as ex:
        for k, (nom, morceaux, a_dire) in enumerate(ex.map(lambda c: ecrire_cas(a.dossier, a.outil, c), cas)):
            print("%3d/%d %s: %d piece(s)%s" % (k + 1, len(cas), nom, morceaux,
                                                "".join("; check: " + x for x in a_dire)), flush=True)
    # The list last: a folder that holds it holds every case.
    with open(os.path.join(a.dossier, "cas.tsv"), "w") as f:
        f.write("nom\tfamille\tforme\trepere\tcomposante\tcote\tniveau\tfck\tconfine\n")
        for nom, s, composante, cote, niveau, valeur in cas:
            f.write("\t".join([nom, s.famille, s.forme, s.repere, composante, cote, repr(niveau), str(s.fck),
                               "OUI" if s.confine else "NON"]) + "\n")


if __name__ == "__main__":
    main()
