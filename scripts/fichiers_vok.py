#!/usr/bin/env python3
"""What the design set reads and writes of vok files: the data files read as tokens (the bar
zones, the design command, the load set's frame and the mirrored pairs of zones) and the
files written from them (EDIT SECT and JUST after the design, JUST at given areas), and
the notes and traces read back (the listings, the areas a design kept, EDIT SECT's fill
coefficients, the verdicts of JUST). Used by scripts/ensemble_dimensionnements.py.
"""
import math
import re

# ---- The data files, read as tokens ----

class Jeton:
    __slots__ = ("texte", "ligne", "debut", "fin")

    def __init__(self, texte, ligne, debut, fin):
        self.texte, self.ligne, self.debut, self.fin = texte, ligne, debut, fin

    @property
    def mot(self):
        return self.texte.upper()


def jetons(lignes):
    """The words of a data file with their places; quoted titles are one word, "$" starts a
    comment to the end of the line."""
    sortie = []
    for n, ligne in enumerate(lignes):
        k = 0
        while k < len(ligne):
            c = ligne[k]
            if c in " \t\r\n":
                k += 1
            elif c == "$":
                break
            elif c == "'":
                f = ligne.find("'", k + 1)
                f = len(ligne) if f < 0 else f + 1
                sortie.append(Jeton(ligne[k:f], n, k, f))
                k = f
            else:
                f = k
                while f < len(ligne) and ligne[f] not in " \t\r\n$":
                    f += 1
                sortie.append(Jeton(ligne[k:f], n, k, f))
                k = f
    return sortie


def reel(texte):
    return float(texte.upper().replace("D", "E"))


class Zone:
    """A bar zone ("FERR ... FIN_FERR"): its tokens, material, diameter (mm), points (m)."""

    def __init__(self, nom):
        self.nom, self.mate, self.diam, self.dime = nom, None, None, True
        self.points, self.premier, self.dernier, self.jeton_diam = [], None, None, None

    def aire_barre(self):
        """The area of one bar (m2)."""
        return math.pi * (self.diam / 1000.0) ** 2 / 4.0


class Donnees:
    """What the measure needs of a design data file: the bar zones in the order of the
    section, the steels that carry compression, the design command and the load set's frame."""

    def __init__(self, texte):
        self.lignes = texte.split("\n")
        self.j = jetons(self.lignes)
        self.zones, self.confines, self.contour, self.evidements = [], set(), [], []
        self.dime = None          # (index of "DIME", index of "FIN_DIME")
        self.section, self.sollicitations, self.repere = None, [], "GEOM"
        self._lire()

    def _lire(self):
        j = self.j
        k = 0
        while k < len(j):
            m = j[k].mot
            if m == "MATE" and k + 2 < len(j) and j[k + 1].mot.startswith("ACIE"):
                nom = j[k + 2].mot
                f = k + 3
                while f < len(j) and j[f].mot != "FIN_MATE":
                    if j[f].mot == "CONF" and f + 1 < len(j) and j[f + 1].mot == "OUI":
                        self.confines.add(nom)
                    f += 1
                k = f
            elif m == "CONT":
                k = self._lire_contour(k)
                continue
            elif m == "REPE" and k + 1 < len(j) and j[k + 1].mot in ("GEOM", "BRUT"):
                self.repere = j[k + 1].mot
            elif m == "DIME" and k + 1 < len(j) and j[k + 1].mot not in ("OUI", "NON") and self.dime is None:
                f = k + 1
                while f < len(j) and j[f].mot != "FIN_DIME":
                    if j[f].mot == "SOLL":
                        self.sollicitations.append(j[f + 1].texte)
                    f += 1
                self.section = j[k + 1].texte
                self.dime = (k, f)
                k = f
            k += 1

    def _points(self, k):
        """The points of a "POIN ... FIN_POIN" block starting at k: (list, index after it)."""
        j, points = self.j, []
        f = k + 1
        while f < len(j) and j[f].mot != "FIN_POIN":
            if j[f].mot == "NUME":
                y = z = 0.0
                g = f + 2
                while g + 1 < len(j) and j[g].mot in ("Y", "Z"):
                    if j[g].mot == "Y":
                        y = reel(j[g + 1].texte)
                    else:
                        z = reel(j[g + 1].texte)
                    g += 2
                points.append((y, z))
                f = g
            else:
                f += 1
        return points, f + 1

    def _lire_contour(self, k):
        j = self.j
        k += 1
        while k < len(j) and j[k].mot != "FIN_CONT":
            m = j[k].mot
            if m == "POIN" and not self.contour:
                self.contour, k = self._points(k)
            elif m == "EVID":
                f = k
                while j[f].mot != "POIN":
                    f += 1
                points, k = self._points(f)
                self.evidements.append(points)
            elif m == "FERR":
                k = self._lire_zone(k)
            elif m == "PREC":
                while j[k].mot != "FIN_PREC":
                    k += 1
                k += 1
            else:
                k += 1
        return k + 1

    def _lire_zone(self, k):
        j = self.j
        zone = Zone(j[k + 1].texte)
        zone.premier = k
        f = k + 2
        while j[f].mot != "FIN_FERR":
            m = j[f].mot
            if m == "MATE":
                zone.mate = j[f + 1].mot
            elif m == "DIAM":
                zone.diam, zone.jeton_diam = reel(j[f + 1].texte), f + 1
            elif m == "DIME":
                zone.dime = j[f + 1].mot != "NON"
            elif m == "TITR":
                f += 1
            elif m == "POIN":
                zone.points, f = self._points(f)
                continue
            f += 1
        zone.dernier = f
        self.zones.append(zone)
        return f + 1

    def designables(self):
        return [z for z in self.zones if z.dime]

    # -- Frame and pairs --

    def origine(self):
        """The origin of the load set's frame in the typed coordinates: (0, 0) for GEOM, the
        gross centroid for BRUT (outline less its holes; principal axes taken along y and z)."""
        if self.repere != "BRUT" or len(self.contour) < 3:
            return 0.0, 0.0

        def moments(p):
            a = sy = sz = 0.0
            for (y1, z1), (y2, z2) in zip(p, p[1:] + p[:1]):
                c = y1 * z2 - y2 * z1
                a += c / 2
                sy += (y1 + y2) * c / 6
                sz += (z1 + z2) * c / 6
            s = 1.0 if a >= 0 else -1.0
            return a * s, sy * s, sz * s

        a, sy, sz = moments(self.contour)
        for e in self.evidements:
            ae, sye, sze = moments(e)
            a, sy, sz = a - ae, sy - sye, sz - sze
        return sy / a, sz / a

    def paires(self):
        """The mirrored pairs among the designable zones, in the order of the design's
        variables (indexes in designables()). The design pairs its zones when every zone
        holds the same area: the stiffnesses it compares are those of equal areas, so the
        moments of each zone's bars about the frame's origin are taken per unit of area."""
        y0, z0 = self.origine()
        raideurs = []
        for z in self.designables():
            if z.mate not in self.confines or not z.points:
                raideurs.append(None)
                continue
            r = [0.0] * 6
            for y, zz in z.points:
                y, zz = y - y0, zz - z0
                for i, t in enumerate((1.0, zz, zz * zz, -y, -y * zz, y * y)):
                    r[i] += t / len(z.points)
            raideurs.append(r)
        cfy = (1, -1, 1, 1, -1, 1)
        cfz = (1, 1, 1, -1, -1, 1)
        paires = []
        for i, ri in enumerate(raideurs):
            if ri is None:
                continue
            for k in range(i):
                rk = raideurs[k]
                if rk is not None and any(all(abs(ri[t] - rk[t] * cf[t]) < 0.01 for t in range(6))
                                          for cf in (cfy, cfz)):
                    paires.append((i, k))
        return paires

    # -- Files written from this one --

    def texte(self, remplacements, insertions=()):
        """The file with the token spans of `remplacements` ({token index: text}) replaced and
        the texts of `insertions` ((token index, text)) put after those tokens; a line made
        longer than 80 columns is broken before the replaced token."""
        par_ligne = {}
        for k, t in remplacements.items():
            par_ligne.setdefault(self.j[k].ligne, []).append((self.j[k].debut, self.j[k].fin, t))
        for k, t in insertions:
            par_ligne.setdefault(self.j[k].ligne, []).append((self.j[k].fin, self.j[k].fin, t))
        lignes = []
        for n, ligne in enumerate(self.lignes):
            for debut, fin, t in sorted(par_ligne.get(n, []), reverse=True):
                nouveau = ligne[:debut] + t + ligne[fin:]
                if len(nouveau.split("\n")[0]) > 80 and "\n" not in t:
                    nouveau = ligne[:debut].rstrip() + "\n  " + t + ligne[fin:]
                ligne = nouveau
            lignes.append(ligne)
        return "\n".join(lignes)

    def avec_edition(self):
        """The file with, after its design, EDIT SECT of the section and a JUST of the same
        load sets."""
        _, f = self.dime
        suite = "\nEDIT SECT %s\nJUST %s %s FIN_JUST" % (
            self.section, self.section, " ".join("SOLL " + s for s in self.sollicitations))
        return self.texte({}, [(f, suite)])

    def justification(self, aires):
        """The file with a JUST in place of the design, each designable zone's bars of the
        diameter (mm) that holds its area `aires[name]` (m2), the zones without area left
        out."""
        remplacements = {}
        for z in self.designables():
            a = aires[z.nom]
            if a <= 0.0:
                for k in range(z.premier, z.dernier + 1):
                    remplacements[k] = " " * (self.j[k].fin - self.j[k].debut)
                continue
            d = math.sqrt(4.0 * a / len(z.points) / math.pi) * 1000.0
            remplacements[z.jeton_diam] = "%.9f" % d
        k0, f = self.dime
        remplacements[k0] = "JUST"
        remplacements[f] = "FIN_JUST"
        for k in range(k0 + 1, f):
            if self.j[k].mot == "ITER":
                remplacements[k] = "    "
                remplacements[k + 1] = " " * (self.j[k + 1].fin - self.j[k + 1].debut)
        return self.texte(remplacements)


# ---- Notes and traces ----

def acier_liste(note):
    """The steel of the last "Resultat dimensionnement": {zone: cm2}, in the order listed."""
    blocs = note.split("Resultat dimensionnement")
    if len(blocs) < 2:
        return None
    acier = {}
    for ligne in blocs[-1].split("\n")[1:]:
        m = re.match(r"\s*\* Ferraillage : (\S+) - Section d'acier totale necessaire: *(\d+)cm2", ligne)
        if not m:
            break
        acier[m.group(1)] = int(m.group(2))
    return acier


def listages(note):
    """Every listing of the note, {zone: cm2} each, in the order of the note without
    repeats: each pass's "Resultat dimensionnement" and the envelope of the design."""
    vus = []
    morceaux = note.split("Resultat dimensionnement")[1:]
    enveloppe = note.split("Dimensionnement enveloppe")
    for bloc in morceaux + (enveloppe[-1:] if len(enveloppe) > 1 else []):
        acier, commence = {}, False
        for ligne in bloc.split("\n")[1:]:
            m = re.match(r"\s*[*-] Ferraillage : (\S+) - Section d'acier totale necessaire: *(\d+)cm2", ligne)
            if m:
                acier[m.group(1)] = int(m.group(2))
                commence = True
            elif commence or (ligne.strip() and not ligne.strip().startswith(".")):
                break
        if acier and acier not in vus:
            vus.append(acier)
    return vus


def aires_retenues(trace, zones):
    """The areas (m2) that each design of the trace kept ("Aires retenues"), {zone: m2}
    each without repeats; the zones of rank are the designable zones in the order of the
    section. None when a block does not name one area for each of `zones`."""
    vus = []
    for bloc in trace.split("==> Aires retenues (m2)")[1:]:
        rangs = re.findall(r"^\s*Zone de rang :\s*(\d+)\s+Aire :\s*(\S+)", bloc[:200 * (len(zones) + 2)], re.M)
        if len(rangs) != len(zones):
            return None
        aires = {z.nom: float(a.replace("D", "E")) for z, (_, a) in zip(zones, sorted(rangs, key=lambda x: int(x[0])))}
        if aires not in vus:
            vus.append(aires)
    return vus


def coefs_edites(note):
    """The fill coefficients that EDIT SECT prints for each zone: {zone: coef}."""
    coefs, zone = {}, None
    for ligne in note.split("\n"):
        m = re.search(r"Zone : (\S+) - ", ligne)
        if m:
            zone = m.group(1)
        m = re.match(r"\s*[-*] Coef rem : (\S+)", ligne)
        if m and zone is not None:
            coefs[zone] = float(m.group(1))
    return coefs


def haut_arrondi(x):
    """The top of the interval that x, printed with five significant digits, stands for."""
    if x <= 0.0:
        return 0.5e-4
    return x + 0.5 * 10.0 ** (math.floor(math.log10(x)) - 4)


def verdict_just(statut, sortie, note):
    """1 when the run ends normally and every combination of its JUST is "Equilibre", 0
    otherwise."""
    oui = len(re.findall(r"sultat : Equilibre sous", note))
    non = len(re.findall(r"sultat : (Non Equilibre|Equilibre mais)", note))
    return int(statut == 0 and oui > 0 and non == 0 and "ARRET" not in sortie)


def variables_trace(trace):
    """The number of the design's variables, from the first optimiser iteration of the
    trace (None without one)."""
    m = [int(x) for x in re.findall(r"Delta_valeur\s*:\s*(\d+)\s*:", trace[:2000000])]
    return max(m) if m else None


def objectif_propre(zones, aires, paires):
    """The design's own objective (cm2) for the areas {zone: cm2}: their sum less, for each
    mirrored pair in turn, 0.2 of the area both its zones still hold."""
    objectif = sum(aires.values())
    reste = [aires[z.nom] for z in zones]
    for i, k in paires:
        commun = min(reste[i], reste[k])
        objectif -= 0.2 * commun
        reste[i] -= commun
        reste[k] -= commun
    return objectif
