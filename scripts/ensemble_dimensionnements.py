#!/usr/bin/env python3
"""A fixed set of design data files, measured with one vok executable and compared with
the measures of earlier builds.

    python3 scripts/ensemble_dimensionnements.py construire SET [--graines 11-20] [--nombre 120]
        [--cas FOLDER] [--sous-ensemble N] [--graine-sous-ensemble S] [--varie] [--cas-sans-callgrind]
    python3 scripts/ensemble_dimensionnements.py mesurer SET VOK MEASURE.tsv [-j JOBS]
        [--callgrind sous-ensemble|tout|aucun] [--delai SECONDS] [--motif REGEX] [--echecs FOLDER]
    python3 scripts/ensemble_dimensionnements.py comparer MEASURE.tsv --objectifs A.tsv [B.tsv ...]
        --couts C.tsv [D.tsv ...] [--ensemble SET] [--liste] [--seuil-cout X] [--echecs FOLDER]
    python3 scripts/ensemble_dimensionnements.py relancer SET VOK [--nom NAME] [-j JOBS]

construire writes SET: for each seed the designs of scripts/generer_dimensionnements.py
("sNN_dim_XXX_shape.vok", with its variations under --varie), each of them with two or more
combinations reduced to its first one ("uNN_..."; a prestressed or phased one keeps its
prestress and permanent efforts), and the designs of FOLDER (files with a "DIME" command:
"cas_..."), with SET/ensemble.tsv naming each file's shape, number of combinations, whether
it is prestressed, phased, pre-tensioned or holds near copies of combinations, and whether
it is in the fixed subset measured under callgrind (N files drawn with the seed S among the
generated ones, and every file of FOLDER unless --cas-sans-callgrind).

mesurer runs VOK on every file of SET (JOBS at once, 2 by default) and writes one line a file:
  - the exit status of the plain run, and whether it designed (status 0 and a "Resultat
    dimensionnement");
  - the steel listed per zone (cm2, the last "Resultat dimensionnement") and its total;
  - the design's own objective (cm2): the areas of the designable zones that EDIT SECT
    prints after the design (Coef rem x the bar's area x its points; a zone listed 0 counts
    0), less 0.1 of the area that each mirrored pair of zones holds in both of its zones (a
    pair's cm2 weighs 0.9), the pairs taken in the design's order; zones pair as the design
    pairs them: zones of a steel that carries compression (CONF OUI), mirrored about an axis
    of the load set's frame, their bars' moments per unit of area within 0.01 (m, m2). The
    number of pairs is checked against the number of variables of the design's trace;
  - "non optimale" or not;
  - three JUST of the same load sets, each accepting when every combination is "Equilibre":
    the JUST written after the design in the same run (the design's unrounded areas), and
    two files of their own in which each designable zone's bars have the diameter that holds
    the listed area (whole cm2) or the design's area (Coef rem at the top of its printed
    rounding), the zones without steel left out;
  - "refused/judged" JUST files of every other listing of the note (each pass's "Resultat
    dimensionnement", the envelope), and of every set of areas the trace says a design
    kept ("Aires retenues (m2)"; a pass before the last may hold less than the last pass
    needs, and the last pass's areas sit on the bound: counted, not judged);
  - the instructions of the plain run (callgrind), on the subset or on every file; VOK runs
    as a copy in the measure's own temporary folder, so that builds lying in different
    places (with or without the note's style files beside them) count alike.
A design that JUST refuses at the listed areas, at another listing of its note, or after
the design, is insufficient; with --echecs its data file is copied into FOLDER with a line of
FOLDER/LISEZMOI.txt at once. The
file of the design's own areas is reported apart: under tiny loads JUST may refuse there a
little more steel than the design holds.

comparer prints, by shape and by number of combinations, the measure against the builds of
--objectifs (own objective) and --couts (instructions), then the designs that list what the
first build of --couts listed at more than 1.1 times its instructions, the files that must
agree with another of the set (ACCORDS: near copies of combinations, combinations reversed
or doubled), a table by shape x kind (reinforced, prestressed, phased) x one or many
combinations, and the designs dearer than 1.1 times each build of --couts with what they
buy (less steel, a design where the build had none or an insufficient one, ...); it exits
with 1 when a design is insufficient (unless it is so at every build of --objectifs and
--insuffisants-anciens-admis is given), more than 0.5 % above an earlier build's own
objective (where JUST accepts that build's design: an objective it refuses bounds nothing),
not designed where an earlier build designed it, or when the median of the instructions
exceeds --seuil-cout (1.02) times the first build of --couts. With --echecs each failing
design is copied aside as mesurer does.

relancer measures VOK on SET into SET/mesures/NAME.tsv (the subset under callgrind,
failures into SET/echecs) and compares it with the measures SET/mesures holds of the builds
that SET/references.txt names, one line each: "objectifs B1 B2 ...", "couts B1 B2 ..." (the
first bounds the median) and "seuil-cout X".
"""
import argparse
import concurrent.futures
import math
import os
import random
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

from fichiers_vok import (Donnees, acier_liste, aires_retenues, coefs_edites, haut_arrondi, listages,
                         objectif_propre, variables_trace, verdict_just)

ICI = os.path.dirname(os.path.abspath(__file__))
GENERATEUR = os.path.join(ICI, "generer_dimensionnements.py")
COLONNES = ["nom", "statut", "dimensionne", "acier_zones", "acier_total", "objectif", "paires",
            "paires_trace", "non_optimale", "just_aires", "just_liste", "just_suite", "instructions",
            "just_passes", "just_retenues"]
SEUIL_OBJECTIF = 1.005   # an own objective more than 0.5 % above an earlier build's
SEUIL_ECART = 1e-4       # below that relative difference two objectives are the same
SEUIL_COUT = 1.02        # the median of the instructions against the first build of --couts
SEUIL_MEME_ACIER = 1.1   # the instructions of a design listing the same steel as that build
# Files of the set whose designs must agree with another's (printed, not judged): a set of
# combinations each followed by a near copy gives the distinct set's own objective; the
# same combinations reversed or doubled list the same steel.
ACCORDS = [("cas_i_trois_combinaisons_voisines", "cas_i_trois_combinaisons", "objectif"),
           ("cas_caisson_cinq_combinaisons_inversees", "cas_caisson_cinq_combinaisons", "liste"),
           ("cas_caisson_cinq_combinaisons_doublees", "cas_caisson_cinq_combinaisons", "liste")]



# ---- construire ----

def plage(texte):
    graines = []
    for morceau in texte.split(","):
        if "-" in morceau:
            a, b = morceau.split("-")
            graines += list(range(int(a), int(b) + 1))
        else:
            graines.append(int(morceau))
    return graines


def forme_generee(nom):
    return re.sub(r"^dim_\d+_", "", nom)


COMBINAISON = re.compile(r"^\s*EFFO [GQ] TITR 'C\d+(V\d+)?'")


def une_combinaison(texte):
    """The design reduced to its first combination ("C1", without its near copies); a
    prestressed or phased one keeps its prestress and its permanent efforts."""
    lignes = [l for l in texte.split("\n") if not (COMBINAISON.match(l) and "'C1'" not in l)]
    return "\n".join(lignes)


def compter_combinaisons(texte):
    """The combinations of a generated design, near copies included."""
    return sum(1 for l in texte.split("\n") if COMBINAISON.match(l))


def sorte(texte):
    """(prestressed, phased, pre-tensioned, near copies of combinations) of a data file."""
    t = texte.upper()
    return (int("PREC HYPE" in t), int(re.search(r"^SOLL .* PHAS", t, re.M) is not None),
            int("PREC HYPE PRET" in t), int(re.search(r"^\s*EFFO [GQ] TITR 'C\d+V\d+'", t, re.M) is not None))


def construire(args):
    os.makedirs(args.ensemble, exist_ok=True)
    lignes = []
    with tempfile.TemporaryDirectory() as tmp:
        for g in plage(args.graines):
            dossier = os.path.join(tmp, str(g))
            subprocess.run([sys.executable, GENERATEUR, dossier, str(args.nombre), str(g)] +
                           (["--varie"] if args.varie else []), check=True)
            for f in sorted(os.listdir(dossier)):
                texte = open(os.path.join(dossier, f)).read()
                base = f[:-4]
                n = compter_combinaisons(texte)
                nom = "s%d_%s" % (g, base)
                open(os.path.join(args.ensemble, nom + ".vok"), "w").write(texte)
                lignes.append([nom, forme_generee(base), n, sorte(texte), "s%d" % g])
                if n >= 2:
                    nom = "u%d_%s" % (g, base)
                    texte = une_combinaison(texte)
                    open(os.path.join(args.ensemble, nom + ".vok"), "w").write(texte)
                    lignes.append([nom, forme_generee(base), 1, sorte(texte), "u%d" % g])
    generes = [l[0] for l in lignes]
    # The subset is drawn from the generated files alone, so that the cases do not change it.
    tirage = set(random.Random(args.graine_sous_ensemble).sample(generes, min(args.sous_ensemble, len(generes))))
    if args.cas:
        for f in sorted(os.listdir(args.cas)):
            if not f.endswith(".vok"):
                continue
            texte = open(os.path.join(args.cas, f), encoding="latin-1").read()
            d = Donnees(texte)
            if d.dime is None:
                continue
            nom = "cas_" + f[:-4]
            open(os.path.join(args.ensemble, nom + ".vok"), "w", encoding="latin-1").write(texte)
            n = sum(1 for t in d.j if t.mot == "EFFO")
            lignes.append([nom, "cas", n, sorte(texte), "cas"])
            if not args.cas_sans_callgrind:
                tirage.add(nom)
    with open(os.path.join(args.ensemble, "ensemble.tsv"), "w") as sortie:
        sortie.write("nom\tforme\tcombinaisons\tprecontraint\torigine\tcallgrind\tphase\tpretension\tvoisines\n")
        for nom, forme, n, (p, ph, pt, v), o in lignes:
            sortie.write("%s\t%s\t%d\t%d\t%s\t%d\t%d\t%d\t%d\n" % (nom, forme, n, p, o, int(nom in tirage), ph, pt, v))
    print("%d files in %s, %d in the callgrind subset" % (len(lignes), args.ensemble, len(tirage)))


def lire_ensemble(dossier):
    with open(os.path.join(dossier, "ensemble.tsv")) as f:
        tete = f.readline().rstrip("\n").split("\t")
        return [dict(zip(tete, l.rstrip("\n").split("\t"))) for l in f if l.strip()]


# ---- mesurer ----

def executer(vok, texte, dossier, delai, callgrind=False):
    """Runs vok on `texte` as d.vok in `dossier`: (status, standard output, note, trace,
    instructions or None)."""
    if os.path.isdir(dossier):
        shutil.rmtree(dossier)
    os.makedirs(dossier)
    with open(os.path.join(dossier, "d.vok"), "w", encoding="latin-1") as f:
        f.write(texte)
    commande = [vok, "d.vok"]
    if callgrind:
        commande = ["valgrind", "--tool=callgrind", "--callgrind-out-file=/dev/null"] + commande
    try:
        p = subprocess.run(["timeout", str(delai)] + commande, cwd=dossier, stdin=subprocess.DEVNULL,
                           stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        statut, sortie, erreur = p.returncode, p.stdout.decode("latin-1"), p.stderr.decode("latin-1")
    except OSError as e:
        statut, sortie, erreur = 127, "", str(e)

    def lire(nom):
        chemin = os.path.join(dossier, nom)
        return open(chemin, encoding="latin-1").read() if os.path.exists(chemin) else ""

    instructions = None
    if callgrind:
        m = re.findall(r"Collected : *(\d+)", erreur)
        instructions = int(m[-1]) if m and statut != 124 else None
    return statut, sortie, lire("d.txt"), lire("d.tra"), instructions



def mesurer_fichier(vok, ensemble, ligne, travail, callgrind, delai):
    """The measures of one file (a dict of COLONNES)."""
    nom = ligne["nom"]
    texte = open(os.path.join(ensemble, nom + ".vok"), encoding="latin-1").read()
    d = Donnees(texte)
    dossier = os.path.join(travail, nom)
    r = dict.fromkeys(COLONNES, "-")
    r["nom"] = nom
    # The plain run: status, listed steel, "non optimale", instructions.
    statut, sortie, note, _, instructions = executer(vok, texte, dossier, delai, callgrind)
    if callgrind and instructions is None:  # callgrind out of time: the run itself, natively
        statut, sortie, note, _, _ = executer(vok, texte, dossier, delai)
    acier = acier_liste(note) if statut == 0 else None
    r["statut"] = statut
    r["dimensionne"] = int(acier is not None)
    r["non_optimale"] = int("non optimale" in sortie or "non optimale" in note)
    if callgrind:
        r["instructions"] = instructions if instructions is not None else "-"
    if acier is not None:
        r["acier_zones"] = ",".join("%s:%d" % kv for kv in acier.items())
        r["acier_total"] = sum(acier.values())
        # The same run followed by EDIT SECT (the areas) and a JUST of the design's areas.
        _, sortie_e, note_e, trace_e, _ = executer(vok, d.avec_edition(), dossier + "_edition", delai)
        coefs = coefs_edites(note_e.split("Resultat dimensionnement")[-1])
        zones = d.designables()
        if acier_liste(note_e) == acier and all(z.nom in coefs and z.diam is not None for z in zones):
            # A zone listed 0 may still hold a speck of steel in the design (its listing lowered
            # a cm2 where the others' rounding carries it): the design's areas are EDIT SECT's.
            aires = {z.nom: (coefs[z.nom] * z.aire_barre() * len(z.points) * 1e4 if coefs[z.nom] > 0.0 else 0.0)
                     for z in zones}
            paires = d.paires()
            r["objectif"] = "%.9g" % objectif_propre(zones, aires, paires)
            r["paires"] = len(paires)
            n = variables_trace(trace_e)
            if n is not None:
                r["paires_trace"] = n - len(zones)
            r["just_suite"] = verdict_just(0, sortie_e, note_e.split("Resultat dimensionnement")[-1])
            # JUST at the design's areas (Coef rem at the top of its rounding) and at the listed ones.
            propres = {z.nom: (haut_arrondi(coefs[z.nom]) * z.aire_barre() * len(z.points)
                               if coefs[z.nom] > 0.0 else 0.0) for z in zones}
            listees = {z.nom: acier.get(z.nom, 0) * 1e-4 for z in zones}
            for cle, aires_just in (("just_aires", propres), ("just_liste", listees)):
                s, so, no, _, _ = executer(vok, d.justification(aires_just), dossier + "_" + cle, delai)
                r[cle] = verdict_just(s, so, no)
            # Every other listing of the note (each pass, the envelope) and every design the
            # trace kept, each in a JUST of its own: "refused/judged".
            autres = [{z.nom: a.get(z.nom, 0) * 1e-4 for z in zones} for a in listages(note) if a != acier]
            retenues = aires_retenues(trace_e, zones)
            for cle, ensembles in (("just_passes", autres), ("just_retenues", retenues)):
                if ensembles is None:
                    continue
                refus = 0
                for aires_just in ensembles:
                    s, so, no, _, _ = executer(vok, d.justification(aires_just), dossier + "_" + cle, delai)
                    refus += 1 - verdict_just(s, so, no)
                r[cle] = "%d/%d" % (refus, len(ensembles))
    for suffixe in ("", "_edition", "_just_aires", "_just_liste", "_just_passes", "_just_retenues"):
        shutil.rmtree(dossier + suffixe, ignore_errors=True)
    return r


def noter_echec(dossier, ensemble, nom, build, texte):
    """Copies the data file of a failing design into `dossier` (once) and appends a line to
    its LISEZMOI.txt (once), so that a failure is known while the rest is still measured. A
    failure of the whole set (nom None) gets its line alone."""
    if not dossier:
        return
    os.makedirs(dossier, exist_ok=True)
    if nom is not None:
        cible = os.path.join(dossier, nom + ".vok")
        if not os.path.exists(cible):
            shutil.copyfile(os.path.join(ensemble, nom + ".vok"), cible)
    ligne = "%s\t%s\t%s\n" % (nom + ".vok" if nom else "(set)", build, texte)
    chemin = os.path.join(dossier, "LISEZMOI.txt")
    if os.path.exists(chemin) and ligne in open(chemin).readlines():
        return
    with open(chemin, "a") as f:
        f.write(ligne)


def refus(r):
    """What JUST refuses of a measured design, in words (empty when it accepts all)."""
    textes = [t for t, v in (("the listed areas", r["just_liste"]), ("the design's areas after it", r["just_suite"]))
              if v == "0"]
    if r["just_passes"] not in ("-",) and not r["just_passes"].startswith("0/"):
        textes.append("%s of the other listings of its note (passes, envelope)" % r["just_passes"])
    return " and ".join(textes)


def mesurer(args):
    ensemble = [l for l in lire_ensemble(args.ensemble) if re.search(args.motif, l["nom"])]
    travail = tempfile.mkdtemp(prefix="mesure_dim_")
    # Every build runs as the same path with nothing beside it: where the executable lies
    # moves its instructions (the note's style files beside a build's vok are read into the
    # HTML, about 0.5 % of a design; the path itself, up to 0.1 %).
    vok = os.path.join(travail, "vok")
    shutil.copy2(os.path.abspath(args.vok), vok)
    try:
        taches = []
        with concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs) as pool:
            for ligne in ensemble:
                cg = args.callgrind == "tout" or (args.callgrind == "sous-ensemble" and ligne["callgrind"] == "1")
                taches.append(pool.submit(mesurer_fichier, vok, args.ensemble, ligne, travail, cg, args.delai))
            resultats = []
            build = os.path.basename(args.mesure).rsplit(".", 1)[0]
            for k, t in enumerate(taches):
                resultats.append(t.result())
                r = resultats[-1]
                if r["dimensionne"] == 1 and refus(r):
                    noter_echec(args.echecs, args.ensemble, r["nom"], build, "insufficient: JUST refuses " + refus(r))
                if (k + 1) % 100 == 0:
                    print("%d / %d" % (k + 1, len(taches)), file=sys.stderr, flush=True)
    finally:
        shutil.rmtree(travail, ignore_errors=True)
    with open(args.mesure, "w") as f:
        f.write("\t".join(COLONNES) + "\n")
        for r in resultats:
            f.write("\t".join(str(r[c]) for c in COLONNES) + "\n")
    print("%d files measured into %s" % (len(resultats), args.mesure))


# ---- comparer ----

def lire_mesure(chemin):
    with open(chemin) as f:
        tete = f.readline().rstrip("\n").split("\t")
        return {l.split("\t")[0]: dict(zip(tete, l.rstrip("\n").split("\t"))) for l in f if l.strip()}


def nombre(x):
    try:
        return float(x)
    except ValueError:
        return None


def classe_combinaisons(n):
    for haut, nom in ((1, "1"), (4, "2-4"), (10, "5-10"), (25, "11-25"), (50, "26-50")):
        if n <= haut:
            return nom
    return ">50"


def ordre_groupes(cle):
    rang = {"all": 0, "shape": 1, "comb.": 2, "prestressed": 3, "pre-tensioned": 4, "phased": 5, "near": 6}
    c = cle.split(" ")
    combinaisons = ["1", "2-4", "5-10", "11-25", "26-50", ">50"]
    return rang[c[0]], combinaisons.index(c[1]) if c[0] == "comb." else 0, cle


class Groupe:
    def __init__(self, objectifs, couts):
        self.n = self.dim = self.insuffisant = self.insuffisant_nouveau = self.refus_fichier = 0
        self.non_opt = self.perdu = 0
        self.haut = {b: [] for b in objectifs}
        self.bas = {b: [] for b in objectifs}
        self.cout = {b: [] for b in couts}


def rapport_objectifs(r, base):
    o, ob = nombre(r["objectif"]), nombre(base["objectif"])
    return "%.5f" % (o / ob) if o is not None and ob else "-"


def insuffisant(r):
    """A design that JUST refuses at its listed areas, after the design, or at another
    listing of its note (a pass, the envelope)."""
    return r["dimensionne"] == "1" and bool(refus(r))


def sorte_ligne(e):
    """(shape, kind, combinations) of a line of ensemble.tsv: the kind is "RC", "prestr."
    or "phased" (prestressed or not), the combinations "1" or "many"."""
    sorte = "phased" if e.get("phase") == "1" else "prestr." if e.get("precontraint") == "1" else "RC"
    return e.get("forme", "?"), sorte, "1" if e.get("combinaisons") == "1" else "many"


def tableau_sortes(sortes, nouvelle, objectifs, couts):
    """The counts by shape x kind x combinations: files, designed, insufficient, above an
    earlier build's own objective by more than 0.5 % (any build of --objectifs whose design JUST
    accepts), and the median of the instructions against each build of --couts."""
    tete = "%-12s %-8s %-5s %5s %5s %5s %6s" % ("shape", "kind", "comb.", "files", "dim", "insuf", ">0.5%")
    for b, _ in couts:
        tete += " %9s %4s" % ("x" + b, "n")
    print(tete)
    for cle in sorted(sortes):
        noms = sortes[cle]
        rs = [nouvelle[n] for n in noms]
        haut = 0
        for n in noms:
            o = nombre(nouvelle[n]["objectif"])
            obs = [nombre(base[n]["objectif"]) for _, base in objectifs if n in base and not insuffisant(base[n])]
            haut += o is not None and any(ob is not None and (o > SEUIL_OBJECTIF * ob if ob > 0 else o > 1e-6)
                                          for ob in obs)
        l = "%-12s %-8s %-5s %5d %5d %5d %6d" % (cle + (len(rs), sum(r["dimensionne"] == "1" for r in rs),
                                                      sum(insuffisant(r) for r in rs), haut))
        for b, base in couts:
            cs = [nombre(nouvelle[n]["instructions"]) / nombre(base[n]["instructions"]) for n in noms
                  if n in base and nombre(nouvelle[n]["instructions"]) and nombre(base[n]["instructions"])]
            l += " %9s %4d" % ("%.4f" % statistics.median(cs) if cs else "-", len(cs))
        print(l)


def achat(r, rb):
    """What a design buys against the same file at another build, in words."""
    if r["dimensionne"] == "1" and rb["dimensionne"] != "1":
        return "designed where it was not (status %s)" % rb["statut"]
    if r["dimensionne"] != "1":
        return "nothing: not designed (status %s)" % r["statut"]
    if insuffisant(rb) and not insuffisant(r):
        return "sufficient where it was insufficient"
    a, ab = nombre(r["acier_total"]), nombre(rb["acier_total"])
    o, ob = nombre(r["objectif"]), nombre(rb["objectif"])
    objectif = " (own objective %.4f against %.4f)" % (o, ob) if o is not None and ob is not None else ""
    if a is not None and ab is not None and a < ab:
        return "less steel: %d cm2 against %d%s" % (a, ab, objectif)
    if a is not None and ab is not None and a > ab:
        return "more steel: %d cm2 against %d%s" % (a, ab, objectif)
    if o is not None and ob is not None and o < ob * (1 - SEUIL_ECART):
        return "the same %d cm2 listed, own objective %.5fx%s" % (a, o / ob, objectif)
    if r["acier_zones"] != rb["acier_zones"]:
        return "the same %d cm2 spread otherwise: %s against %s" % (a, r["acier_zones"], rb["acier_zones"])
    return "nothing: the same listing%s" % (" (non optimale)" if r["non_optimale"] == "1" else "")


def cheres_que(nouvelle, base):
    """The designs dearer than SEUIL_MEME_ACIER times the build's instructions, dearest
    first: (ratio, name, what it buys)."""
    cheres = []
    for n, r in nouvelle.items():
        i, ib = nombre(r["instructions"]), nombre(base[n]["instructions"]) if n in base else None
        if i and ib and i > SEUIL_MEME_ACIER * ib:
            cheres.append((i / ib, n, achat(r, base[n])))
    return sorted(cheres, reverse=True)


def comparer(args):
    if args.echecs and not args.ensemble:
        sys.exit("comparer: --echecs needs --ensemble, whose data files it copies")
    nouvelle = lire_mesure(args.mesure)
    ensemble = {l["nom"]: l for l in lire_ensemble(args.ensemble)} if args.ensemble else {}
    objectifs = [(os.path.basename(c).rsplit(".", 1)[0], lire_mesure(c)) for c in args.objectifs]
    couts = [(os.path.basename(c).rsplit(".", 1)[0], lire_mesure(c)) for c in args.couts]
    groupes, fautes, connus, sous_insuffisants = {}, [], [], {}
    construit = os.path.basename(args.mesure).rsplit(".", 1)[0]
    sortes = {}  # (shape, kind, one or many combinations) -> the names of the files
    for nom, r in nouvelle.items():
        e = ensemble.get(nom, {})
        sortes.setdefault(sorte_ligne(e), []).append(nom)
        cles = ["all", "shape " + e.get("forme", "?")]
        if e.get("forme") != "cas":  # a file of FOLDER counts its EFFO blocks, not its combinations
            cles.append("comb. " + classe_combinaisons(int(e.get("combinaisons") or 0)))
        for colonne, cle in (("precontraint", "prestressed"), ("pretension", "pre-tensioned"),
                             ("phase", "phased"), ("voisines", "near copies")):
            if e.get(colonne) == "1":
                cles.append(cle)
        gs = [groupes.setdefault(c, Groupe([b for b, _ in objectifs], [b for b, _ in couts])) for c in cles]
        dimensionne = r["dimensionne"] == "1"
        for g in gs:
            g.n += 1
            g.dim += dimensionne
            g.non_opt += r["non_optimale"] == "1"
        if dimensionne and insuffisant(r):
            anciens = [b for b, base in objectifs if nom in base and insuffisant(base[nom])]
            deja = bool(objectifs) and len(anciens) == len(objectifs)
            texte = "%s insufficient: JUST refuses %s%s" % (nom, refus(r), " (so at " + ", ".join(anciens) + ")"
                                                          if anciens else " (new)")
            (connus if deja and args.insuffisants_anciens_admis else fautes).append(texte)
            if not (deja and args.insuffisants_anciens_admis):
                noter_echec(args.echecs, args.ensemble, nom, construit, texte.split(": ", 1)[1])
            for g in gs:
                g.insuffisant += 1
                g.insuffisant_nouveau += not anciens
        elif dimensionne and "-" in (r["just_liste"], r["just_suite"], r["objectif"]):
            fautes.append("%s not judged: its areas could not be read" % nom)
        if dimensionne and r["just_aires"] == "0":
            for g in gs:
                g.refus_fichier += 1
        o = nombre(r["objectif"])
        for b, base in objectifs:
            rb = base.get(nom)
            if rb is None:
                continue
            if rb["dimensionne"] == "1" and not dimensionne:
                fautes.append("%s not designed (status %s) where %s designed it" % (nom, r["statut"], b))
                noter_echec(args.echecs, args.ensemble, nom, construit, fautes[-1].split(" ", 1)[1])
                for g in gs:
                    g.perdu += 1
            ob = nombre(rb["objectif"])
            if o is None or ob is None:
                continue
            if insuffisant(rb):
                # An objective that JUST refuses bounds nothing: counted apart.
                if not insuffisant(r) and o > ob * (1 + SEUIL_ECART):
                    sous_insuffisants.setdefault(b, []).append(nom)
                continue
            rapport = o / ob if ob > 0 else (1.0 if o <= 1e-6 else math.inf)
            if rapport > 1 + SEUIL_ECART:
                for g in gs:
                    g.haut[b].append((rapport, nom))
                if rapport > SEUIL_OBJECTIF:
                    fautes.append("%s own objective %.4f cm2, %.4fx %s's %.4f%s" % (
                        nom, o, rapport, b, ob, " (non optimale)" if r["non_optimale"] == "1" else ""))
                    noter_echec(args.echecs, args.ensemble, nom, construit, fautes[-1].split(" ", 1)[1])
            elif rapport < 1 - SEUIL_ECART:
                for g in gs:
                    g.bas[b].append((rapport, nom))
        i = nombre(r["instructions"])
        for b, base in couts:
            ib = nombre(base[nom]["instructions"]) if nom in base else None
            if i is not None and ib:
                for g in gs:
                    g.cout[b].append((i / ib, nom))

    print("Own objective: '>0.5%' designs more than 0.5 % above the build's, with the highest ratio;")
    print("'<' designs more than 0.01 % below it. Cost: instructions over the build's, median and worst.")
    print("'insuf' JUST refuses the listed areas or the design's areas ('new' of them, not so at any")
    print("build of --objectifs); 'refA' JUST refuses, in a file of its own, the design's areas at the")
    print("top of their printed rounding (not a fault alone); 'lost' not designed where a build was.")
    tete = "%-17s %5s %5s %5s %4s %5s %6s %4s" % ("group", "files", "dim", "insuf", "new", "refA", "nonopt", "lost")
    for b, _ in objectifs:
        tete += " | %-18s %5s" % (">0.5% " + b + " (max)", "<")
    for b, _ in couts:
        tete += " | %-15s" % ("cost/" + b)
    print(tete)
    for cle in sorted(groupes, key=ordre_groupes):
        g = groupes[cle]
        l = "%-17s %5d %5d %5d %4d %5d %6d %4d" % (cle, g.n, g.dim, g.insuffisant, g.insuffisant_nouveau,
                                                  g.refus_fichier, g.non_opt, g.perdu)
        for b, _ in objectifs:
            pire = max(g.haut[b])[0] if g.haut[b] else 1.0
            l += " | %4d (%10.5f)  %5d" % (sum(1 for x in g.haut[b] if x[0] > SEUIL_OBJECTIF), pire, len(g.bas[b]))
        for b, _ in couts:
            cs = [x[0] for x in g.cout[b]]
            l += " | " + ("%6.3f %8.3f" % (statistics.median(cs), max(cs)) if cs else "%6s %8s" % ("-", "-"))
        print(l)
    tout = groupes.get("all", Groupe([b for b, _ in objectifs], [b for b, _ in couts]))
    print()
    for b, base in objectifs:
        print("against %s: %d above by more than 0.5 %%, %d by more than 0.01 %%; %d below by more than 0.01 %% (lowest %.5f)" % (
            b, sum(1 for x in tout.haut[b] if x[0] > SEUIL_OBJECTIF), len(tout.haut[b]), len(tout.bas[b]),
            min(tout.bas[b])[0] if tout.bas[b] else 1.0))
        anciens = sorted(n for n in nouvelle if n in base and insuffisant(base[n]))
        print("  %s insufficient on %d files; above their objective, sufficient: %s" % (
            b, len(anciens), " ".join(sous_insuffisants.get(b, [])) or "none"))
    for b, _ in couts:
        cs = sorted(tout.cout[b])
        if cs:
            print("instructions against %s over %d files: median %.4f, total %.4f, worst %.3f (%s), best %.3f (%s)" % (
                b, len(cs), statistics.median(x[0] for x in cs),
                sum(nombre(nouvelle[n]["instructions"]) for _, n in cs) /
                sum(nombre(dict(couts)[b][n]["instructions"]) for _, n in cs),
                cs[-1][0], cs[-1][1], cs[0][0], cs[0][1]))
    if couts:
        # Item 4's measure: designs listing what the first build of --couts listed, dearer
        # than 1.1 times its instructions.
        b, base = couts[0]
        cheres = sorted((nombre(r["instructions"]) / nombre(base[n]["instructions"]), n) for n, r in nouvelle.items()
                        if n in base and r["dimensionne"] == "1" and r["acier_zones"] == base[n]["acier_zones"]
                        and nombre(r["instructions"]) and nombre(base[n]["instructions"])
                        and nombre(r["instructions"]) > SEUIL_MEME_ACIER * nombre(base[n]["instructions"]))
        print("listing what %s listed and dearer than %.1fx its instructions: %d (cost, own objective against it)%s" % (
            b, SEUIL_MEME_ACIER, len(cheres), "".join("\n  %-48s %.3f %s" % (n, x, rapport_objectifs(nouvelle[n], base[n]))
                                                     for x, n in reversed(cheres))))
    for autre, reference, regle in ACCORDS:
        if autre in nouvelle and reference in nouvelle:
            a, r = nouvelle[autre], nouvelle[reference]
            if regle == "objectif":
                oa, orf = nombre(a["objectif"]), nombre(r["objectif"])
                texte = "own objective %s / %s" % (a["objectif"], r["objectif"]) + (
                    " = %.4f%s" % (oa / orf, " (non optimale)" if a["non_optimale"] == "1" else "") if oa and orf else "")
            else:
                texte = "lists %s, %s lists %s: %s" % (a["acier_zones"], reference, r["acier_zones"],
                                                       "same" if a["acier_zones"] == r["acier_zones"] else "differs")
            print("%s against %s: %s" % (autre, reference, texte))
    print()
    tableau_sortes(sortes, nouvelle, objectifs, couts)
    for b, base in couts:
        cheres = cheres_que(nouvelle, base)
        print("\ndearer than %.1fx %s's instructions: %d (cost, what it buys)" % (SEUIL_MEME_ACIER, b, len(cheres)))
        for x, n, achat in cheres:
            print("  %-48s %6.3f  %s" % (n, x, achat))
    if couts and tout.cout[couts[0][0]]:
        mediane = statistics.median(x[0] for x in tout.cout[couts[0][0]])
        if mediane > args.seuil_cout:
            fautes.append("median instructions %.4fx %s, above %.2fx" % (mediane, couts[0][0], args.seuil_cout))
            if args.echecs:
                noter_echec(args.echecs, None, None, construit, fautes[-1])
    if args.liste:
        print()
        for b, _ in objectifs:
            for rapport, nom in sorted(tout.haut[b], reverse=True):
                print("above %s: %-48s %.5f" % (b, nom, rapport))
            for rapport, nom in sorted(tout.bas[b]):
                print("below %s: %-48s %.5f" % (b, nom, rapport))
        for b, _ in couts:
            for rapport, nom in sorted(tout.cout[b], reverse=True)[:args.liste_couts]:
                print("cost against %s: %-43s %.3f" % (b, nom, rapport))
    print()
    if connus:
        print("%d insufficient as at every build of --objectifs (admitted by --insuffisants-anciens-admis):" % len(connus))
        for f in connus:
            print("  " + f)
    if fautes:
        print("%d faults:" % len(fautes))
        for f in fautes:
            print("  " + f)
        return 1
    print("no fault")
    return 0


def relancer(args):
    """Measures a new build on the set and compares it with the measures the set keeps of
    earlier builds (SET/mesures/BUILD.tsv), as SET/references.txt names them."""
    references = {}
    chemin = os.path.join(args.ensemble, "references.txt")
    if os.path.exists(chemin):
        for ligne in open(chemin):
            mots = ligne.split()
            if mots and not mots[0].startswith("#"):
                references[mots[0]] = mots[1:]
    objectifs = args.objectifs or references.get("objectifs", [])
    couts = args.couts or references.get("couts", [])
    if not objectifs or not couts:
        sys.exit("relancer: no earlier build to compare with (--objectifs, --couts or %s)" % chemin)
    mesures = os.path.join(args.ensemble, "mesures")
    echecs = os.path.join(args.ensemble, "echecs")
    mesure = os.path.join(mesures, args.nom + ".tsv")
    debut = time.time()
    mesurer(argparse.Namespace(ensemble=args.ensemble, vok=args.vok, mesure=mesure, jobs=args.jobs,
                               callgrind="sous-ensemble", delai=args.delai, motif=args.motif, echecs=echecs))
    print("measured in %.0f s" % (time.time() - debut))
    seuil = float(references.get("seuil-cout", [SEUIL_COUT])[0])
    return comparer(argparse.Namespace(
        mesure=mesure, ensemble=args.ensemble, objectifs=[os.path.join(mesures, b + ".tsv") for b in objectifs],
        couts=[os.path.join(mesures, b + ".tsv") for b in couts], insuffisants_anciens_admis=False,
        liste=False, liste_couts=20, seuil_cout=seuil, echecs=echecs))


def main():
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    s = p.add_subparsers(dest="commande", required=True)
    c = s.add_parser("construire")
    c.add_argument("ensemble")
    c.add_argument("--graines", default="11-20")
    c.add_argument("--nombre", type=int, default=120)
    c.add_argument("--cas")
    c.add_argument("--sous-ensemble", type=int, default=300)
    c.add_argument("--graine-sous-ensemble", type=int, default=114)
    c.add_argument("--varie", action="store_true",
                   help="generate with the variations: pre-tensioned, phased, near copies of combinations")
    c.add_argument("--cas-sans-callgrind", action="store_true",
                   help="keep the files of FOLDER out of the subset measured under callgrind")
    m = s.add_parser("mesurer")
    m.add_argument("ensemble")
    m.add_argument("vok")
    m.add_argument("mesure")
    m.add_argument("-j", "--jobs", type=int, default=2)
    m.add_argument("--callgrind", choices=["sous-ensemble", "tout", "aucun"], default="sous-ensemble")
    m.add_argument("--delai", type=int, default=900, help="seconds a run may take")
    m.add_argument("--motif", default="", help="only the files whose name this regular expression finds")
    m.add_argument("--echecs", help="folder that gets each insufficient design's data file and a line of LISEZMOI.txt")
    k = s.add_parser("comparer")
    k.add_argument("mesure")
    k.add_argument("--ensemble")
    k.add_argument("--objectifs", nargs="+", default=[])
    k.add_argument("--couts", nargs="+", default=[])
    k.add_argument("--insuffisants-anciens-admis", action="store_true",
                   help="a design insufficient at every build of --objectifs too is not a fault")
    k.add_argument("--liste", action="store_true", help="list every design above or below, and the dearest")
    k.add_argument("--liste-couts", type=int, default=20, help="how many of the dearest --liste names")
    k.add_argument("--seuil-cout", type=float, default=SEUIL_COUT,
                   help="the bound of the median of the instructions against the first build of --couts")
    k.add_argument("--echecs", help="folder that gets each failing design's data file and a line of LISEZMOI.txt")
    r = s.add_parser("relancer")
    r.add_argument("ensemble")
    r.add_argument("vok")
    r.add_argument("--nom", default="nouveau", help="the name of the new build's measure in SET/mesures")
    r.add_argument("-j", "--jobs", type=int, default=2)
    r.add_argument("--delai", type=int, default=900, help="seconds a run may take")
    r.add_argument("--motif", default="", help="only the files whose name this regular expression finds (a trial)")
    r.add_argument("--objectifs", nargs="+", help="the builds of SET/mesures to compare the objectives with")
    r.add_argument("--couts", nargs="+", help="the builds of SET/mesures to compare the instructions with")
    args = p.parse_args()
    if args.commande == "construire":
        construire(args)
    elif args.commande == "mesurer":
        mesurer(args)
    elif args.commande == "relancer":
        sys.exit(relancer(args))
    else:
        sys.exit(comparer(args))


if __name__ == "__main__":
    main()
