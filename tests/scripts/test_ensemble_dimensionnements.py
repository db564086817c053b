#!/usr/bin/env python3
"""The reading of notes and traces by scripts/ensemble_dimensionnements.py and
scripts/fichiers_vok.py, and the files that scripts/generer_dimensionnements.py writes with
and without its variations. A listing read wrongly would be judged by no JUST at all, so the
readers are tried on small texts."""
import importlib.util
import math
import os
import pathlib
import subprocess
import sys
import tempfile
import unittest

SCRIPTS = pathlib.Path(__file__).resolve().parents[2] / "scripts"
sys.path.insert(0, str(SCRIPTS))
chargement = importlib.util.spec_from_file_location("ensemble", SCRIPTS / "ensemble_dimensionnements.py")
ensemble = importlib.util.module_from_spec(chargement)
chargement.loader.exec_module(ensemble)

# Three passes, a lower listing at the last, then the envelope and the JUST that follows.
NOTE = """    - Iteration : 1
    - Resultat dimensionnement sous :L1
      * Ferraillage : B1 - Section d'acier totale necessaire: 4cm2
      * Ferraillage : B2 - Section d'acier totale necessaire: 3cm2
    - Iteration : 2
    - Resultat dimensionnement sous :L1
      * Ferraillage : B1 - Section d'acier totale necessaire: 4cm2
      * Ferraillage : B2 - Section d'acier totale necessaire: 3cm2
    - Iteration : 3
    - Aires retenues, en cm2 entiers, moins chargees que l arrondi superieur :
    - Resultat dimensionnement sous :L1
      * Ferraillage : B1 - Section d'acier totale necessaire: 3cm2
      * Ferraillage : B2 - Section d'acier totale necessaire: 3cm2
    .......................................................
    2.2. Dimensionnement enveloppe du ferraillage explicite
    .......................................................

    - Ferraillage : B1 - Section d'acier totale necessaire: 3cm2 - diametre minimal:21mm
    - Ferraillage : B2 - Section d'acier totale necessaire: 4cm2 - diametre minimal:17mm
    2.3. Justification de la section : S1 sous L1
    - Ferraillage : B9 - Section d'acier totale necessaire: 99cm2
"""

TRACE = """   ==> Aires retenues (m2)
       Zone de rang :           4  Aire :   3.1963440107435446E-004
       Zone de rang :           6  Aire :   2.1101959205850000E-004

   ==> Aires retenues (m2)
       Zone de rang :           4  Aire :   3.1963440107435446E-004
       Zone de rang :           6  Aire :   2.1101959205850000E-004

   ==> Aires retenues (m2)
       Zone de rang :           4  Aire :   3.2D-004
       Zone de rang :           6  Aire :   0.0000000000000000E+000
"""

# A phased load set with near copies of its combinations, as the generator writes them.
PHASE = """VOK
MATE BETO C30 TITR 'Beton' FCK 30 PREC OUI FIN_MATE
MATE ACIE B500 TITR 'Acier' FYK 500 TYPE T_B CONF OUI FIN_MATE
MATE PREC T15 TITR 'Toron' FP01 1500. FPK 1770. FIN_MATE
SECT S1 TITR 'Section'
 CONT BET TITR 'Beton' MATE C30
  POIN
    NUME 1 Y -0.2 Z -0.4
    NUME 2 Y 0.2 Z -0.4
    NUME 3 Y 0.2 Z 0.4
    NUME 4 Y -0.2 Z 0.4
  FIN_POIN
  PREC C1 TITR 'Cable' MATE T15 AIRE 150.
   POIN NUME 301 Y 0.0 Z -0.28 FIN_POIN FIN_PREC
  FERR B1 TITR 'B1' MATE B500 DIAM 16 DIME OUI
   POIN NUME 201 Y -0.15 Z -0.35 NUME 202 Y 0.15 Z -0.35 FIN_POIN FIN_FERR
  FERR B2 TITR 'B2' MATE B500 DIAM 16 DIME OUI
   POIN NUME 203 Y 0.0 Z 0.35 FIN_POIN FIN_FERR
 FIN_CONT
FIN_SECT
SOLL L1 SECT S1 PHAS TITR 'L' REPE GEOM
 PREC HYPE PRET
 ETAT ELU DURA SITU EXPL SERV A_PO
  PHAS 'Section seule' ZONE BET FIN_ZONE
  EFFO P TITR 'P' N 0.
   TENS PREC C1 POIN 301 TENS 1100. INJE 1. FIN_TENS FIN_EFFO
  PHAS 'Section et dalle' ZONE BET FIN_ZONE
  EFFO G TITR 'G2' N 0.1 MY 0.01 MZ 0.0 FIN_EFFO
  EFFO Q TITR 'C1' N 0.2 MY 0.1 MZ 0.0 FIN_EFFO
  EFFO Q TITR 'C1V1' N 0.2000002 MY 0.1000001 MZ 0.0 FIN_EFFO
  EFFO Q TITR 'C2' N 0.3 MY 0.2 MZ 0.0 FIN_EFFO
 FIN_ETAT
FIN_SOLL
DIME S1 SOLL L1 FIN_DIME
FIN_CALC
"""


class Lectures(unittest.TestCase):
    def test_each_listing_of_the_note_once_in_order(self):
        self.assertEqual(ensemble.listages(NOTE), [{"B1": 4, "B2": 3}, {"B1": 3, "B2": 3}, {"B1": 3, "B2": 4}])
        # The last "Resultat dimensionnement" is the design's listing.
        self.assertEqual(ensemble.acier_liste(NOTE), {"B1": 3, "B2": 3})
        self.assertEqual(ensemble.listages("    - Erreur de commande\n"), [])

    def test_areas_kept_by_the_trace_follow_the_ranks(self):
        zones = ensemble.Donnees(PHASE).designables()
        self.assertEqual([z.nom for z in zones], ["B1", "B2"])
        aires = ensemble.aires_retenues(TRACE, zones)
        self.assertEqual(aires, [{"B1": 3.1963440107435446e-4, "B2": 2.110195920585e-4}, {"B1": 3.2e-4, "B2": 0.0}])
        # A block that does not name one area a designable zone is not read at all.
        self.assertIsNone(ensemble.aires_retenues(TRACE, zones[:1]))

    def test_one_combination_keeps_the_permanent_efforts(self):
        self.assertEqual(ensemble.compter_combinaisons(PHASE), 3)
        une = ensemble.une_combinaison(PHASE)
        self.assertEqual(ensemble.compter_combinaisons(une), 1)
        for garde in ("EFFO P TITR 'P'", "TENS PREC C1", "EFFO G TITR 'G2'", "EFFO Q TITR 'C1' "):
            self.assertIn(garde, une)
        self.assertEqual(ensemble.sorte(PHASE), (1, 1, 1, 1))
        self.assertEqual(ensemble.sorte(une), (1, 1, 1, 0))

    def test_justification_holds_the_areas_given(self):
        d = ensemble.Donnees(PHASE)
        texte = d.justification({"B1": 5e-4, "B2": 0.0})
        j = ensemble.Donnees(texte.replace("JUST", "DIME", 1).replace("FIN_JUST", "FIN_DIME"))
        b1 = [z for z in j.zones if z.nom == "B1"][0]
        # Two bars of the written diameter hold 5 cm2; the zone without steel is left out.
        self.assertAlmostEqual(2 * math.pi * b1.diam ** 2 / 4 * 1e-6, 5e-4, delta=1e-12)
        self.assertEqual([z.nom for z in j.zones], ["B1"])
        self.assertIn("JUST S1", texte)
        self.assertNotIn("DIME S1", texte)


class Generateur(unittest.TestCase):
    def test_variations_leave_the_plain_files_as_they_were(self):
        with tempfile.TemporaryDirectory() as tmp:
            simple, varie = os.path.join(tmp, "s"), os.path.join(tmp, "v")
            generateur = str(SCRIPTS / "generer_dimensionnements.py")
            subprocess.run([sys.executable, generateur, simple, "60", "11"], check=True)
            subprocess.run([sys.executable, generateur, varie, "60", "11", "--varie"], check=True)
            noms = sorted(os.listdir(simple))
            self.assertEqual(noms, sorted(os.listdir(varie)))
            sortes = set()
            for nom in noms:
                a = pathlib.Path(simple, nom).read_text()
                b = pathlib.Path(varie, nom).read_text()
                sorte = ensemble.sorte(b)
                sortes.add(sorte[1:])
                # A file with no variation drawn is the plain file itself; a varied one keeps
                # the plain file's bar zones.
                if sorte[1:] == (0, 0, 0):
                    self.assertEqual(a, b, nom)
                zones = [(z.nom, z.points) for z in ensemble.Donnees(a).zones]
                self.assertEqual(zones, [(z.nom, z.points) for z in ensemble.Donnees(b).zones], nom)
                self.assertEqual(ensemble.sorte(a)[1:], (0, 0, 0))
            # Phases, pre-tension and near copies all appear among 60 files.
            self.assertTrue(any(s[0] for s in sortes) and any(s[1] for s in sortes) and any(s[2] for s in sortes))


if __name__ == "__main__":
    unittest.main()
