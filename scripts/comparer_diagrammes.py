#!/usr/bin/env python3
"""Runs a vok executable on the sweep of diagrams that scripts/generer_diagrammes.py wrote
and compares each diagram and each verdict with the exact reference beside it.

    python3 scripts/comparer_diagrammes.py [-j JOBS] [--cas TEXT] [--detail FILE] VOK FOLDER
    python3 scripts/comparer_diagrammes.py [-j JOBS] [--cas TEXT] [--differences DIR]
                                           (--rejouer VOK2 | --contre NAME) VOK FOLDER [FOLDER ...]
    python3 scripts/comparer_diagrammes.py [-j JOBS] [--cas TEXT] --enregistrer NAME VOK FOLDER [FOLDER ...]

Each data file runs in a temporary folder of its own, JOBS at once (3 by default); --cas
keeps the cases whose name holds TEXT. For each case the note's diagram is read (the table
of points of the text note: `lire_courbes`, one curve per closed curve the note holds; and
`lire_morceaux_annonces`, the ranges of N of other pieces that a note line names) and
compared with NAME.ref:
- the exit status, "impossible", "vide" (and, past the capacity, the greatest or least
  value it names against the exact one), "reduit a un point ou un segment" (documented
  where the slice is narrower than the diagram's floor, 1e-4 of the efforts' norm);
- each piece of the slice: drawn (its points are those nearest to it along N) or named by
  the note, and the error of each end along N (positive where the drawing falls short,
  negative beyond), as a fraction of the piece's length and of the slice's range of N,
  less the rounding of the N written in the note (half a unit of its last digit); an end
  beyond the exact one counts only by what lies beyond the piece widened by the
  equilibrium's accepted residual (1e-5 of the efforts' norm: NAME.ref's "tolerance"), the
  solve's own error along a tip nearly tangent to the plane (the raw error is shown too);
- every point drawn whose N lies in a gap between pieces, further than 0.5 % of a piece's
  length from both, and every closed curve whose points lie in two pieces (drawn across
  the gap between them);
- the verdicts of the JUST: "Equilibre" where the exact solver puts the load outside the
  domain is the worst fault, "Non Equilibre" inside the next; a load within 1e-4 of its
  efforts' norm of the boundary is "limite", counted apart.
A case fails when its diagram is "impossible", "vide" below the capacity, "reduit" where
the slice is wider than the floor, drawn past the capacity by more than 1e-4, misses a
piece, has an end more than 0.5 % of its piece's length from the exact one, draws a point
in a gap or a curve across one, or gives a wrong verdict. The tables count the failing cases by shape and level
and by frame and level, then the measures by level; --detail writes one line a case.
The exit status is 1 when a case fails.

With --rejouer (on a sweep of scripts/generer_diagrammes.py or of scripts/balayer_lobes.py,
whose FOLDER/plans.tsv lists its planes), the cases are run by VOK and VOK2 and only
compared with each other: every verdict (each differing one named), every table of the
notes, to the digit, and the exit statuses; one line a FOLDER and a total; the exit status
is 1 when a verdict differs. --enregistrer stores VOK's verdicts, tables and statuses in
FOLDER/NAME, and --contre NAME replays VOK against them, without running the stored
executable again. --differences copies the data file and reference of every case whose
verdicts differ into DIR, with a line in DIR/LISEZMOI.txt: the load, both verdicts and the
one that the exact reference (NAME.ref) agrees with.
"""
import argparse
import concurrent.futures
import json
import math
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

sys.dont_write_bytecode = True  # no __pycache__ left in the scripts' folder
from generer_diagrammes import lire_reference  # noqa: E402 (the reader of the references)

TOLERANCE_EXTREMITE = 0.005  # of the piece's length
TOLERANCE_CAPACITE = 1e-4  # relative: past it, only "vide"
TOLERANCE_VERDICT = 1e-4  # of the efforts' norm: closer to the boundary, "limite"
PLANCHER = 1e-4  # of the efforts' norm at an inside point: the diagram's floor

NOMBRE = r"[-+]?(?:\d+\.?\d*|\.\d+)(?:[EeDd][-+]?\d+|[-+]\d{3})?"


def reel(texte):
    """A number of the note: "0.12345E+01", "-0.94745E-02", "0.10000+151" (a three-digit
    exponent in the place of its letter)."""
    texte = texte.replace("D", "E").replace("d", "e")
    m = re.match(r"^([-+]?[\d.]+)([-+]\d{3})$", texte)
    return float(m.group(1) + "E" + m.group(2)) if m else float(texte)


def demi_unite(texte):
    """Half a unit of the last digit the number is written with: its rounding."""
    texte = texte.replace("D", "E").replace("d", "e")
    m = re.match(r"^[-+]?\d*\.?(\d*)(?:[Ee]?([-+]\d+))?$", texte)
    return 0.5 * 10.0 ** (int(m.group(2) or 0) - len(m.group(1))) if m else 0.0


def lire_courbes(note):
    """The closed curves that the note's text draws: after each "Tableau des valeurs", the
    line of the two column labels (My, Mz or N), then rows of two numbers; a blank line or a
    repeated label line between rows starts another curve. Each curve is a list of (free
    moment, N, the rounding of N as written) points; a table at a fixed N gives (My, Mz)."""
    courbes = []
    lignes = note.splitlines()
    i = 0
    while i < len(lignes):
        if "Tableau des valeurs" not in lignes[i]:
            i += 1
            continue
        i += 1
        labels = None
        while i < len(lignes):
            mots = lignes[i].split()
            if len(mots) == 2 and all(m in ("My", "Mz", "N") for m in mots):
                labels = mots
                break
            i += 1
        if labels is None:
            break
        colonne_n = labels.index("N") if "N" in labels else 1
        courbe = []
        i += 1
        while i < len(lignes):
            mots = lignes[i].split()
            if not mots or mots == labels:
                if courbe:
                    courbes.append(courbe)
                courbe = []
                i += 1
                continue
            if len(mots) != 2 or not all(re.fullmatch(NOMBRE, m) for m in mots):
                break
            libre, n = (mots[1], mots[0]) if colonne_n == 0 else (mots[0], mots[1])
            courbe.append((reel(libre), reel(n), demi_unite(n)))
            i += 1
        if courbe:
            courbes.append(courbe)
    return courbes


def lire_morceaux_annonces(texte):
    """The ranges of N of the pieces that a note line names: on every line that speaks of
    pieces ("morceaux"), each "de A a B" (the note's "diagramme en 2 morceaux disjoints, N de
    -1.0385 a 0.74309 et de 2.7847 a 4.5988"); the titles of the tables ("Tableau des
    valeurs - morceau 1") and the data file's comments ("$"), which the console echoes, left
    out."""
    annonces = []
    for ligne in texte.splitlines():
        if "morceau" not in ligne.lower() or ligne.lstrip().startswith("$") or "Tableau" in ligne:
            continue
        for m in re.finditer(r"\bde (%s) a (%s)" % (NOMBRE, NOMBRE), ligne):
            annonces.append(tuple(sorted((reel(m.group(1)), reel(m.group(2))))))
    return annonces


def lire_verdicts(sortie):
    """The verdict of each load the console names: "==> Equilibre sous :NAME - ..."."""
    verdicts = {}
    for m in re.finditer(r"==> (Equilibre|Non Equilibre) sous :(\S+) - ", sortie):
        verdicts[m.group(2)] = "E" if m.group(1) == "Equilibre" else "N"
    return verdicts


def lire_cas(dossier):
    """The cases of a sweep: FOLDER/cas.tsv, or the planes of scripts/balayer_lobes.py."""
    liste = os.path.join(dossier, "cas.tsv")
    if not os.path.exists(liste):
        liste = os.path.join(dossier, "plans.tsv")
    with open(liste) as f:
        tete = f.readline().rstrip("\n").split("\t")
        return [dict(zip(tete, ligne.rstrip("\n").split("\t"))) for ligne in f if ligne.strip()]


def executer(vok, dossier, nom):
    """Runs vok on NAME.vok in a folder of its own: the status, the console, the error file
    and the text note."""
    with tempfile.TemporaryDirectory(prefix="diagramme_") as travail:
        shutil.copy(os.path.join(dossier, nom + ".vok"), travail)
        try:
            p = subprocess.run([vok, nom + ".vok"], cwd=travail, capture_output=True, timeout=900)
            statut, sortie = p.returncode, (p.stdout + p.stderr).decode("latin-1")
        except subprocess.TimeoutExpired:
            statut, sortie = "timeout", ""

        def lire(extension):
            chemin = os.path.join(travail, nom + extension)
            return open(chemin, encoding="latin-1").read() if os.path.exists(chemin) else ""

        return statut, sortie, lire(".err"), lire(".txt")


def evaluer(vok, dossier, cas):
    nom = cas["nom"]
    with open(os.path.join(dossier, nom + ".ref")) as f:
        ref = lire_reference(f.read())
    statut, sortie, erreurs, note = executer(vok, dossier, nom)
    tout = sortie + "\n" + erreurs
    r = {"cas": cas, "statut": statut, "fautes": [], "morceaux_ref": len(ref["morceaux"])}
    c, (cap_min, cap_max) = ref["valeur"], ref["capacite"]
    exces = max((c - cap_max) / abs(cap_max), (cap_min - c) / abs(cap_min))
    r["au_dela"] = exces > 0
    r["impossible"] = "Diagramme d'interactions impossible" in tout
    # "vide : domaine reduit a un point ou un segment" is the floor's answer, not "vide".
    r["reduit"] = "reduit a un point ou un segment" in tout
    r["vide"] = "Diagramme d'interactions vide" in tout and not r["reduit"]
    m = re.search(r"Diagramme d'interactions vide.*valeur dans la section \((" + NOMBRE + r")\)", tout)
    r["ecart_valeur_nommee"] = None
    if m:
        extreme = cap_max if c > 0 else cap_min
        r["ecart_valeur_nommee"] = abs(reel(m.group(1)) - extreme) / abs(extreme)
    courbes = lire_courbes(note)
    annonces = lire_morceaux_annonces(note + "\n" + sortie)
    r["courbes"], r["annonces"] = len(courbes), len(annonces)
    points = [p for courbe in courbes for p in courbe]
    if r["impossible"]:
        r["fautes"].append("impossible")
    # "vide" and "reduit" are command errors of INTE (status 1).
    if statut == "timeout" or (statut not in (0, 1)) or (statut == 1 and not (r["vide"] or r["reduit"])):
        r["fautes"].append("statut %s" % statut)
    if r["au_dela"]:
        # Past by the tolerance itself (1.0001 of the capacity, give or take a rounding),
        # either answer stands.
        if points and exces > TOLERANCE_CAPACITE * 1.001:
            r["fautes"].append("trace au-dela de la capacite (%.2g)" % exces)
    elif r["vide"]:
        r["fautes"].append("vide sous la capacite")
    mesurer_morceaux(r, ref, courbes, annonces)
    mesurer_verdicts(r, ref, lire_verdicts(sortie))
    return r


def mesurer_morceaux(r, ref, courbes, annonces):
    morceaux = ref["morceaux"]
    r["dessines"] = r["nommes"] = r["points_trou"] = r["traversees"] = 0
    r["erreur_morceau"] = r["erreur_tranche"] = r["erreur_brute"] = None
    r["reduit_documente"] = None
    if not morceaux:
        return
    etendue = morceaux[-1][1] - morceaux[0][0]
    if r["reduit"]:
        # The floor at the widest level of the boundary's samples (the program's inside point
        # is not known: a quarter more is allowed for it).
        _, n, lo, hi = max(ref["frontiere"], key=lambda f: f[3] - f[2])
        plancher = PLANCHER * math.sqrt(n * n + ref["valeur"] ** 2 + ((lo + hi) / 2) ** 2)
        longueur = max(b - a for a, b in morceaux)
        r["reduit_documente"] = min(ref["largeur"], longueur) < 1.25 * plancher
        if r["reduit_documente"]:
            return
        r["fautes"].append("reduit, largeur %.3g > plancher %.3g" % (ref["largeur"], plancher))

    def distance(n, k):
        a, b = morceaux[k]
        return max(a - n, n - b, 0.0)

    def hors_tolerance(n, k):
        """How far N lies beyond the piece k widened by the equilibrium's accepted residual."""
        a, b = ref["tolerance"].get(k, morceaux[k])
        return max(a - n, n - b, 0.0)

    # Each point goes to the piece nearest along N; a closed curve whose points go to two
    # pieces is drawn across the gap between them.
    attribues = [[] for _ in morceaux]
    for courbe in courbes:
        siens = set()
        for _, n, arrondi in courbe:
            k = min(range(len(morceaux)), key=lambda j: distance(n, j))
            attribues[k].append((n, arrondi))
            siens.add(k)
            a, b = morceaux[k]
            if hors_tolerance(n, k) > TOLERANCE_EXTREMITE * (b - a) and morceaux[0][0] < n < morceaux[-1][1]:
                r["points_trou"] += 1
        if len(siens) > 1:
            r["traversees"] += 1
    if r["points_trou"]:
        r["fautes"].append("%d point(s) dans un trou" % r["points_trou"])
    if r["traversees"]:
        r["fautes"].append("%d courbe(s) a travers un trou" % r["traversees"])
    pire_morceau = pire_tranche = pire_brute = 0.0
    for k, (a, b) in enumerate(morceaux):
        if attribues[k]:
            (bas, arrondi_bas), (haut, arrondi_haut) = min(attribues[k]), max(attribues[k])
            r["dessines"] += 1
        else:
            nommes = [x for x in annonces if x[1] >= a - 0.05 * (b - a) and x[0] <= b + 0.05 * (b - a)]
            if not nommes:
                r["fautes"].append("morceau %d [%.5g, %.5g] absent" % (k + 1, a, b))
                continue
            bas, haut = nommes[0]
            arrondi_bas = arrondi_haut = 0.0
            r["nommes"] += 1
        # Positive where the drawing falls short of the exact end, negative beyond it; the
        # rounding of the note's N is not counted, nor, beyond, the part within the
        # equilibrium's accepted residual.
        a_large, b_large = ref["tolerance"].get(k, (a, b))
        for brute, large, arrondi in ((bas - a, bas - a_large, arrondi_bas), (b - haut, b_large - haut, arrondi_haut)):
            erreur = max(brute - arrondi, 0.0) if brute >= 0 else min(large + arrondi, 0.0)
            if abs(brute) > abs(pire_brute) * (b - a):
                pire_brute = brute / (b - a)
            if abs(erreur) > abs(pire_morceau) * (b - a):
                pire_morceau = erreur / (b - a)
            if abs(erreur) > abs(pire_tranche) * etendue:
                pire_tranche = erreur / etendue
            if abs(erreur) > TOLERANCE_EXTREMITE * (b - a):
                r["fautes"].append("morceau %d: extremite a %.3g %% de sa longueur" % (k + 1, 100 * erreur / (b - a)))
    if r["dessines"] + r["nommes"]:
        r["erreur_morceau"], r["erreur_tranche"], r["erreur_brute"] = pire_morceau, pire_tranche, pire_brute


def mesurer_verdicts(r, ref, verdicts):
    r["verdicts"] = r["faux_equilibre"] = r["faux_non_equilibre"] = r["limites"] = r["absents"] = 0
    for nom, n, my, mz, excedent in ref["charges"]:
        v = verdicts.get(nom)
        if v is None:
            r["absents"] += 1
            r["fautes"].append("verdict absent: %s" % nom)
            continue
        r["verdicts"] += 1
        if abs(excedent) <= TOLERANCE_VERDICT * math.sqrt(n * n + my * my + mz * mz):
            r["limites"] += 1
        elif v == "E" and excedent > 0:
            r["faux_equilibre"] += 1
            r["fautes"].append("Equilibre hors du domaine: %s (%.3g)" % (nom, excedent))
        elif v == "N" and excedent < 0:
            r["faux_non_equilibre"] += 1
            r["fautes"].append("Non Equilibre dans le domaine: %s (%.3g)" % (nom, excedent))


NIVEAUX = ["0.9", "0.95", "0.98", "0.99", "0.995", "0.999", "0.9999", "1.0001", "1.001", "1.01"]


def niveau_texte(cas):
    """The column of a case: its level when it is one of the ten the families share,
    "autres" for the levels of one family, "valeur" for a fixed value given itself."""
    if cas["nom"].endswith("valeur"):
        return "valeur"
    return cas["niveau"] if cas["niveau"] in NIVEAUX else "autres"


def colonnes(resultats):
    presents = {niveau_texte(r["cas"]) for r in resultats}
    return [n for n in NIVEAUX + ["autres", "valeur"] if n in presents]


def tableau_echecs(resultats, cle, titre):
    """Failing cases / cases, by `cle` (rows) and level (columns)."""
    niveaux = colonnes(resultats)
    lignes = sorted({cle(r) for r in resultats})
    print("\n%s: cases failing / cases, by level" % titre)
    print("%-20s" % "" + "".join("%8s" % n[:7] for n in niveaux) + "%9s" % "total")
    for l in lignes:
        cellules, ko, tous = [], 0, 0
        for n in niveaux:
            choix = [r for r in resultats if cle(r) == l and niveau_texte(r["cas"]) == n]
            echecs = sum(1 for r in choix if r["fautes"])
            ko, tous = ko + echecs, tous + len(choix)
            cellules.append("%8s" % ("%d/%d" % (echecs, len(choix)) if choix else "."))
        print("%-20s" % l[:20] + "".join(cellules) + "%9s" % ("%d/%d" % (ko, tous)))


def pourcent(x):
    return "%.3f" % (100 * x) if x is not None else "-"


def tableau_mesures(resultats):
    """The measures by level of the generated sections and the issue's families together,
    and one line for each family's own levels ("autres": the I of C84 from 0.94 to 0.96, the
    L from 0.991 to 0.998, the slices of two pieces) and for the fixed values of the files."""
    familles = sorted({r["cas"]["famille"] for r in resultats if niveau_texte(r["cas"]) == "autres"})
    lignes = [(n, lambda r, n=n: niveau_texte(r["cas"]) == n) for n in NIVEAUX if n in colonnes(resultats)]
    lignes += [("autres " + f, lambda r, f=f: niveau_texte(r["cas"]) == "autres" and r["cas"]["famille"] == f)
               for f in familles]
    lignes += [("valeur", lambda r: niveau_texte(r["cas"]) == "valeur"), ("total", lambda r: True)]
    print("\nMeasures by level (pieces: exact / drawn / named by the note; worst end: the end "
          "furthest from the exact one, % of its piece's length (pire_%morc; beyond, past the "
          "equilibrium's residual), of the slice's range of N (pire_%tran) and raw (brut), "
          "positive short, negative beyond; trou: points in a gap / curves across one; ecart_vide: "
          "the extreme a 'vide' names against the exact one, relative; verdicts: all / Equilibre "
          "outside / Non Equilibre inside / near the boundary)")
    tete = ("niveau", "cas", "echecs", "status!=0", "imposs.", "vide", "vide<cap", "reduit(doc)", "morceaux",
            "pire_%morc", "pire_%tran", "brut", "trou", "ecart_vide", "verdicts")
    print("%-20s %4s %6s %9s %7s %5s %8s %11s %14s %10s %10s %8s %5s %10s %18s" % tete)
    for n, garder in lignes:
        choix = [r for r in resultats if garder(r)]
        if not choix:
            continue

        def somme(cle):
            return sum(r[cle] for r in choix)

        def pire(cle):
            valeurs = [r[cle] for r in choix if r[cle] is not None]
            return max(valeurs, key=abs) if valeurs else None

        ecarts = [r["ecart_valeur_nommee"] for r in choix if r["ecart_valeur_nommee"] is not None]
        print("%-20s %4d %6d %9d %7d %5d %8d %11s %14s %10s %10s %8s %5s %10s %18s" % (
            n[:20], len(choix), sum(1 for r in choix if r["fautes"]),
            sum(1 for r in choix if r["statut"] != 0), somme("impossible"), somme("vide"),
            sum(1 for r in choix if r["vide"] and not r["au_dela"]),
            "%d(%d)" % (somme("reduit"), sum(1 for r in choix if r["reduit_documente"])),
            "%d/%d/%d" % (somme("morceaux_ref"), somme("dessines"), somme("nommes")),
            pourcent(pire("erreur_morceau")), pourcent(pire("erreur_tranche")), pourcent(pire("erreur_brute")),
            "%d/%d" % (somme("points_trou"), somme("traversees")),
            "%.1e" % max(ecarts) if ecarts else "-",
            "%d/%d/%d/%d" % (somme("verdicts"), somme("faux_equilibre"), somme("faux_non_equilibre"),
                             somme("limites"))))


def resultats(vok, dossier, tous, jobs):
    """Each case's exit status, verdicts and tables by one executable, by the case's name, in
    the form they are stored in (JSON: the tables' points as lists)."""
    def un(cas):
        statut, sortie, _, note = executer(vok, dossier, cas["nom"])
        r = {"statut": statut, "verdicts": lire_verdicts(sortie), "courbes": lire_courbes(note)}
        return cas["nom"], json.loads(json.dumps(r))

    with concurrent.futures.ThreadPoolExecutor(jobs) as ex:
        return dict(ex.map(un, tous))


def enregistrer(vok, dossier, tous, jobs, nom_fichier):
    """Stores one executable's results on a sweep in FOLDER/NAME, to replay others against."""
    with open(os.path.join(dossier, nom_fichier), "w") as f:
        json.dump({"executable": vok, "cas": resultats(vok, dossier, tous, jobs)}, f)
        f.write("\n")
    print("%s: %d cases of %s stored in %s" % (vok, len(tous), os.path.abspath(dossier), nom_fichier))


def lire_enregistres(dossier, nom_fichier):
    with open(os.path.join(dossier, nom_fichier)) as f:
        stockes = json.load(f)
    return stockes["executable"], stockes["cas"]


def juge_exact(dossier, nom, charge):
    """What the exact reference beside the case says of a load: inside the domain ("E"),
    outside ("N"), within 1e-4 of its efforts' norm of the boundary ("limite"), or None
    where the case has no such reference; with its excess and the load."""
    chemin = os.path.join(dossier, nom + ".ref")
    if not os.path.exists(chemin):
        return None, None, None
    with open(chemin) as f:
        for nom_charge, n, my, mz, excedent in lire_reference(f.read())["charges"]:
            if nom_charge == charge:
                norme = math.sqrt(n * n + my * my + mz * mz)
                juge = "limite" if abs(excedent) <= TOLERANCE_VERDICT * norme else ("N" if excedent > 0 else "E")
                return juge, excedent, (n, my, mz)
    return None, None, None


def garder_difference(dossier_differences, dossier, nom, charge, v1, v2, vok, autre):
    """A case whose verdicts differ: its data file and reference copied into FOLDER (named
    after the sweep's folder and the case) and a line in FOLDER/LISEZMOI.txt saying which
    verdict the exact reference agrees with."""
    os.makedirs(dossier_differences, exist_ok=True)
    prefixe = os.path.basename(os.path.normpath(dossier)) + "_"
    for extension in (".vok", ".ref"):
        source = os.path.join(dossier, nom + extension)
        if os.path.exists(source):
            shutil.copy(source, os.path.join(dossier_differences, prefixe + nom + extension))
    juge, excedent, charge_efforts = juge_exact(dossier, nom, charge)
    if juge is None:
        avis = "no exact reference beside the case"
    elif juge == "limite":
        avis = "within 1e-4 of the boundary by the exact solver (excess %.3g): either stands" % excedent
    else:
        justes = [v for v, verdict in ((autre, v2), (vok, v1)) if verdict == juge]
        avis = "exact solver: %s (excess %.3g MN.m), so %s is right" % (
            "inside" if juge == "E" else "outside", excedent, " and ".join(justes) if justes else "neither")
    efforts = (" N %.6g MY %.6g MZ %.6g" % charge_efforts) if charge_efforts else ""
    with open(os.path.join(dossier_differences, "LISEZMOI.txt"), "a") as f:
        f.write("%s%s.vok load %s%s: %s %s, %s %s; %s\n" % (prefixe, nom, charge, efforts, autre, v2 or "-", vok,
                                                            v1 or "-", avis))


def rejouer(vok, autre, dossier, tous, jobs, stockes=None, dossier_differences=None):
    """The replay of a sweep by two executables: every verdict of `vok` against `autre`'s,
    and every table of the notes (the text of each table of values, to the digit).
    `stockes`, when given, holds `autre`'s results, which are then not run again. Returns
    the counts: cases, verdicts, verdicts differing, tables, tables in cases whose tables
    differ, cases whose exit status differs."""
    siens = resultats(vok, dossier, tous, jobs)
    autres = stockes if stockes is not None else resultats(autre, dossier, tous, jobs)
    verdicts = differents = tables = tables_differentes = statuts = 0
    for cas in tous:
        nom = cas["nom"]
        r1, r2 = siens[nom], autres.get(nom, {"statut": "-", "verdicts": {}, "courbes": []})
        v1, v2, c1, c2 = r1["verdicts"], r2["verdicts"], r1["courbes"], r2["courbes"]
        for charge in sorted(set(v1) | set(v2)):
            verdicts += 1
            if v1.get(charge) != v2.get(charge):
                differents += 1
                print("  %s %s: %s, %s" % (nom, charge, v1.get(charge, "-"), v2.get(charge, "-")))
                if dossier_differences:
                    garder_difference(dossier_differences, dossier, nom, charge, v1.get(charge), v2.get(charge),
                                      vok, autre)
        tables += max(len(c1), len(c2))
        if c1 != c2:
            tables_differentes += max(len(c1), len(c2))
        if r1["statut"] != r2["statut"]:
            statuts += 1
            print("  %s: status %s, %s" % (nom, r1["statut"], r2["statut"]))
    comptes = (len(tous), verdicts, differents, tables, tables_differentes, statuts)
    print("replay of %s against %s on %s: %s" % (vok, autre, os.path.abspath(dossier), texte_comptes(comptes)),
          flush=True)
    return comptes


def texte_comptes(comptes):
    return ("%d cases, %d verdicts, %d differing; %d tables, %d in cases whose tables differ; %d exit statuses "
            "differing" % comptes)


def main():
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    p.add_argument("vok")
    p.add_argument("dossiers", nargs="+", metavar="FOLDER")
    p.add_argument("-j", type=int, default=3, dest="jobs")
    p.add_argument("--cas", default="")
    p.add_argument("--detail")
    p.add_argument("--rejouer", metavar="VOK2")
    p.add_argument("--contre", metavar="NAME")
    p.add_argument("--enregistrer", metavar="NAME")
    p.add_argument("--differences", metavar="DIR")
    a = p.parse_args()
    vok = os.path.abspath(a.vok)
    if a.enregistrer or a.rejouer or a.contre:
        debut = time.time()
        total = [0] * 6
        for dossier in a.dossiers:
            tous = [c for c in lire_cas(dossier) if a.cas in c["nom"]]
            if a.enregistrer:
                enregistrer(vok, dossier, tous, a.jobs, a.enregistrer)
                continue
            autre, stockes = (lire_enregistres(dossier, a.contre) if a.contre
                              else (os.path.abspath(a.rejouer), None))
            comptes = rejouer(vok, autre, dossier, tous, a.jobs, stockes, a.differences)
            total = [x + y for x, y in zip(total, comptes)]
        if not a.enregistrer and len(a.dossiers) > 1:
            print("all %d folders: %s" % (len(a.dossiers), texte_comptes(tuple(total))))
        print("%.0f s" % (time.time() - debut))
        sys.exit(1 if total[2] else 0)
    if len(a.dossiers) > 1:
        p.error("one FOLDER only, except with --rejouer, --contre or --enregistrer")
    dossier = a.dossiers[0]
    tous = [c for c in lire_cas(dossier) if a.cas in c["nom"]]
    with concurrent.futures.ThreadPoolExecutor(a.jobs) as ex:
        evalues = list(ex.map(lambda c: evaluer(vok, dossier, c), tous))
    print("vok: %s\ncases: %s (%d)" % (vok, os.path.abspath(dossier), len(evalues)))
    tableau_echecs([r for r in evalues if r["cas"]["famille"] == "generee"], lambda r: r["cas"]["forme"],
                   "Generated sections, by shape")
    tableau_echecs([r for r in evalues if r["cas"]["famille"] == "generee"], lambda r: r["cas"]["repere"],
                   "Generated sections, by frame")
    tableau_echecs([r for r in evalues if r["cas"]["famille"] != "generee"],
                   lambda r: r["cas"]["famille"] + " " + r["cas"]["repere"], "The issue's families")
    tableau_mesures(evalues)
    echecs = [r for r in evalues if r["fautes"]]
    print("\n%d case(s) failing of %d" % (len(echecs), len(evalues)))
    for r in echecs:
        print("  %s: %s" % (r["cas"]["nom"], "; ".join(r["fautes"][:4]) + (" ..." if len(r["fautes"]) > 4 else "")))
    if a.detail:
        with open(a.detail, "w") as f:
            f.write("nom\tstatut\tcourbes\tmorceaux_ref\tdessines\tnommes\terreur_morceau\terreur_tranche\t"
                    "points_trou\tvide\timpossible\treduit\tverdicts\tfaux_E\tfaux_N\tlimites\tfautes\n")
            for r in evalues:
                f.write("\t".join(str(x) for x in (
                    r["cas"]["nom"], r["statut"], r["courbes"], r["morceaux_ref"], r["dessines"], r["nommes"],
                    pourcent(r["erreur_morceau"]), pourcent(r["erreur_tranche"]), r["points_trou"], r["vide"],
                    r["impossible"], r["reduit"], r["verdicts"], r["faux_equilibre"], r["faux_non_equilibre"],
                    r["limites"], "; ".join(r["fautes"]))) + "\n")
    sys.exit(1 if echecs else 0)


if __name__ == "__main__":
    main()
